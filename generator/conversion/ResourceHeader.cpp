#include "ResourceHeader.h"

#include <cstdint>

#include "FormConversionError.h"

namespace velkar {

namespace {

constexpr unsigned char kOrdinalMark = 0xFF;
constexpr std::uint16_t kFormResourceType = 10;
constexpr std::uint16_t kFormResourceFlags = 0x1030;
constexpr std::string_view kStreamSignature = "TPF0";

void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

[[noreturn]] void Damaged(std::size_t offset, const std::string& what) {
    throw FormBinaryError("Damaged binary form file: " + what + " (offset " + std::to_string(offset) + ")");
}

// Reads the resource header, moving pos past it; returns the data size.
std::uint32_t ReadHeader(std::string_view file, std::size_t& pos) {
    auto byteAt = [&](std::size_t i) -> unsigned {
        if (i >= file.size())
            Damaged(i, "the resource header ends early");
        return static_cast<unsigned char>(file[i]);
    };
    if (byteAt(0) != kOrdinalMark || (byteAt(1) | (byteAt(2) << 8)) != kFormResourceType)
        throw FormBinaryError(
            "Not a binary form file: it starts neither with a form resource header nor with "
            "the signature TPF0");
    pos = 3;
    if (byteAt(pos) == kOrdinalMark) // a numbered resource: 0xFF and a 16-bit number
        pos += 3;
    else
        while (byteAt(pos++) != 0) {
        }
    pos += 2; // flags
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= std::uint32_t(byteAt(pos + i)) << (8 * i);
    pos += 4;
    return size;
}

} // namespace

namespace {

std::string ResourceHeader(std::string_view className, std::size_t streamSize) {
    std::string out;
    out.push_back(static_cast<char>(kOrdinalMark));
    Put16(out, kFormResourceType);
    for (char c : className)
        out.push_back(UpperAscii(c));
    out.push_back('\0');
    Put16(out, kFormResourceFlags);
    Put32(out, static_cast<std::uint32_t>(streamSize));
    return out;
}

} // namespace

std::string WrapInResource(std::string_view className, std::string_view stream) {
    std::string out = ResourceHeader(className, stream.size());
    out.append(stream);
    return out;
}

void PutInResource(std::string_view className, std::string& stream) {
    stream.insert(0, ResourceHeader(className, stream.size()));
}

std::string_view UnwrapResource(std::string_view file) {
    if (file.starts_with(kStreamSignature))
        return file;
    std::size_t pos = 0;
    std::uint32_t size = ReadHeader(file, pos);
    if (size > file.size() - pos)
        Damaged(pos, "the resource claims " + std::to_string(size) + " bytes of data but " +
                         std::to_string(file.size() - pos) + " follow");
    std::string_view stream = file.substr(pos, size);
    if (!stream.starts_with(kStreamSignature))
        Damaged(pos, "the form data does not start with the signature TPF0");
    return stream;
}

} // namespace velkar
