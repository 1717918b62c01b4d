// The Fields page: the field grid, its two in-place lists and the buttons above it.
#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FieldGridDelegate.h"
#include "FieldRow.h"
#include "Pictures.h"
#include "WizardWidgets.h"
#include "uVelkar.h"

namespace {

// Widths of the displayed columns 0 to 6; column 0 is the grid's row header.
constexpr int kColumnWidths[] = {26, 79, 108, 95, 23, 64, 29};
constexpr int kRowHeight = 22;

const char* const kEditNames[] = {"TDBComboBox",    "TDBDateEdit", "TDBEdit",          "TDBImage",
                                  "TDBLookupCombo", "TDBMemo",     "TRxDBLookupCombo", "TEdit"};
const char* const kFieldTypes[] = {
    "ftBCD",     "ftBoolean", "ftBytes",    "ftCurrency", "ftDate", "ftDateTime", "ftFloat",    "ftGraphic",
    "ftInteger", "ftMemo",    "ftSmallint", "ftString",   "ftTime", "ftUnknown",  "ftVarBytes", "ftWord"};

template <std::size_t N>
QComboBox* MakeInPlaceList(QWidget* page, const char* name, const char* const (&items)[N]) {
    auto* list = Named(new QComboBox(page), name);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // Exactly what is typed reaches the cell: no completion behind the user's back.
    list->setCompleter(nullptr);
    list->setFont(ControlFont());
    for (const char* item : items)
        list->addItem(item);
    list->setFixedHeight(kRowHeight);
    // The drop-down shows every item whole, however narrow its column is.
    QAbstractItemView* view = list->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() +
                          view->verticalScrollBar()->sizeHint().width());
    list->hide();
    return list;
}

} // namespace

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
    imgChecked->hide();
    layout->addWidget(Panel2);

    BuildFieldGrid(page);
    layout->addWidget(StringGrid1, 1);
    cbxEditName = MakeInPlaceList(page, "cbxEditName", kEditNames);
    cbxFieldType = MakeInPlaceList(page, "cbxFieldType", kFieldTypes);
    return page;
}

void TForm1::BuildFieldGrid(QWidget* page) {
    StringGrid1 = Named(new QTableWidget(1, velkar::FieldColumnCount, page), "StringGrid1");
    StringGrid1->setFont(ControlFont());
    for (int c = 0; c < velkar::FieldColumnCount; ++c)
        StringGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    // Column 0 is shown as the fixed row header (so it never scrolls);
    // column 7, the kind letter, is stored but never shown.
    StringGrid1->setColumnHidden(velkar::colNumber, true);
    StringGrid1->setColumnHidden(velkar::colLook, true);
    QHeaderView* rows = StringGrid1->verticalHeader();
    rows->setFixedWidth(kColumnWidths[0]);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setSectionsMovable(true); // a row moves by dragging its fixed cell
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->horizontalHeader()->setMinimumSectionSize(8);
    for (int c = velkar::colName; c <= velkar::colSize; ++c)
        StringGrid1->setColumnWidth(c, kColumnWidths[c]);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    StringGrid1->setShowGrid(true);
    StringGrid1->setItemDelegate(new FieldGridDelegate(
        CheckMarkPicture(),
        [this](const std::string& text) { prompter().Message(text, velkar::PromptIcon::Error); },
        StringGrid1));
    // The corner above the row header carries the title of column 0.
    if (auto* corner = StringGrid1->findChild<QAbstractButton*>())
        corner->installEventFilter(this);
}
