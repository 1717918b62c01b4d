#pragma once
#include <array>
#include <string_view>

#include "GenerationRequest.h"

namespace velkar {

// What a dataset kind means, in one place: the unit and form text writers,
// the class-to-unit table, the command line's --dataset and the wizard's
// radio buttons all read this table, so a new kind is a new row.
struct DatasetKindTraits {
    velkar::DatasetKind kind;
    std::string_view word;      // the command line's --dataset word
    std::string_view radioName; // the wizard's radio button and its caption
    std::string_view caption;
    std::string_view namePrefix; // of the datasets' names: tblORDERS, qryORDERS
    // The dataset class as the unit declares it (and the form names the
    // detail), and as the form names the main and lookup datasets. The
    // compiler reads both spellings of TpFIBDataSet alike; both are kept as
    // the files were always written.
    std::string_view className;
    std::string_view formClassName;
    std::string_view datasetUnit;
    // The property that holds the SELECT statement; empty for a table, which
    // names its table in TableName.
    std::string_view selectProperty;
    // The statement names the table in double quotes (the BDE's local SQL,
    // where a name may carry an extension).
    bool quotesTableName;
    // The property of the keyed UPDATE statement, written with the DELETE,
    // INSERT and refresh statements; empty for kinds that write no statements.
    std::string_view modifyProperty;
    // The linked detail keeps its parameters in the form file (ParamData).
    bool keepsParams;
    // A database component and its transaction (IBDatabase1, IBTransaction1)
    // that the datasets name; empty classes: the datasets name the alias in
    // DatabaseName instead.
    std::string_view databaseClass;
    std::string_view transactionClass;
    std::string_view databaseUnit;
    // The main and detail datasets commit by themselves, with these options.
    std::string_view autoCommitOptions;
};

inline constexpr std::array<DatasetKindTraits, 5> DatasetKindTable = {{
    {dkTable, "table", "rbtnUseTable", "Create a form using &Table objects", "tbl", "TTable", "TTable",
     "DBTables", "", false, "", false, "", "", "", ""},
    {dkQuery, "query", "rbtnUseQuery", "Create a form using &Query objects", "qry", "TQuery", "TQuery",
     "DBTables", "SQL", true, "", true, "", "", "", ""},
    {dkFIBplus, "fibplus", "rbtnUseFIBplus", "Create a form using &FIB+ Dataset", "qry", "TpFIBDataset",
     "TpFIBDataSet", "pFIBDataSet", "SelectSQL", false, "UpdateSQL", false, "TpFIBDatabase",
     "TpFIBTransaction", "pFIBDatabase",
     "Options = [poTrimCharFields, poRefreshAfterPost, poStartTransaction, poAutoFormatFields]"},
    {dkIBXQuery, "ibxquery", "rbtnUseIBXQuery", "Create a form using &IBX Query", "qry", "TIBQuery",
     "TIBQuery", "IBQuery", "SQL", false, "", true, "TIBDatabase", "TIBTransaction", "IBDatabase", ""},
    {dkIBXDataset, "ibxdataset", "rbtnUseIBXdataset", "Create a form using IBX &Dataset", "qry", "TIBDataset",
     "TIBDataset", "IBCustomDataSet", "SelectSQL", false, "ModifySQL", false, "TIBDatabase", "TIBTransaction",
     "IBDatabase", ""},
}};

// The row of kind (the table's row for a value outside the table).
constexpr const DatasetKindTraits& TraitsOf(DatasetKind kind) {
    for (const DatasetKindTraits& row : DatasetKindTable)
        if (row.kind == kind)
            return row;
    return DatasetKindTable.front();
}

} // namespace velkar
