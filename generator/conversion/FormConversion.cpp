#include "FormConversion.h"

#include "FormTextParser.h"
#include "FormTextPrinter.h"
#include "ResourceHeader.h"

namespace velkar {

std::string FormTextToBinaryForm(std::string_view text, std::function<void(std::size_t)> readBehind) {
    FormTextParser parser(text, std::move(readBehind));
    std::string form = parser.ParseStream();
    PutInResource(parser.rootClass(), form);
    return form;
}

std::string BinaryFormToFormText(std::string_view file) {
    return FormTextPrinter(UnwrapResource(file)).Print();
}

} // namespace velkar
