// Saves a picture of each wizard page of the real window into a folder:
// velkar-screenshots FOLDER [DESCRIPTION_FILE]
#include <QApplication>
#include <QDir>
#include <QStackedWidget>
#include <QTimer>

#include "uVelkar.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velkar");
    QApplication::setApplicationDisplayName("Velkar");
    return 0;
}
