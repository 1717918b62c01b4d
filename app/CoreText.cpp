#include "CoreText.h"

#include "platform/Win1251.h"

QString FromCore(std::string_view text) {
    return QString::fromStdString(velkar::Win1251ToUtf8(text));
}

std::string ToCore(const QString& text) {
    return velkar::Utf8ToWin1251(text.toStdString());
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

std::filesystem::path PathFromText(const QString& text) {
    return std::filesystem::path(text.toStdString());
}

QString TextFromPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}
