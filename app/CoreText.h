#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

// Conversions at the window's edge: the core keeps Windows-1251 bytes,
// widgets show Unicode, paths are the system's bytes (UTF-8 here).
QString FromCore(std::string_view text);
// Throws velkar::EncodingError for a character without a Windows-1251 form.
std::string ToCore(const QString& text);
QString FromUtf8(const std::string& text);
std::filesystem::path PathFromText(const QString& text);
QString TextFromPath(const std::filesystem::path& path);
