#pragma once
#include <memory>

class QGuiApplication;

namespace velkar::preview {

// Drawing text needs a QGuiApplication. Returns a new one when the program
// has none (keep it while drawing), or null when one is already there.
// Without an explicit QT_QPA_PLATFORM it uses the offscreen platform, so a
// picture is drawn the same with or without a display (and with none, as in CI).
std::unique_ptr<QGuiApplication> EnsureGuiApplication();

} // namespace velkar::preview
