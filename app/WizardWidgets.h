#pragma once
#include <QString>

class QFont;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// Fonts and small control makers shared by the page builders. Every control
// gets its design name as its Qt objectName.

// "Arial Cyr" where it exists, else a sans font with Cyrillic; pixel sizes.
QFont WizardFont(int pixelSize);
QFont WindowFont();  // 11 pixels
QFont ControlFont(); // 13 pixels: edits, lists, radio buttons

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text);
// A page heading: 15 pixels, navy.
QLabel* MakeHeading(QWidget* parent, const char* name, const QString& text);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {});
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, bool checked = false);

template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
