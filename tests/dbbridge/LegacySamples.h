#pragma once
#include <filesystem>
#include <string>

#include "EngineError.h"

namespace velkar::test {

// Real table files written by other software (never copied into the project).
inline std::filesystem::path LegacySamples() {
    return std::filesystem::path(VELKAR_LEGACY_SAMPLES);
}

#define VELKAR_REQUIRE_LEGACY_SAMPLES()                                                                      \
    if (!std::filesystem::is_directory(::velkar::test::LegacySamples()))                                     \
    GTEST_SKIP() << "no legacy samples at " << ::velkar::test::LegacySamples()

// The message a read fails with, or "no refusal".
template <typename Driver> std::string ReadRefusal(const Driver& driver, const std::string& table) {
    try {
        driver.Read(table);
    } catch (const EngineError& e) {
        return e.what();
    }
    return "no refusal";
}

} // namespace velkar::test
