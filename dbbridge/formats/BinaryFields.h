#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velkar {

// Numbers inside the header bytes of a table or index file. The callers
// check that at + width lies within bytes before they read.
inline unsigned Byte(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

inline unsigned Little16(std::string_view bytes, std::size_t at) {
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

inline std::uint32_t Little32(std::string_view bytes, std::size_t at) {
    return std::uint32_t(Little16(bytes, at)) | std::uint32_t(Little16(bytes, at + 2)) << 16;
}

inline std::uint32_t Big32(std::string_view bytes, std::size_t at) {
    return std::uint32_t(Byte(bytes, at)) << 24 | std::uint32_t(Byte(bytes, at + 1)) << 16 |
           std::uint32_t(Byte(bytes, at + 2)) << 8 | std::uint32_t(Byte(bytes, at + 3));
}

// The text of a zero-padded name field: up to the first NUL, at most width bytes.
inline std::string_view ZeroEnded(std::string_view bytes, std::size_t at, std::size_t width) {
    std::string_view field = bytes.substr(at, width);
    return field.substr(0, field.find('\0'));
}

} // namespace velkar
