#include "FormConversion.h"

#include "FormTextParser.h"
#include "FormTextPrinter.h"
#include "ResourceHeader.h"

namespace velkar {

std::string FormTextToBinaryForm(std::string_view text) {
    FormTextParser parser(text);
    std::string stream = parser.ParseStream();
    return WrapInResource(parser.rootClass(), stream);
}

std::string BinaryFormToFormText(std::string_view file) {
    return FormTextPrinter(UnwrapResource(file)).Print();
}

} // namespace velkar
