// The trailer an interrupted in-place rewrite leaves at the end of a file:
// any bytes must be read without harm, and finishing the rewrite on disk
// must leave exactly the text that readers were given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "platform/InPlaceJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const velkar::ScratchFolder folder;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string read(velkar::TextOfFile(bytes));
    folder.Write("journaled.ini", bytes);
    if (velkar::FinishInterruptedRewrite(folder.Path() / "journaled.ini") != 0)
        std::abort();
    std::ifstream in(folder.Path() / "journaled.ini", std::ios::binary);
    std::string finished((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (finished != read)
        std::abort();
    return 0;
}
