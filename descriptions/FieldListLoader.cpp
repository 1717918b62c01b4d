#include "FieldListLoader.h"

#include "ControlKind.h"
#include "DescriptionAdditions.h"
#include "DescriptionLineParsers.h"
#include "DescriptionList.h"
#include "IniFile.h"
#include "NameTables.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

// The Edit cell and kind letter of a field: the stored class when there is
// one (its letter when it is one of the first four kinds), else a class
// chosen from the form kind and the field type.
void ChooseControl(FieldRow& row, const std::string& edit, FieldType fieldType, bool editForm) {
    row[colEdit] = edit;
    row[colLook].clear();
    if (!edit.empty()) {
        // Only the kinds of the ring get their letter from the class: a
        // memo, image or plain edit named in the line keeps a blank one.
        for (const ControlKindRow& kind : ControlKindRows)
            if (kind.kind <= ControlKind::DbLookupCombo && SameText1251(edit, kind.className))
                row[colLook] = kind.letter;
        return;
    }
    if (editForm) {
        row[colEdit] = KindClassName(ControlKind::Edit);
        row[colLook] = KindLetter(ControlKind::Edit);
        return;
    }
    switch (fieldType) {
    case ftDate:
        row[colEdit] = KindClassName(ControlKind::DbDateEdit);
        row[colLook] = KindLetter(ControlKind::DbDateEdit);
        break;
    case ftMemo:
        row[colEdit] = KindClassName(ControlKind::DbMemo);
        row[colLook] = KindLetter(ControlKind::DbMemo);
        break;
    case ftGraphic:
        row[colEdit] = KindClassName(ControlKind::DbImage);
        row[colLook] = KindLetter(ControlKind::DbImage);
        break;
    default:
        row[colEdit] = KindClassName(ControlKind::DbEdit);
        break;
    }
}

} // namespace

LoadedFieldList LoadFieldList(const std::filesystem::path& descriptionFile, std::string_view section,
                              bool editForm) {
    return LoadFieldList(IniFile(descriptionFile), section, editForm);
}

LoadedFieldList LoadFieldList(const IniFile& ini, std::string_view section, bool editForm) {
    LoadedFieldList result;
    result.databaseName = ForEachFieldRow(ini, section, editForm,
                                          [&](FieldRow& row) { result.rows.push_back(std::move(row)); });
    return result;
}

std::string ForEachFieldRow(const std::filesystem::path& descriptionFile, std::string_view section,
                            bool editForm, const std::function<void(FieldRow&)>& visit) {
    return ForEachFieldRow(IniFile(descriptionFile), section, editForm, visit);
}

std::string ForEachFieldRow(const IniFile& ini, std::string_view section, bool editForm,
                            const std::function<void(FieldRow&)>& visit) {
    std::string databaseName = ini.ReadString(section, "Databasename");
    std::vector<std::string> computed = ReadComputedFields(ini, section);
    // Three runs side by side, each read in file order.
    IniFile::KeyRun fields(ini, section, "Field", 0);
    IniFile::KeyRun edits(ini, section, "Edit", 0);
    IniFile::KeyRun labels(ini, section, "Label", 0);
    for (int n = 0;; ++n) {
        std::optional<std::string> line = fields.Next();
        if (!line || line->empty())
            break;
        FieldDescription field = ParseFieldLine(*line);
        FieldRow row;
        row[colNumber] = std::to_string(n + 1);
        row[colCheck] = "+";
        row[colName] = field.FieldName;
        row[colType] = FieldTypeName(field.FieldType);
        ChooseControl(row, edits.Next().value_or(""), field.FieldType, editForm);
        row[colSize] = std::to_string(field.FieldSize);
        row[colLabel] = labels.Next().value_or(field.FieldName);
        row.required = field.FieldRequired;
        row.precision = field.FieldPrecision;
        row.loadedName = field.FieldName;
        for (const std::string& name : computed)
            row.computed = row.computed || SameText1251(name, field.FieldName);
        visit(row);
    }
    return databaseName;
}

} // namespace velkar
