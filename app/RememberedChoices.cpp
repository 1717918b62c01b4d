#include "RememberedChoices.h"

#include <QStandardPaths>

QString RememberedChoicesFile() {
    // Read at each call, so that a test can point it at a folder of its own.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/velkar/wizard.ini";
}
