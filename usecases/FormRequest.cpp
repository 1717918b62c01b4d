/*
 * Proposes names for a form and turns the user's choices into a generation request. The choices
 * are moved in first, the alias look-ups follow, and the descriptions then fill in keys, code
 * pages, links and look-up fields. The description file is asked for only inside the branches that
 * need it, possibly several times in one build, so the callback should hand back a file that stays
 * open.
 */
#include "usecases/FormRequest.h"

#include <utility>

#include "DatasetKinds.h"
#include "DescriptionAdditions.h"
#include "GenerationNames.h"
#include "IniFile.h"
#include "LinkFields.h"

namespace velkar {

ProposedFormNames ProposeFormNames(std::string_view table) {
    std::string ident = MakeIdentifier(StripExtension(table));
    return {"frm" + ident, "ds" + ident};
}

GenerationRequest BuildGenerationRequest(FormChoices choices, const IniFile& descriptions,
                                         const AliasLookups& alias) {
    // The spelled-out return type matters: without it the lambda would return a copy, and the
    // reference handed on would outlive that temporary.
    return BuildGenerationRequest(
        std::move(choices), [&]() -> const IniFile& { return descriptions; }, alias);
}

GenerationRequest BuildGenerationRequest(FormChoices choices, const DescriptionsOnDemand& descriptions,
                                         const AliasLookups& alias) {
    GenerationRequest r;
    r.Target = choices.target;
    r.DatasetKind = choices.datasetKind;
    r.FormKind = choices.formKind;
    r.FieldLayout = choices.fieldLayout;
    r.UseDataModule = choices.useDataModule;
    r.ModuleName = std::move(choices.moduleName);
    r.FormName = std::move(choices.formName);
    r.DatasourceName = std::move(choices.datasourceName);
    r.MainTableName = std::move(choices.mainTable);
    r.DetailTableName = std::move(choices.detailTable);
    r.LookupTableName = std::move(choices.lookupTable);
    r.AliasName = std::move(choices.aliasName);
    r.FieldRows = std::move(choices.fieldRows);
    // The alias name was moved out of choices above, so from here on the moved names are read from
    // r. This look-up runs for every target, so sqlNames must be set; an empty std::function would
    // throw.
    r.SqlNames = alias.sqlNames(r.AliasName);
    if (r.Target == OutputTarget::Lazarus)
        r.Storage = alias.storage(r.AliasName);
    // The Lazarus queries and the Delphi kinds with update statements find a row by its key.
    if (r.Target == OutputTarget::Lazarus || !TraitsOf(r.DatasetKind).modifyProperty.empty())
        r.KeyFields = RowKeyFieldsOf(descriptions(), r.MainTableName);
    if (r.Target == OutputTarget::Lazarus && r.Storage.kind == StorageKind::Folder)
        for (const std::string* table : {&r.MainTableName, &r.DetailTableName, &r.LookupTableName})
            if (unsigned codePage = ReadTextCodePage(descriptions(), *table); codePage != 0)
                r.TextCodePages[*table] = codePage;
    // A link given by the user is taken as it is, even an empty one, and does not open the
    // descriptions.
    if (r.FormKind == fkMasterDetail)
        r.LinkFields = choices.linkFields
                           ? *choices.linkFields
                           : ProposeLinkFields(descriptions(), r.MainTableName, r.DetailTableName);
    if (!r.LookupTableName.empty()) {
        LookupFields lookup = LookupFieldsOf(descriptions(), r.LookupTableName, choices.lookupKey);
        r.LookupKeyField = lookup.key;
        r.LookupDisplayField = lookup.display;
    }
    return r;
}

} // namespace velkar
