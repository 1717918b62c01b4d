#include "AddAllProgress.h"

#include <limits>

#include <QApplication>

namespace {

// Many tables show the dialog at once; a few only when they take a while.
constexpr int kManyTables = 10;
constexpr qint64 kShowAfterMs = 500;

} // namespace

AddAllProgress::AddAllProgress(QWidget* parent, int total)
    : dialog_("Describing tables...", "Cancel", 0, total, parent),
      showAfterMs_(total >= kManyTables ? 0 : kShowAfterMs) {
    dialog_.setObjectName("AddAllProgress");
    dialog_.setWindowTitle(QApplication::applicationDisplayName());
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    // The dialog's own timer would show it in the middle of a question: it is
    // set beyond any run (a value at the minimum restarts it), and Step shows
    // the dialog instead.
    dialog_.setMinimumDuration(std::numeric_limits<int>::max());
    dialog_.setValue(0);
    clock_.start();
}

AddAllProgress::~AddAllProgress() = default;

bool AddAllProgress::Step(int done) {
    if (!shown_ && paused_ == 0 && clock_.elapsed() >= showAfterMs_) {
        shown_ = true;
        dialog_.show();
    }
    dialog_.setValue(done);
    QApplication::processEvents();
    return !dialog_.wasCanceled();
}

void AddAllProgress::Pause() {
    if (paused_++ == 0)
        dialog_.hide();
}

void AddAllProgress::Resume() {
    if (--paused_ == 0 && shown_)
        dialog_.show();
}
