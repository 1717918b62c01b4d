#include "WizardWidgets.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

QFont WizardFont(int pixelSize) {
    QFont font;
    // Fallbacks in order: the design's font, its Latin twin, then DejaVu Sans,
    // which has Cyrillic on every Debian desktop.
    font.setFamilies({"Arial Cyr", "Arial", "DejaVu Sans", "Sans Serif"});
    font.setPixelSize(pixelSize);
    return font;
}

QFont WindowFont() {
    return WizardFont(11);
}
QFont ControlFont() {
    return WizardFont(13);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    return Named(new QLabel(text, parent), name);
}

QLabel* MakeHeading(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = MakeLabel(parent, name, text);
    QFont font = WizardFont(15);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
    label->setWordWrap(true);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* button = Named(new QPushButton(text, parent), name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, bool checked) {
    auto* radio = Named(new QRadioButton(text, parent), name);
    radio->setFont(ControlFont());
    radio->setChecked(checked);
    return radio;
}
