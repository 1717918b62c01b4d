#include "ConvertFormText.h"

#include "FormConversionError.h"
#include "FormFiles.h"

namespace velkar {

bool ConvertFormText(const std::filesystem::path& path, std::string* failure) {
    std::filesystem::path text = path;
    std::filesystem::path binary = path;
    text.replace_extension(".TXT");
    binary.replace_extension(".DFM");
    try {
        ConvertTextFileToBinary(text, binary);
        return true;
    } catch (const FormFileError& e) {
        // A file that cannot be read or written is a failed conversion, not an
        // error that ends the run; parse errors go on to the caller.
        if (failure)
            *failure = e.what();
        return false;
    }
}

} // namespace velkar
