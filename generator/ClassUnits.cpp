#include "ClassUnits.h"

#include <array>

#include "DatasetKinds.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

struct ClassUnit {
    std::string_view className;
    std::string_view unit;
};

// Where each class lives; the data access classes of the dataset kinds are
// rows of the table of dataset kinds.
constexpr std::array<ClassUnit, 18> ClassUnitTable = {{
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
    {"TDBLookupComboBox", "DBCtrls"},
    {"TDBDateEdit", "RXDBCtrl"},
    {"TRxDBLookupCombo", "RxLookup"},
    {"TDataModule", "Forms"},
}};

} // namespace

std::string_view UnitOfClass(std::string_view className) {
    for (const ClassUnit& entry : ClassUnitTable)
        if (SameText1251(entry.className, className))
            return entry.unit;
    for (const DatasetKindTraits& kind : DatasetKindTable) {
        if (SameText1251(kind.className, className))
            return kind.datasetUnit;
        if (!kind.databaseClass.empty() &&
            (SameText1251(kind.databaseClass, className) || SameText1251(kind.transactionClass, className)))
            return kind.databaseUnit;
    }
    return {};
}

} // namespace velkar
