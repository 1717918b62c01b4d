// One QApplication for the whole test program, created before the first
// test (GoogleTest's own main runs the tests).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // No test reads or writes the user's remembered choices; each wizard
        // test points this at its own folder.
        qputenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        QApplication::setApplicationName("Velkar");
        QApplication::setApplicationDisplayName("Velkar");
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
    QTemporaryDir configHome_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
