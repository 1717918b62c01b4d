#pragma once
#include <array>
#include <string>

namespace velkar {

// The 10-byte extended float of the binary form file (64-bit mantissa with an
// explicit leading bit, 15-bit exponent, sign), little-endian.
using ExtendedBytes = std::array<unsigned char, 10>;

ExtendedBytes ToExtendedBytes(long double value);
long double FromExtendedBytes(const ExtendedBytes& bytes);

// Float texts as the form text writes them; each reads back to the same value.
// Extended values look like 1.500000000000000000 where 16 digits are exact;
// Double and Single values (written with a suffix d or s) are the shortest
// text that reads back to them.
std::string FormatExtended(long double value);
std::string FormatDouble(double value);
std::string FormatSingle(float value);

} // namespace velkar
