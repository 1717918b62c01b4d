#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace velkar::test {

// One tag of a hand-made .CDX or .MDX file.
struct FixtureTag {
    std::string name;
    std::string expression;
    std::string filter;
    bool unique = false;
    bool descending = false;
};

inline void PutLe(std::string& b, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// A FoxPro compound index: a header, one leaf page listing the tags (keys
// packed from the page's end, trailing blanks counted), then each tag's header.
inline std::string CdxBytes(const std::vector<FixtureTag>& tags) {
    const std::size_t leaf = 1024, firstTag = 1536;
    std::string b(firstTag + 1024 * tags.size(), '\0');
    PutLe(b, 0, leaf, 4);
    PutLe(b, 4, 0xFFFFFFFF, 4);
    PutLe(b, 12, 10, 2);
    b[14] = char(0xE0);
    b[15] = 1;
    PutLe(b, 510, 1, 2);
    PutLe(b, leaf, 3, 2); // root and leaf
    PutLe(b, leaf + 2, std::uint32_t(tags.size()), 2);
    PutLe(b, leaf + 4, 0xFFFFFFFF, 4);
    PutLe(b, leaf + 8, 0xFFFFFFFF, 4);
    PutLe(b, leaf + 14, 0xFFFF, 4);
    b[leaf + 18] = char(0xFF);
    b[leaf + 19] = char(0xFF);
    b[leaf + 20] = 16;
    b[leaf + 21] = 8;
    b[leaf + 22] = 8;
    b[leaf + 23] = 4;
    std::size_t keysEnd = leaf + 512;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const std::size_t header = firstTag + 1024 * i;
        const std::string& name = tags[i].name;
        PutLe(b, leaf + 24 + 4 * i, std::uint32_t(header) | std::uint32_t(10 - name.size()) << 24, 4);
        keysEnd -= name.size();
        b.replace(keysEnd, name.size(), name);
        b[header + 14] = char(0x60 | (tags[i].unique ? 0x01 : 0) | (tags[i].filter.empty() ? 0 : 0x08));
        PutLe(b, header + 502, tags[i].descending ? 1 : 0, 2);
        PutLe(b, header + 506, std::uint32_t(tags[i].filter.size() + 1), 2);
        PutLe(b, header + 510, std::uint32_t(tags[i].expression.size() + 1), 2);
        b.replace(header + 512, tags[i].expression.size(), tags[i].expression);
        b.replace(header + 512 + tags[i].expression.size() + 1, tags[i].filter.size(), tags[i].filter);
    }
    return b;
}

// A dBASE IV multiple index: the file header, the tag table at 544, and a
// tag header of 1024 bytes for each tag from page 4 on.
inline std::string MdxBytes(const std::vector<FixtureTag>& tags) {
    std::string b(2048 + 1024 * tags.size(), '\0');
    b[0] = 2;
    b.replace(4, 4, "DATA");
    PutLe(b, 20, 2, 2);
    PutLe(b, 22, 1024, 2);
    b[24] = 1;
    b[25] = 48;
    b[26] = 32;
    PutLe(b, 28, std::uint32_t(tags.size()), 2);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const std::size_t entry = 544 + 32 * i, page = 4 + 2 * i, header = 512 * page;
        PutLe(b, entry, std::uint32_t(page), 4);
        b.replace(entry + 4, tags[i].name.size(), tags[i].name);
        b[entry + 19] = 2;
        b[entry + 20] = 'C';
        b[header + 8] = char(0x10 | (tags[i].descending ? 0x08 : 0) | (tags[i].unique ? 0x40 : 0));
        b[header + 9] = 'C';
        b[header + 23] = char(tags[i].unique ? 1 : 0);
        b.replace(header + 24, tags[i].expression.size(), tags[i].expression);
    }
    return b;
}

} // namespace velkar::test
