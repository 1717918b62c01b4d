#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FieldRow.h"
#include "SqlNames.h"
#include "StoragePlace.h"

namespace velkar {

// Which data access components the generated form uses.
enum DatasetKind : int { dkTable = 0, dkQuery, dkFIBplus, dkIBXQuery, dkIBXDataset };

// What the generated files are for: Delphi (a unit, a form text and a binary
// form file) or Lazarus (a unit and a UTF-8 form file for Free Pascal's LCL).
enum class OutputTarget : int { Delphi = 0, Lazarus };

// The shape of the generated form.
enum FormKind : int { fkSimple = 0, fkMasterDetail, fkRecordEdit };

// How the field controls are placed: labels on top, labels at the left, or one data grid.
enum FieldLayout : int { flHorizontal = 0, flVertical, flGrid };

// One link of a master/detail form: a field of the detail table and the
// field of the master table whose value it must equal.
struct LinkField {
    std::string detail;
    std::string master;
    bool operator==(const LinkField&) const = default;
};
using LinkFields = std::vector<LinkField>;

// Every choice the generator reads; all strings are Windows-1251.
// The member names follow the wizard's controls, so they shadow the enum
// types inside the struct: the types are spelled with velkar:: here.
struct GenerationRequest {
    velkar::OutputTarget Target = OutputTarget::Delphi;
    velkar::DatasetKind DatasetKind = dkTable;
    velkar::FormKind FormKind = fkSimple;
    velkar::FieldLayout FieldLayout = flVertical;
    bool UseDataModule = false;
    std::string FormName;
    std::string MainTableName; // as described, may carry an extension (CUSTOMER.DB)
    std::string DatasourceName;
    std::string DetailTableName;
    std::string LookupTableName;
    std::string AliasName;
    // How the alias's SQL storage reads unquoted names: the statements quote
    // the names it would read otherwise. Empty for a folder of table files
    // (a folder, a STANDARD alias, an alias the alias file lacks): its
    // statements name tables and fields as the description does.
    std::optional<velkar::UnquotedNames> SqlNames;
    // Where the alias's tables are: the Lazarus target connects to them by
    // itself (the Delphi target names the alias only).
    velkar::StoragePlace Storage;
    std::string ModuleName = "Module1";
    // The detail's link to the master; a master/detail form without one is refused.
    velkar::LinkFields LinkFields;
    // Key and display field of the lookup table (its primary index field and
    // its first string field). A form with a lookup control and no key is
    // refused; the preview draws the row's field in place of an empty one.
    std::string LookupKeyField;
    // The fields of the main table's primary index (else of its first unique
    // index): the key of every update, delete and refresh statement, so each
    // touches one row. Empty: the table has no key, and a form that writes
    // such statements is refused.
    std::vector<std::string> KeyFields;
    std::string LookupDisplayField;
    velkar::FieldRows FieldRows; // grid order; row i of the vector is grid row i + 1
    // The code page of the text of each dBASE table of the form (by the
    // name it is described under) as `describe` read it: the one the table
    // declares, else the one chosen for tables that declare none. A table
    // missing here is read in DefaultDbfTextCodePage.
    std::map<std::string, unsigned> TextCodePages;
};

// DOS Cyrillic: what describe assumes for a dBASE table that declares no
// code page, unless the user chose another.
inline constexpr unsigned DefaultDbfTextCodePage = 866;

inline unsigned DbfTextCodePage(const GenerationRequest& request, const std::string& table) {
    auto found = request.TextCodePages.find(table);
    return found == request.TextCodePages.end() ? DefaultDbfTextCodePage : found->second;
}

} // namespace velkar
