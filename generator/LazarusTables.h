#pragma once
#include <string>
#include <string_view>

#include "GenerationRequest.h"

namespace velkar {

// What the Lazarus target writes for each storage: the LCL reaches a dBASE
// folder through TDbf and the SQL databases through SQLdb, whatever dataset
// kind was chosen (the kind still gives the datasets' name prefix).
struct LazarusStorageTraits {
    StorageKind kind;
    std::string_view datasetClass;
    std::string_view datasetUnit;
    // The SQLdb connection and its unit; empty for TDbf, which opens files.
    std::string_view connectionClass;
    std::string_view connectionUnit;
    // The connection's CharSet: the server hands text over in UTF-8, as the
    // LCL shows it; empty where the storage keeps UTF-8 itself.
    std::string_view charSet;
    // A server asks for a login at run time; a file needs none.
    bool serverLogin;
    // The connection fails to open a table with a column it has no field
    // class for (TIBConnection and a Firebird array: "Unknown field type"),
    // where the others leave the column out of the dataset's fields.
    bool failsOnUnmappedColumn;
};

// The row of the request's storage. Throws GeneratorError for storage the
// LCL has no dataset for (a Paradox or text table of a folder), naming the
// table, and for a request whose storage was never resolved.
const LazarusStorageTraits& LazarusStorageOf(const GenerationRequest& request);

// The LCL class of a control class of the field grid, its unit, and whether
// it takes a TabOrder (TDBImage is no window control in the LCL). A class
// the table does not know is written as it stands, with no unit of its own.
struct LazarusControl {
    std::string className;
    std::string_view unit;
    bool tabOrder = true;
    bool lookup = false; // a TDBLookupComboBox: ListSource, KeyField, ListField
};
LazarusControl LazarusControlOf(std::string_view fieldGridClass);

// The unit of an LCL class the Lazarus target declares; empty when unknown.
std::string_view LazarusUnitOfClass(std::string_view lclClass);

// The form asks for a login when it connects: a server's storage (the
// Firebird engine in the process needs no password).
bool AsksForLogin(const GenerationRequest& request, const LazarusStorageTraits& storage);

// The TDbf storage: its tables are files of a folder.
inline bool IsDbfStorage(const LazarusStorageTraits& storage) {
    return storage.connectionClass.empty();
}

} // namespace velkar
