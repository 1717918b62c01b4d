#include "GuiApplication.h"

#include <QGuiApplication>

namespace velkar::preview {

std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps references to these for its whole life.
    static int argc = 1;
    static char name[] = "velkar-preview";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace velkar::preview
