#pragma once
#include <QElapsedTimer>
#include <QProgressDialog>

// The progress dialog of Add All. It is shown by Step, never by a timer of
// its own, and is put aside while a question is open: a question asked
// between two steps is never covered by it, nor does it take the
// question's input.
class AddAllProgress {
public:
    AddAllProgress(QWidget* parent, int total);
    ~AddAllProgress();

    // After done of the tables; false once the user has cancelled.
    bool Step(int done);
    // Around a question: hides the dialog, then shows it again if it was shown.
    void Pause();
    void Resume();

private:
    QProgressDialog dialog_;
    qint64 showAfterMs_;
    QElapsedTimer clock_;
    bool shown_ = false;
    int paused_ = 0;
};
