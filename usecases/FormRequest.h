#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "GenerationRequest.h"

namespace velkar {

class IniFile;

// The form and data source names proposed for a table: "frm" and "ds"
// followed by the table's name without its extension, made an identifier.
struct ProposedFormNames {
    std::string form;
    std::string datasource;
};
ProposedFormNames ProposeFormNames(std::string_view table);

// What the user chose for one form (Windows-1251), from the wizard's pages or
// the command line's options.
struct FormChoices {
    OutputTarget target = OutputTarget::Delphi;
    DatasetKind datasetKind = dkTable;
    FormKind formKind = fkSimple;
    FieldLayout fieldLayout = flVertical;
    bool useDataModule = false;
    std::string moduleName = "Module1";
    std::string formName;
    std::string datasourceName;
    std::string mainTable; // as described, may carry an extension (CUSTOMER.DB)
    std::string detailTable;
    std::string lookupTable;
    // The lookup table's key field as the user gave it; empty: the first
    // field of its primary index.
    std::string lookupKey;
    std::string aliasName;
    // The link of a master/detail form as the user gave it (an empty one is
    // refused when the form is generated); nullopt proposes the link by the
    // detail's foreign key or the master's primary index. Not read for other forms.
    std::optional<LinkFields> linkFields;
    FieldRows fieldRows;
};

// What a request needs to know of the alias, from whoever reads the alias file.
struct AliasLookups {
    // How the alias's SQL storage reads unquoted names; nullopt for a storage
    // of files, whose statements name tables and fields as described.
    std::function<std::optional<UnquotedNames>(const std::string& alias)> sqlNames;
    // Where the alias's tables are; asked for the Lazarus target only, which
    // connects to them by itself (nothing is opened).
    std::function<StoragePlace(const std::string& alias)> storage;
};

// The request a form is generated from: the user's choices with what the
// descriptions say of the tables (the main table's primary index for the
// Lazarus target, the proposed link, the lookup table's key and display
// fields) and what the alias says of its storage. The links are not checked
// against the descriptions here (CheckLinkFieldsDescribed): a preview draws
// them as given.
GenerationRequest BuildGenerationRequest(FormChoices choices, const IniFile& descriptions,
                                         const AliasLookups& alias);

// The description file, opened only when the request first needs what it
// says: a plain Delphi form needs nothing of it, and the wizard's preview
// builds a request on every change without reading the whole file again.
using DescriptionsOnDemand = std::function<const IniFile&()>;
GenerationRequest BuildGenerationRequest(FormChoices choices, const DescriptionsOnDemand& descriptions,
                                         const AliasLookups& alias);

} // namespace velkar
