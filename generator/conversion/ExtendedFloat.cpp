#include "ExtendedFloat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace velkar {

namespace {

constexpr int kExponentBias = 16383;
constexpr int kPlatformDigits = 16;   // significant digits of the usual layout
constexpr int kPlatformDecimals = 18; // decimals of the usual layout
constexpr long double kFixedLimit = 1e15L;

template <typename T> T ParseBack(const std::string& text) {
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

template <typename T> std::string ToChars(T value, std::chars_format format, int precision) {
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

template <typename T> std::string ToChars(T value) {
    char buffer[128];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Shortest text that reads back to value; the exponent as 1.5E+20. Without a
// suffix (s, d) to mark it, a float needs a point so as not to read back as
// an integer.
template <typename T> std::string ShortestFloat(T value, bool needsPoint) {
    std::string text = ToChars(value);
    if (needsPoint && text.find_first_of(".e") == std::string::npos && std::isfinite(value))
        text += ".0";
    if (auto e = text.find('e'); e != std::string::npos)
        text[e] = 'E';
    return text;
}

} // namespace

// Encoded by hand rather than copied from memory so that the layout does not
// depend on the host's long double.
ExtendedBytes ToExtendedBytes(long double value) {
    ExtendedBytes bytes{};
    std::uint64_t mantissa = 0;
    int biased = 0;
    bool negative = std::signbit(value);
    long double magnitude = std::fabs(value);
    if (std::isnan(value)) {
        biased = 0x7FFF;
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        biased = 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (magnitude != 0) {
        int exponent = 0;
        long double fraction = std::frexp(magnitude, &exponent); // in [0.5, 1)
        biased = exponent - 1 + kExponentBias;
        int shift = 64;
        if (biased <= 0) { // subnormal: fewer mantissa bits
            shift += biased - 1;
            biased = 0;
        }
        mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, shift));
    }
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(mantissa >> (8 * i));
    unsigned top = unsigned(biased) | (negative ? 0x8000u : 0u);
    bytes[8] = static_cast<unsigned char>(top);
    bytes[9] = static_cast<unsigned char>(top >> 8);
    return bytes;
}

long double FromExtendedBytes(const ExtendedBytes& bytes) {
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= std::uint64_t(bytes[i]) << (8 * i);
    unsigned top = bytes[8] | (unsigned(bytes[9]) << 8);
    bool negative = top & 0x8000u;
    int biased = int(top & 0x7FFFu);
    long double value;
    if (biased == 0x7FFF)
        value = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                     : std::numeric_limits<long double>::quiet_NaN();
    else
        value =
            std::ldexp(static_cast<long double>(mantissa), (biased == 0 ? 1 : biased) - kExponentBias - 63);
    return negative ? -value : value;
}

std::string FormatExtended(long double value) {
    long double magnitude = std::fabs(value);
    if (magnitude < kFixedLimit && std::isfinite(value)) {
        // The usual layout: 16 significant digits padded to 18 decimals.
        std::string rounded = ToChars(value, std::chars_format::scientific, kPlatformDigits - 1);
        long double back = ParseBack<long double>(rounded);
        std::string fixed = ToChars(back, std::chars_format::fixed, kPlatformDecimals);
        if (ParseBack<long double>(fixed) == value && (value == 0 || magnitude >= 1e-2L))
            return fixed;
    }
    return ShortestFloat(value, true);
}

std::string FormatDouble(double value) {
    return ShortestFloat(value, false);
}

std::string FormatSingle(float value) {
    return ShortestFloat(value, false);
}

} // namespace velkar
