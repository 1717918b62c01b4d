// The Finish page's report of a generation: the three files written, with
// their full paths, and a button that opens their folder in the desktop's
// file manager.
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "GenerateForm.h"
#include "GenerationNames.h"
#include "WizardWidgets.h"
#include "uVelkar.h"

QWidget* TForm1::BuildWrittenFiles(QWidget* page) {
    auto* box = Named(new QWidget(page), "WrittenFiles");
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(2);
    auto* heading = new QHBoxLayout;
    heading->addWidget(MakeLabel(box, "lblWrittenFilesTitle", "Files written:"), 1);
    btnOpenFolder =
        MakeButton(box, "btnOpenFolder", "Op&en Folder", "Open the folder of the generated files");
    heading->addWidget(btnOpenFolder);
    layout->addLayout(heading);
    lblWrittenFiles = MakeLabel(box, "lblWrittenFiles", QString());
    lblWrittenFiles->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Whole paths, one a line: a long one scrolls sideways instead of
    // widening the window or being cut.
    auto* scroll = Named(new QScrollArea(box), "WrittenFilesScroll");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(lblWrittenFiles);
    scroll->setFixedHeight(3 * lblWrittenFiles->fontMetrics().lineSpacing() +
                           scroll->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(scroll);
    connect(btnOpenFolder, &QPushButton::clicked, this, [this] { Guard([this] { btnOpenFolderClick(); }); });
    box->hide();
    return box;
}

void TForm1::ShowWrittenFiles(const velkar::OutputFiles* files, const velkar::DataModuleResult* module) {
    QWidget* box = findChild<QWidget*>("WrittenFiles");
    if (files == nullptr) {
        box->hide();
        writtenFolder_.clear();
        return;
    }
    QStringList lines;
    for (const auto* file : {&files->unit, &files->formText, &files->binaryForm})
        if (!file->empty()) // a Lazarus form has no binary form file
            lines << QString::fromStdString(file->string());
    if (module != nullptr && module->state == velkar::DataModuleState::Written)
        for (const auto* file : {&module->files.unit, &module->files.formText, &module->files.binaryForm})
            lines << QString::fromStdString(file->string());
    if (module != nullptr && !velkar::DataModuleReport(*module).empty())
        lines << QString::fromStdString(velkar::DataModuleReport(*module));
    lblWrittenFiles->setText(lines.join('\n'));
    // Every line shows: the module's files or its report make the list longer.
    auto* scroll = box->findChild<QScrollArea*>("WrittenFilesScroll");
    scroll->setFixedHeight(int(lines.size()) * lblWrittenFiles->fontMetrics().lineSpacing() +
                           scroll->horizontalScrollBar()->sizeHint().height());
    writtenFolder_ = files->unit.parent_path();
    box->show();
}

void TForm1::btnOpenFolderClick() {
    if (writtenFolder_.empty())
        return;
    QString folder = QString::fromStdString(writtenFolder_.string());
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        prompter().Message("Unable to open the folder " + folder.toStdString(), velkar::PromptIcon::Error);
}
