#include "ConvertFormText.h"

namespace velkar {

// Placeholder until the converter lands: reports that no binary form was written.
bool ConvertFormText(const std::filesystem::path&) { return false; }

} // namespace velkar
