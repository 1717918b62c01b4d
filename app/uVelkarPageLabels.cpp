// The Labels page: the field layout and its miniature pictures.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Pictures.h"
#include "WizardWidgets.h"
#include "uVelkar.h"

namespace {

// Builds the page where one of three field arrangements is chosen, with a picture beside the radio
// buttons and a preview button below. The pictures are stacked in one grid cell, so whatever
// switches the choice has to show one and hide the other two. The checked radio button is also
// where PageFocus puts the focus, and ConnectPreviewHandlers redraws an open preview when it
// changes.
QLabel* MakePicture(QWidget* parent, const char* name, const QPixmap& pixmap) {
    auto* label = Named(new QLabel(parent), name);
    label->setPixmap(pixmap);
    label->setFixedSize(pixmap.size());
    return label;
}

// A line of explanation under a radio button, indented like its text.
QLabel* MakeNote(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = MakeLabel(parent, name, text);
    label->setWordWrap(true);
    // The bottom margin of 4 sets the note apart from the next radio button, so it reads as part
    // of the one above.
    label->setContentsMargins(20, 0, 0, 4);
    return label;
}

} // namespace

QWidget* TForm1::BuildLabelsPage() {
    auto* page = Named(new QWidget, "Labels");
    auto* layout = new QVBoxLayout(page);
    Label13 = MakeHeading(page, "Label13", "How do you want the fields arranged on the form");
    layout->addWidget(Label13);

    auto* row = new QHBoxLayout;
    // The three pictures share one place; only one is visible at a time.
    auto* pictures = new QGridLayout;
    ImgTopLabels = MakePicture(page, "ImgTopLabels", TopLabelsPicture());
    ImgLeftLabels = MakePicture(page, "ImgLeftLabels", LeftLabelsPicture());
    ImgGrigLabels = MakePicture(page, "ImgGrigLabels", GridLabelsPicture());
    for (QLabel* picture : {ImgTopLabels, ImgLeftLabels, ImgGrigLabels})
        pictures->addWidget(picture, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    // A hidden picture adds nothing to the column's width. The minimum of 90 keeps the radio
    // buttons from shifting when pictures no wider than that replace one another.
    pictures->setColumnMinimumWidth(0, 90);
    // ImgTopLabels stays visible because rbtnSideBySide starts checked below; a different starting
    // choice needs a different picture left showing.
    ImgLeftLabels->hide();
    ImgGrigLabels->hide();
    row->addLayout(pictures);

    gbxLabelPosition = Named(new QGroupBox("Field Position", page), "gbxLabelPosition");
    auto* group = new QVBoxLayout(gbxLabelPosition);
    rbtnSideBySide = MakeRadio(gbxLabelPosition, "rbtnSideBySide", "&Horizontally", true);
    Label2 = MakeNote(gbxLabelPosition, "Label2", "Place each field side by side with labels from the top");
    rbtnVert = MakeRadio(gbxLabelPosition, "rbtnVert", "&Vertically");
    Label3 = MakeNote(gbxLabelPosition, "Label3",
                      "Place each field below the previous one with labels from the left");
    rbtnInGrid = MakeRadio(gbxLabelPosition, "rbtnInGrid", "In a &grid");
    Label17 = MakeNote(gbxLabelPosition, "Label17", "Place each field within its column in a grid");
    // The list type is spelled out because it mixes radio buttons and labels, from which no common
    // type can be deduced. Each note must directly follow its radio button, since the order here
    // is the order on screen.
    for (QWidget* w :
         std::initializer_list<QWidget*>{rbtnSideBySide, Label2, rbtnVert, Label3, rbtnInGrid, Label17})
        group->addWidget(w);
    row->addWidget(gbxLabelPosition, 1);
    layout->addLayout(row);
    layout->addWidget(btnPreviewLabels = MakePreviewButton(page, "btnPreviewLabels"), 0, Qt::AlignRight);
    layout->addStretch(1);
    return page;
}
