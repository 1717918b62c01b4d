// The wizard window: construction, the button bar, the error boundary and
// the wiring of every handler to its control.
#include "uVelkar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "DescriptionError.h"
#include "DirectoryEdit.h"
#include "FileNameEdit.h"
#include "ProgramDirectory.h"
#include "Session.h"
#include "WidgetPrompter.h"
#include "WizardWidgets.h"

// Builds the wizard window in a fixed order: the prompter and data folder first, then the pages
// and the button bar, then the signal connections, and FormCreate last. The order matters because
// ConnectHandlers uses controls the builders have created, and a control changed after it runs its
// handler. A user action travels from the control's signal through Bind or a local lambda to
// Guard, which runs the handler and turns an exception into a message box.
TForm1::TForm1(velkar::Prompter* prompter, std::filesystem::path programDirectory, QWidget* parent)
    : QWidget(parent), programDirectory_(std::move(programDirectory)) {
    setObjectName("Form1");
    setWindowTitle("Enhanced Velkar");
    // The window owns the prompter it makes here, while one passed in stays the caller's and must
    // outlive the window. prompter() dereferences prompter_ unchecked, so it is set before any
    // code that might report something.
    if (prompter == nullptr) {
        ownPrompter_ = std::make_unique<WidgetPrompter>(this);
        prompter = ownPrompter_.get();
    }
    prompter_ = prompter;
    // After a failure the path stays empty; AliasFilePath tests for that and throws the text kept
    // in noDataFolder_.
    if (programDirectory_.empty()) {
        try {
            programDirectory_ = velkar::DataDirectory();
        } catch (const velkar::DescriptionError& e) {
            // No HOME: FormCreate says so, and the window opens with no
            // description file and no folder rather than in a shared one.
            noDataFolder_ = e.what();
        }
    }
    setFont(WindowFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Notebook1 = Named(new QStackedWidget(this), "Notebook1");
    // A braced list is evaluated left to right, so the pages get indexes 0 (options) to 6
    // (finish). A page inserted in between shifts the index of those after it.
    for (QWidget* page : {BuildOptionsPage(), BuildIniFilePage(), BuildDescriptionPage(), BuildTablesPage(),
                          BuildFieldsPage(), BuildLabelsPage(), BuildFinishPage()})
        Notebook1->addWidget(page);
    layout->addWidget(Notebook1, 1);
    layout->addWidget(BuildButtonBar());

    move(202, 91);
    resize(506, 333);
    ConnectHandlers();
    FormCreate();
}

// Defined here because the header only forward-declares Session, and unique_ptr needs the complete
// type to delete it.
TForm1::~TForm1() = default;

QWidget* TForm1::BuildButtonBar() {
    Panel1 = Named(new QWidget(this), "Panel1");
    Panel1->setMinimumHeight(32);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(6, 2, 6, 4);
    bar->addStretch(1);
    btnPrev = MakeButton(Panel1, "btnPrev", "< &Back");
    btnPrev->setEnabled(false);
    btnNext = MakeButton(Panel1, "btnNext", "&Next >");
    btnClose = MakeButton(Panel1, "btnClose", "&Close");
    bar->addWidget(btnPrev);
    bar->addWidget(btnNext);
    bar->addSpacing(8);
    bar->addWidget(btnClose);
    // Tab goes from Next to Back to Close, although Back stands to the left of Next.
    QWidget::setTabOrder(btnNext, btnPrev);
    QWidget::setTabOrder(btnPrev, btnClose);
    return Panel1;
}

// What a handler changed before it threw stays changed. Exceptions not derived from std::exception
// pass through.
void TForm1::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        prompter().Message(e.what(), velkar::PromptIcon::Error);
    }
}

namespace {

// Connects a click-like signal to a handler that runs inside the error boundary.
template <typename Sender, typename Signal>
void Bind(TForm1* form, Sender* sender, Signal signal, void (TForm1::*handler)(),
          const std::function<void(const std::function<void()>&)>& guard) {
    // The lambda takes no parameters, so Qt drops the signal's arguments, such as the bool of
    // clicked. With form as the context object, the connection ends when the window is destroyed.
    QObject::connect(sender, signal, form,
                     [form, handler, guard] { guard([form, handler] { (form->*handler)(); }); });
}

} // namespace

