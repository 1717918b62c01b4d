// The Fields page: the buttons above the field grid, and the grid.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "FieldGrid.h"
#include "Pictures.h"
#include "WizardWidgets.h"
#include "uVelkar.h"

// Builds a bar holding a heading and two stacked buttons, with the field grid below it taking the
// rest of the height. ConnectGridHandlers ties the buttons to the grid, so it must run after
// BuildFieldsPage has set the button pointers. The page is made without a parent, so whoever
// receives it has to give it one.
QWidget* TForm1::BuildFieldsPage() {
    auto* page = Named(new QWidget, "Fields");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel2 = Named(new QWidget(page), "Panel2");
    Panel2->setMinimumHeight(64);
    auto* bar = new QHBoxLayout(Panel2);
    Label9 = MakeHeading(Panel2, "Label9", "Select Components for Table Fields Viewing/Editing");
    bar->addWidget(Label9, 1);
    auto* buttons = new QVBoxLayout;
    btnAddField = MakeButton(Panel2, "btnAddField", "&Add Field", "Add New Field to INI file");
    btnDelField = MakeButton(Panel2, "btnDelField", "&Delete Field", "Delete Field from INI file");
    buttons->addWidget(btnAddField);
    buttons->addWidget(btnDelField);
    bar->addLayout(buttons);
    imgChecked = Named(new QLabel(Panel2), "imgChecked");
    imgChecked->setPixmap(CheckMarkPicture());
    imgChecked->setFixedSize(16, 16);
    // The picture is in no layout and stays hidden, so it takes no room in the bar.
    imgChecked->hide();
    layout->addWidget(Panel2);

    fieldGrid_ = new FieldGrid(prompter(), page);
    layout->addWidget(fieldGrid_, 1);
    return page;
}

void TForm1::ConnectGridHandlers() {
    connect(btnAddField, &QPushButton::clicked, this, [this] { Guard([this] { fieldGrid_->AddRow(); }); });
    connect(btnDelField, &QPushButton::clicked, this,
            [this] { Guard([this] { fieldGrid_->DeleteCurrentRow(); }); });
}
