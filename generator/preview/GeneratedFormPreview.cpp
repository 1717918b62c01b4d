#include "GeneratedFormPreview.h"

#include <charconv>

#include "FormTextInMemory.h"
#include "TypedNamesCheck.h"
#include "Win1251.h"

namespace velkar::preview {

namespace {

// A field's display width in characters: its Size, 10 when it has none.
int DisplayWidth(const std::string& size) {
    int value = 0;
    auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), value);
    return error == std::errc() && end == size.data() + size.size() && value > 0 ? value : 10;
}

} // namespace

std::vector<GridColumnHint> MainGridColumns(const GenerationRequest& request) {
    std::vector<GridColumnHint> columns;
    for (const FieldRow& row : request.FieldRows)
        if (row.Included())
            columns.push_back({Win1251ToUtf8(row[colName]), DisplayWidth(row[colSize])});
    return columns;
}

PreviewPicture DrawGeneratedForm(const GenerationRequest& request, int scale) {
    PreviewOptions options;
    options.scale = scale;
    options.gridColumns["DBGrid1"] = MainGridColumns(request);
    // A name the run would refuse is said as it would be, not as a parse
    // error of the text it makes.
    const std::string text = GenerateFormText(request);
    CheckTypedNames(request, text);
    return DrawForm(ReadForm(text), options);
}

} // namespace velkar::preview