void TForm1::ConnectHandlers() {
    auto guard = [this](const std::function<void()>& f) { Guard(f); };
    Bind(this, btnNext, &QPushButton::clicked, &TForm1::btnNextClick, guard);
    Bind(this, btnPrev, &QPushButton::clicked, &TForm1::btnPrevClick, guard);
    Bind(this, btnClose, &QPushButton::clicked, &TForm1::btnCloseClick, guard);

    Bind(this, edtINIfile, &QLineEdit::textChanged, &TForm1::edtINIfileChange, guard);
    Bind(this, edtINIfile, &FileNameEdit::doubleClicked, &TForm1::edtINIfileDblClick, guard);
    Bind(this, btnCreateINIfile, &QPushButton::clicked, &TForm1::edtINIfileDblClick, guard);

    // Radio buttons run their handler when they become checked.
    auto onChecked = [this](QRadioButton* radio, void (TForm1::*handler)()) {
        // A switch within a group emits toggled twice, off for the old button and on for the new;
        // the test on the flag makes that one handler call. Unlike clicked, toggled also fires on
        // setChecked, so choices restored by code run the handler too.
        connect(radio, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                Guard([this, handler] { (this->*handler)(); });
        });
    };
    for (QRadioButton* r : {rbtnUseTable, rbtnUseQuery, rbtnUseFIBplus, rbtnUseIBXQuery, rbtnUseIBXdataset})
        onChecked(r, &TForm1::rbtnUseQueryClick);
    for (QRadioButton* r : {rbtnSimpleForm, rbtnMasterForm, rbtnEditForm})
        onChecked(r, &TForm1::rbtnMasterFormClick);
    for (QRadioButton* r : {rbtnSideBySide, rbtnVert, rbtnInGrid})
        onChecked(r, &TForm1::rbtnVertClick);
    for (QRadioButton* r : {rbtnFormOnly, rbtnDataModule})
        onChecked(r, &TForm1::rbtnDataModuleClick);
    // Both buttons share a handler that reads rbtnAlias: choosing rbtnDirectory finds it
    // unchecked, enables the directory controls and lists that folder.
    for (QRadioButton* r : {rbtnAlias, rbtnDirectory})
        onChecked(r, &TForm1::rbtnAliasClick);
    Bind(this, cbxLookupFields, &QCheckBox::toggled, &TForm1::cbxLookupFieldsClick, guard);
    // The proposed link depends on both tables.
    Bind(this, cbxDetailName, &QComboBox::currentTextChanged, &TForm1::cbxDetailNameChange, guard);
    Bind(this, cbxTableName, &QComboBox::currentTextChanged, &TForm1::cbxDetailNameChange, guard);

    Bind(this, btnCreateForm, &QPushButton::clicked, &TForm1::btnCreateFormClick, guard);
    ConnectGridHandlers();
    ConnectDescriptionHandlers();
    ConnectPreviewHandlers();
}

void TForm1::ConnectDescriptionHandlers() {
    auto guard = [this](const std::function<void()>& f) { Guard(f); };
    // The table list follows every change of the alias or directory text; its
    // own handlers report engine errors in place (see ListTables).
    connect(cbxDatabaseAliases, &QComboBox::currentTextChanged, this, [this] { cbxDatabaseAliasesChange(); });
    // Runs at each keystroke and without Guard: ListTables, called with quiet set, catches the
    // exception and shows its text under the list.
    connect(diredtDatabaseName, &QLineEdit::textChanged, this, [this] { diredtDatabaseNameChange(); });
    // These handlers may throw, for example from session() when there is no data folder, so they
    // go through Guard and the reason appears in a box.
    Bind(this, btnAdd, &QPushButton::clicked, &TForm1::btnAddClick, guard);
    Bind(this, btnAddAll, &QPushButton::clicked, &TForm1::btnAddAllClick, guard);
    Bind(this, btnAddNames, &QPushButton::clicked, &TForm1::btnAddNamesClick, guard);
    Bind(this, btnNew, &QPushButton::clicked, &TForm1::btnNewClick, guard);
    Bind(this, btnCreateTable, &QPushButton::clicked, &TForm1::btnCreateTableClick, guard);
    Bind(this, btnReport, &QPushButton::clicked, &TForm1::btnReportClick, guard);
}
