// The program entry: the application titled "Velkar" runs the wizard
// window until it closes.
#include <QApplication>

#include "uVelkar.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velkar");
    QApplication::setApplicationDisplayName("Velkar");
    TForm1 form;
    form.show();
    return app.exec();
}
