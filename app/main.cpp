// The program entry: the application titled "Velkar" runs the wizard
// window until it closes.
#include <QApplication>
#include <QIcon>
#include <csignal>

#include "uVelkar.h"

int main(int argc, char* argv[]) {
    // A write past the file size limit fails with an error we report,
    // instead of killing the program half way through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velkar");
    QApplication::setApplicationDisplayName("Velkar");
    // Ties the window to the installed desktop entry (its icon and name).
    QApplication::setDesktopFileName("velkar");
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/velkar-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    TForm1 form;
    form.show();
    return app.exec();
}
