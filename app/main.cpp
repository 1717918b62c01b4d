// The program entry: the application titled "Velkar" runs the wizard
// window until it closes.
#include <QApplication>
#include <csignal>

#include "uVelkar.h"

int main(int argc, char* argv[]) {
    // A write past the file size limit fails with an error we report,
    // instead of killing the program half way through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velkar");
    QApplication::setApplicationDisplayName("Velkar");
    TForm1 form;
    form.show();
    return app.exec();
}
