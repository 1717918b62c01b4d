#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QWidget>

#include "FieldRow.h"
#include "Prompter.h"
#include "ServerLogin.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

namespace velkar {
struct GenerationRequest;
struct OutputFiles;
struct DataModuleResult;
class Session;
} // namespace velkar

class FieldGrid;
class FileNameEdit;
class DirectoryEdit;
class FormPreviewWindow;
class QTimer;

// The wizard window. Every control is a member named as the user-visible
// design names it (the Qt objectName is the same), and every handler keeps
// its event name. Handlers only move data: they read the controls, call a
// core function with plain values and write the result back. The Fields
// page's grid is a widget of its own (FieldGrid) that the window talks to
// through its rows. Controls the tests and tools reach directly are public.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // prompter: where questions and messages go (dialog boxes when null).
    // programDirectory: the folder of the default description file and of
    // the generated files.
    explicit TForm1(velkar::Prompter* prompter = nullptr, std::filesystem::path programDirectory = {},
                    QWidget* parent = nullptr);
    ~TForm1() override;

    // Working state of the wizard.
    bool FormGenerated = false;
    std::filesystem::path DescriptionFilePath;

    // --- Button bar
    QStackedWidget* Notebook1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnClose = nullptr;

    // --- Options page
    QLabel* Label7 = nullptr;
    QRadioButton* rbtnUseTable = nullptr;
    QRadioButton* rbtnUseQuery = nullptr;
    QRadioButton* rbtnUseFIBplus = nullptr;
    QRadioButton* rbtnUseIBXQuery = nullptr;
    QRadioButton* rbtnUseIBXdataset = nullptr;
    QRadioButton* rbtnLazarus = nullptr;
    QLabel* lblVersion = nullptr;

    // --- INIfile page
    FileNameEdit* edtINIfile = nullptr;
    QPushButton* btnCreateINIfile = nullptr;

    // --- Description page
    QListWidget* cbxAliasTables = nullptr;
    QLabel* lblAliasTablesError = nullptr; // why the table list is empty
    QListWidget* cbxINITableNames = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnAddAll = nullptr;
    QPushButton* btnAddNames = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnCreateTable = nullptr;
    QRadioButton* rbtnAlias = nullptr;
    QRadioButton* rbtnDirectory = nullptr;
    QComboBox* cbxDatabaseAliases = nullptr;
    DirectoryEdit* diredtDatabaseName = nullptr;
    QComboBox* cbxCodePage = nullptr; // directory mode: names of tables that declare no code page

    // --- Tables page
    QComboBox* cbxTableName = nullptr;
    QLabel* lblDetailName = nullptr;
    QComboBox* cbxDetailName = nullptr;
    QLabel* lblLookupName = nullptr;
    QComboBox* cbxLookupName = nullptr;
    QCheckBox* cbxLookupFields = nullptr;
    QLabel* lblLinkFields = nullptr;
    QLineEdit* edtLinkFields = nullptr; // "DETAIL=MASTER;..." of a master/detail form
    QRadioButton* rbtnSimpleForm = nullptr;
    QRadioButton* rbtnMasterForm = nullptr;
    QRadioButton* rbtnEditForm = nullptr;

    // --- Fields page
    QWidget* Panel2 = nullptr;
    QPushButton* btnAddField = nullptr;
    QPushButton* btnDelField = nullptr;

    // --- Labels page
    QLabel* ImgTopLabels = nullptr;
    QLabel* ImgLeftLabels = nullptr;
    QLabel* ImgGrigLabels = nullptr;
    QRadioButton* rbtnSideBySide = nullptr;
    QRadioButton* rbtnVert = nullptr;
    QRadioButton* rbtnInGrid = nullptr;

    // --- Finish page
    QLineEdit* edtFormName = nullptr;
    QLineEdit* edtTableName = nullptr;
    QLineEdit* edtDatasourceName = nullptr;
    QLabel* lblDetailName2 = nullptr;
    QLineEdit* edtDetailName = nullptr;
    QLabel* lblLookupName2 = nullptr;
    QLineEdit* edtLookupName = nullptr;
    QLineEdit* edtAliasName = nullptr;
    QLabel* lblModuleName = nullptr;
    QLineEdit* edtModuleName = nullptr;
    QRadioButton* rbtnFormOnly = nullptr;
    QRadioButton* rbtnDataModule = nullptr;
    QPushButton* btnCreateForm = nullptr;
    QLineEdit* edtOutputFolder = nullptr; // where Generate Form writes
    QLabel* lblWrittenFiles = nullptr;    // the files the last generation wrote
    QPushButton* btnOpenFolder = nullptr; // opens their folder

    // --- Handlers called from outside as well as by their controls
    void btnNextClick();
    void cbxDatabaseAliasesChange();

    // --- Preview of the form (Labels and Finish pages)
    QPushButton* btnPreviewLabels = nullptr;
    QPushButton* btnPreviewFinish = nullptr;
    FormPreviewWindow* frmPreview = nullptr; // made when first opened
    void btnPreviewClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter on a page presses Next where Next is enabled, on the Finish page
    // Generate Form; Escape closes the window (with its question).
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Controls and handlers only the window's own code reaches (tests find
    // the controls by their objectName).

    // --- Options page
    QGroupBox* gbxDatasetOptions = nullptr;
    QGroupBox* gbxTarget = nullptr;
    QRadioButton* rbtnDelphi = nullptr;

    // --- INIfile page
    QLabel* Label10 = nullptr;

    // --- Description page
    QLabel* Label12 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* btnReport = nullptr;
    QGroupBox* RadioGroup1 = nullptr;

    // --- Tables page
    QLabel* Label8 = nullptr;
    QLabel* Label11 = nullptr;
    QGroupBox* gbxFormOptions = nullptr;

    // --- Fields page
    QLabel* Label9 = nullptr;
    QLabel* imgChecked = nullptr;

    // --- Labels page
    QLabel* Label13 = nullptr;
    QGroupBox* gbxLabelPosition = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label17 = nullptr;

    // --- Finish page
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label18 = nullptr;
    QGroupBox* gbxGeneration = nullptr;
    QCheckBox* chkMainForm = nullptr;
    QLabel* lblOutputFolder = nullptr;
    QPushButton* btnBrowseOutput = nullptr;

    // --- Start-up and close
    void FormCreate();
    // The choices kept between runs (see RememberedChoicesFile).
    void RestoreChoices();
    void SaveChoices();
    // Shows why the remembered choices could not be read or kept, the first
    // time only.
    void SayOfChoicesOnce(const std::string& trouble);
    void btnCloseClick();

    // --- Page flow
    void btnPrevClick();

    // --- Option handlers
    void edtINIfileChange();
    void edtINIfileDblClick();
    void rbtnUseQueryClick();
    void rbtnMasterFormClick();
    void cbxLookupFieldsClick();
    void cbxDetailNameChange();
    void rbtnVertClick();
    void rbtnDataModuleClick();

    // --- Description page
    void diredtDatabaseNameChange();
    void rbtnAliasClick();
    void btnAddClick();
    void btnAddAllClick();
    void btnAddNamesClick();
    void btnNewClick();
    void btnCreateTableClick();
    void btnReportClick() {}

    // --- Generation
    void btnCreateFormClick();
    void btnOpenFolderClick();
    void btnBrowseOutputClick();
    // The output folder as the user chose it; throws GeneratorError when it
    // is empty or names no folder.
    std::filesystem::path OutputFolder() const;

    // --- Preview of the form (Labels and Finish pages)
    // Draws the preview again now, when it is open.
    void RefreshPreview();

    // Builders, one per page.
    QWidget* BuildOptionsPage();
    QWidget* BuildIniFilePage();
    QWidget* BuildDescriptionPage();
    QWidget* BuildTablesPage();
    QWidget* BuildFieldsPage();
    QWidget* BuildLabelsPage();
    QWidget* BuildFinishPage();
    QWidget* BuildButtonBar();
    QWidget* BuildWrittenFiles(QWidget* page);
    void BuildOutputFolder(QWidget* page, QGridLayout* names, int row);
    // Shows what a generation wrote, with its data module's files or what
    // became of a module that was there; nullptr hides the report.
    void ShowWrittenFiles(const velkar::OutputFiles* files, const velkar::DataModuleResult* module = nullptr);
    void ConnectHandlers();
    void ConnectGridHandlers();
    void ConnectDescriptionHandlers();
    void ConnectPreviewHandlers();
    QPushButton* MakePreviewButton(QWidget* page, const char* name);

    // Runs a handler; an exception is shown in the error box and the program goes on.
    void Guard(const std::function<void()>& handler);
    void LoadDescriptionList();
    void LoadFieldList();
    void SaveFieldList();
    // False when the save failed and the user chose to stay on the page.
    bool SaveFieldListOrGoOnWithout();
    void ShowPage(int index);
    // The control a page starts on when it is opened by keyboard.
    QWidget* PageFocus(int index) const;
    void LeavePage(int index, bool& stop);
    velkar::GenerationRequest ReadGenerationRequest() const;

    // Description page helpers.
    std::string DatabaseNameText() const;
    void ListTables(const QString& databaseName, bool quiet);
    void FillAliasBox();

    velkar::Prompter& prompter() { return *prompter_; }
    // The database engine, made when first used: its alias file lives in
    // the program's folder.
    velkar::Session& session();
    // aliases.ini in the data folder; throws DescriptionError without one.
    std::filesystem::path AliasFilePath() const;

    std::unique_ptr<velkar::Prompter> ownPrompter_;
    velkar::Prompter* prompter_ = nullptr;
    std::filesystem::path programDirectory_;
    std::unique_ptr<velkar::LoginProvider> loginBox_; // asks servers' passwords; declared before session_
    std::unique_ptr<velkar::Session> session_;
    bool creating_ = false;
    // The description file whose refusal was shown last: said once, not at each reading.
    std::string refusedDescriptionMessage_;
    bool choicesTroubleShown_ = false;
    // Why the user's data folder is missing (no HOME): said at start, and
    // again by whatever needs the folder.
    std::string noDataFolder_;
    QTimer* previewTimer_ = nullptr;
    FieldGrid* fieldGrid_ = nullptr; // the Fields page's grid
    // Where the field grid was loaded from, and what that load gave.
    struct GridSource {
        std::filesystem::path file;
        std::string table;
        bool editForm = false;
        bool operator==(const GridSource&) const = default;
    };
    GridSource gridSource_;
    velkar::FieldRows gridLoadedRows_;
    std::filesystem::path writtenFolder_; // of the files the last generation wrote
};
