// The field grid as a widget: its table and in-place lists, the wiring of
// their signals, and the events of the grid that its widgets do not handle
// themselves (keys, focus, the painted corner).
#include "FieldGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CoreText.h"
#include "FieldGridDelegate.h"
#include "Pictures.h"
#include "Prompter.h"
#include "WizardWidgets.h"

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
QComboBox* MakeInPlaceList(QWidget* parent, const char* name, const char* const (&items)[N]) {
    auto* list = Named(new QComboBox(parent), name);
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

FieldGrid::FieldGrid(velkar::Prompter& prompter, QWidget* parent) : QWidget(parent), prompter_(prompter) {
    setObjectName("FieldGrid");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildGrid();
    layout->addWidget(grid_);
    editList_ = MakeInPlaceList(this, "cbxEditName", kEditNames);
    typeList_ = MakeInPlaceList(this, "cbxFieldType", kFieldTypes);
    ConnectHandlers();
}

FieldGrid::~FieldGrid() {
    // The children go after this part of the grid: what they signal while
    // they are destroyed must not reach its handlers.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void FieldGrid::BuildGrid() {
    grid_ = Named(new QTableWidget(1, velkar::FieldColumnCount, this), "StringGrid1");
    grid_->setFont(ControlFont());
    for (int c = 0; c < velkar::FieldColumnCount; ++c)
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    // Column 0 is shown as the fixed row header (so it never scrolls);
    // column 7, the kind letter, is stored but never shown.
    grid_->setColumnHidden(velkar::colNumber, true);
    grid_->setColumnHidden(velkar::colLook, true);
    QHeaderView* rows = grid_->verticalHeader();
    rows->setFixedWidth(kColumnWidths[0]);
    rows->setMinimumSectionSize(kRowHeight);
    rows->setDefaultSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setSectionsMovable(true); // a row moves by dragging its fixed cell
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setMinimumSectionSize(8);
    for (int c = velkar::colName; c <= velkar::colSize; ++c)
        grid_->setColumnWidth(c, kColumnWidths[c]);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    grid_->setShowGrid(true);
    grid_->setItemDelegate(new FieldGridDelegate(
        CheckMarkPicture(),
        [this](const std::string& text) { prompter_.Message(text, velkar::PromptIcon::Error); }, grid_));
    // The corner above the row header carries the title of column 0.
    if (auto* corner = grid_->findChild<QAbstractButton*>())
        corner->installEventFilter(this);
}

void FieldGrid::ConnectHandlers() {
    grid_->installEventFilter(this);
    editList_->installEventFilter(this);
    editList_->lineEdit()->installEventFilter(this);
    typeList_->installEventFilter(this);
    connect(grid_, &QTableWidget::doubleClicked, this, [this] { Guard([this] { CellDoubleClicked(); }); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] {
        typeListTyping_ = false;
        ShowInPlaceListForCurrentCell();
    });
    auto scrolled = [this] { Guard([this] { TopLeftChanged(); }); };
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (editList_->isVisible() || typeList_->isVisible())
            ShowInPlaceListForCurrentCell();
    });
    connect(grid_->verticalHeader(), &QHeaderView::sectionMoved, this, &FieldGrid::RowDragged);
    connect(typeList_->lineEdit(), &QLineEdit::textEdited, this, [this] {
        Guard([this] { CommitTypeList(); });
        typeListTyping_ = true;
    });
    connect(typeList_, &QComboBox::activated, this, [this] { Guard([this] { CommitTypeList(); }); });

    QAbstractItemModel* model = grid_->model();
    connect(model, &QAbstractItemModel::dataChanged, this, &FieldGrid::rowsChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &FieldGrid::rowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &FieldGrid::rowsChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &FieldGrid::rowsChanged);
    connect(model, &QAbstractItemModel::modelReset, this, &FieldGrid::rowsChanged);
}

void FieldGrid::ShowColumnTitles() {
    for (int c = 0; c < velkar::FieldColumnCount; ++c)
        grid_->horizontalHeaderItem(c)->setText(FromCore(velkar::FieldColumnTitles[c]));
}

QWidget* FieldGrid::StartingControl() const {
    return grid_;
}

void FieldGrid::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        prompter_.Message(e.what(), velkar::PromptIcon::Error);
    }
}

bool FieldGrid::PaintCorner(QObject* watched) {
    // The title of the hidden column 0 is painted into the grid's corner.
    auto* corner = static_cast<QAbstractButton*>(watched);
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.text = grid_->horizontalHeaderItem(velkar::colNumber)->text();
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    QStylePainter painter(corner);
    painter.drawControl(QStyle::CE_Header, option);
    return true;
}

bool FieldGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->parent() == grid_ &&
        qobject_cast<QAbstractButton*>(watched))
        return PaintCorner(watched);
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int column = grid_->currentColumn();
        if (GridKeyboardCommand(key))
            return true;
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            QChar ch = key->text().at(0);
            Guard([this, ch] { GridKeyPress(ch); });
            // The list has taken the character: the grid's own editor must
            // not take it a second time.
            return column == velkar::colEdit || column == velkar::colType;
        }
        return false;
    }
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        // Characters go on into the Type list only while the focus comes
        // back from that list's own commit.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::OtherFocusReason)
            typeListTyping_ = false;
        ShowInPlaceListForCurrentCell();
        return false;
    }
    // An editable combo box keeps the focus itself and hands keys to its
    // edit field: keys and focus are watched on the box, clicks on the field.
    if (watched == editList_->lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        Guard([this] { CellDoubleClicked(); });
        return true;
    }
    if (watched == editList_ || watched == typeList_) {
        bool editList = watched == editList_;
        if (event->type() == QEvent::KeyPress &&
            InPlaceListKeyboardCommand(static_cast<QComboBox*>(watched), static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::KeyPress && editList) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                Guard([&] { EditListKeyPress(key->key() == Qt::Key_Tab ? QChar(9) : QChar(13)); });
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Opening the drop-down or switching windows is not leaving the
            // list; nor is the focus moving into the list's own drop-down.
            QWidget* now = QApplication::focusWidget();
            bool intoDropDown = now && now->window() == static_cast<QComboBox*>(watched)->view()->window();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !intoDropDown)
                Guard([this, editList] { editList ? CommitEditList() : TypeListExit(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}
