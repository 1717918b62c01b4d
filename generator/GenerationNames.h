#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FieldRow.h"
#include "GenerationRequest.h"

namespace velkar {

// A display name made an identifier: ASCII letters, digits and "_" pass,
// a blank becomes "_", Cyrillic letters are transliterated (capitals in
// upper case), everything else is dropped. Text is Windows-1251.
std::string MakeIdentifier(std::string_view text);

// The name cut at its first "."; a name without a dot comes back unchanged.
std::string StripExtension(std::string_view text);

// The names one run derives from its request, before anything is written.
struct GenerationNames {
    std::string TableIdent;
    std::string UnitName;
    std::string ModulePrefix; // "Module1." with a data module, else empty
    std::string DatasetName;  // never carries ModulePrefix
    std::string DatasourceName;
    std::string DetailDatasetName; // these three already carry ModulePrefix
    std::string DetailSourceName;
    std::string LookupSourceName;
    // The lookup dataset ("tbl" or "qry" as the main one, never with
    // ModulePrefix), the form's own or its data module's. Both lookup names
    // get "Lookup" appended when they would repeat the main or the detail
    // names (a table that looks itself up), with a data module as without.
    std::string LookupDatasetName;
};

GenerationNames DeriveNames(const GenerationRequest& request);

// Per field row: the identifier of its Name and its control's name (kind
// prefix + identifier).
std::string FieldIdent(const FieldRow& row);
std::string ControlName(const FieldRow& row);
// The component names of the included rows' controls, by row index (empty
// for rows left off the form). Names are compared without regard to case, as
// the compiler does: the first row keeps its ControlName, a later row whose
// name is taken gets the smallest suffix 2, 3, ... that makes it free (the
// second edtA_B becomes edtA_B2, the third edtA_B3).
std::vector<std::string> UniqueControlNames(const FieldRows& rows);
// True when text is an identifier: a letter or "_", then letters, digits or "_" (ASCII).
bool IsIdentifier(std::string_view text);
// "Label" + the row's index in FieldRows (grid row - 1), so rows left off
// the form leave gaps in the numbering.
std::string LabelName(std::size_t rowIndex);

// The three files of a run, in folder: UnitName + ".PAS", ".TXT", ".DFM".
struct OutputFiles {
    std::filesystem::path unit;
    std::filesystem::path formText;
    std::filesystem::path binaryForm;
};
OutputFiles OutputFilesFor(const std::filesystem::path& folder, const GenerationNames& names);
// The Lazarus target's two files, in folder: the unit name in lower case
// (Free Pascal looks a unit's file up in the case it is written, all lower
// or all upper case) + ".pas" and ".lfm"; no binary form file.
OutputFiles LazarusOutputFilesFor(const std::filesystem::path& folder, const GenerationNames& names);

} // namespace velkar
