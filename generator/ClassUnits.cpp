#include "ClassUnits.h"

#include <array>

#include "Win1251.h"

namespace velkar {

namespace {

struct ClassUnit {
    std::string_view className;
    std::string_view unit;
};

// The one place that knows where each class lives.
constexpr std::array<ClassUnit, 26> ClassUnitTable = {{
    {"TForm", "Forms"},
    {"TScrollBox", "Forms"},
    {"TLabel", "StdCtrls"},
    {"TEdit", "StdCtrls"},
    {"TPanel", "ExtCtrls"},
    {"TDataSource", "DB"},
    {"TDBEdit", "DBCtrls"},
    {"TDBComboBox", "DBCtrls"},
    {"TDBMemo", "DBCtrls"},
    {"TDBImage", "DBCtrls"},
    {"TDBNavigator", "DBCtrls"},
    {"TDBGrid", "DBGrids"},
    {"TBitBtn", "Buttons"},
    {"TDBLookupCombo", "DBLookup"},
    {"TDBDateEdit", "RXDBCtrl"},
    {"TRxDBLookupCombo", "RxLookup"},
    {"TTable", "DBTables"},
    {"TQuery", "DBTables"},
    {"TpFIBDatabase", "pFIBDatabase"},
    {"TpFIBTransaction", "pFIBDatabase"},
    {"TpFIBDataSet", "pFIBDataSet"},
    {"TIBDatabase", "IBDatabase"},
    {"TIBTransaction", "IBDatabase"},
    {"TIBQuery", "IBQuery"},
    {"TIBDataSet", "IBCustomDataSet"},
    {"TDataModule", "Forms"},
}};

} // namespace

std::string_view UnitOfClass(std::string_view className) {
    for (const ClassUnit& entry : ClassUnitTable)
        if (SameText1251(entry.className, className))
            return entry.unit;
    return {};
}

} // namespace velkar
