/*
 * Works out how a section's index lines change when its fields are renamed or deleted, and writes
 * nothing itself. PlanIndexLines compares the rows with the field lines still in the file, so it
 * must run before new field lines are written. Given a prompter, SaveFieldList calls it twice:
 * first to learn which indexes DropIndexesQuestion should list, then under the lock for the lines
 * to write.
 */
#include "IndexFollowsFields.h"

#include <algorithm>
#include <map>
#include <set>

#include "DescriptionLineParsers.h"
#include "DescriptionList.h"
#include "IniFile.h"
#include "NameTables.h"
#include "platform/Win1251.h"

namespace velkar {

namespace {

std::vector<std::string> SplitFields(const std::string& fields) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = fields.find(';', start)) != std::string::npos; start = end + 1)
        parts.push_back(fields.substr(start, end - start));
    // What follows the last ";" is a part too: "A;B" gives A and B, and an empty text gives one
    // empty part.
    parts.push_back(fields.substr(start));
    return parts;
}

// The line as the describer writes it: quoted name and fields, then the options.
std::string IndexLineOf(const IndexDataType& index) {
    std::string line = "\"" + index.IndexName + "\", \"" + index.IndexFields + "\"";
    for (int option = ixPrimary; option <= ixExpression; ++option)
        if (index.IndexOptions & OptionBit(IndexOption(option)))
            line += ", " + std::string(IndexOptionNames[option]);
    return line;
}

} // namespace

IndexLinePlan PlanIndexLines(const IniFile& ini, std::string_view section, const FieldRows& rows,
                             bool dropDeleted) {
    std::map<std::string, std::string> renamed;
    std::set<std::string> kept;
    for (const FieldRow& row : rows) {
        kept.insert(row[colName]);
        if (!row.loadedName.empty()) {
            // The file still has the field under its old name; without this a renamed field would
            // count as deleted.
            kept.insert(row.loadedName);
            if (row.loadedName != row[colName])
                renamed[row.loadedName] = row[colName];
        }
    }
    std::set<std::string> deleted;
    for (int n = 0;; ++n) {
        std::string line = ini.ReadString(section, RunKey("Field", n));
        if (line.empty())
            break;
        std::string name = ParseFieldLine(line).FieldName;
        if (!kept.contains(name))
            deleted.insert(name);
    }

    IndexLinePlan plan;
    for (int j = 0;; ++j) {
        std::string line = ini.ReadString(section, RunKey("Index", j));
        if (line.empty())
            break;
        IndexDataType index = ParseIndexLine(line);
        // An expression is not a list of names to split at ";", so its line stays as read whatever
        // happened to the fields.
        if (index.IndexOptions & OptionBit(ixExpression)) {
            plan.lines.push_back(line);
            continue;
        }
        std::vector<std::string> fields = SplitFields(index.IndexFields);
        // An index on several fields is gone with any one of them: the
        // storage would refuse the index of a field the table lacks.
        if (std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return deleted.contains(f); })) {
            plan.dropped.push_back(
                (index.IndexName.empty() ? std::string("primary index") : index.IndexName) + " (" +
                index.IndexFields + ")");
            // The index is listed in dropped either way, which is how a first call without
            // dropDeleted can supply the question. Without the flag the line goes on to the
            // renaming below and is kept.
            if (dropDeleted) {
                plan.changed = true;
                continue;
            }
        }
        bool rename = false;
        std::string joined;
        // Each part is looked up once, by its old name, so swapping the names A and B turns "A;B"
        // into "B;A".
        for (std::string& field : fields) {
            if (auto it = renamed.find(field); it != renamed.end()) {
                field = it->second;
                rename = true;
            }
            joined += (joined.empty() ? "" : ";") + field;
        }
        if (rename) {
            index.IndexFields = joined;
            plan.lines.push_back(IndexLineOf(index));
            plan.changed = true;
        } else {
            // The text as read, so a line without a renamed field is not reformatted.
            plan.lines.push_back(line);
        }
    }
    return plan;
}

std::string DropIndexesQuestion(const std::vector<std::string>& dropped) {
    std::string text = "Delete the indexes of the deleted fields too ?";
    // The entries carry Windows-1251 names from the file, hence the conversion for the prompt.
    for (const std::string& index : dropped)
        text += "\n" + Win1251ToUtf8(index);
    return text;
}

} // namespace velkar
