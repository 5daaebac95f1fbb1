// The main window's file commands: New, Open, Save As, Save and Exit, the open flow that
// restores a document from a GSD file, the save flow, and the current file name in the caption.
// The reader, the writer, the file-name rule and the messages all live in the core; paths stay
// the file system's bytes (FileNameToBytes / FileNameFromBytes, shown through ShownFileName);
// shown texts, file content and the file-name rule (which counts bytes of the code page) go
// through the run's code page.
#include "app/frmMain_Src.h"

#include "catalogue/FunctionList.h"
#include "gsd/Compose.h"
#include "gsd/FileName.h"
#include "gsd/Reader.h"
#include "gsd/SaveMessages.h"
#include "gsd/Writer.h"
#include "mru/menu/zpk_MRUMenu.h"
#include "platform/FileNames.h"
#include "text/AtomicFile.h"

#include <QLineEdit>

#include <string>

namespace {

// Paths are split on '/', which UTF-8 never uses inside another character.
const quorvel::CodePage& PathCodePage() {
    static const quorvel::CodePage utf8 = quorvel::CodePage::FromName("UTF-8");
    return utf8;
}

std::string FileSystemName(const QString& path) { return FileNameToStdString(path); }

}  // namespace

// --- Commands ---

void TfrmMain::mnuFileNewClick() { ResetDocument(); }

void TfrmMain::mnuFileOpenClick() {
    const QString path = platform.GetOpenFileName(this, DialogFilters);
    if (!path.isEmpty()) {
        OpenGSDFile(path);
    }
}

void TfrmMain::mnuFileSaveClick() {
    const QString path = platform.GetSaveFileName(this, DialogFilters);
    if (!path.isEmpty()) {
        SaveGSDFile(path);
    }
}

void TfrmMain::mnuFileOverWriteClick() {
    if (CurrentFileName.isEmpty()) {
        mnuFileSave->trigger();  // as a click on Save As
        return;
    }
    SaveGSDFile(CurrentFileName);
}

void TfrmMain::mnuFileExitClick() { close(); }

// --- Open ---

bool TfrmMain::OpenGSDFile(const QString& path) {
    BringToFront();
    const quorvel::GsdReadResult read =
        quorvel::ReadGSDFile(FileSystemName(path), Catalogue, Language_);
    if (read.Status == quorvel::GsdReadResult::Status::CannotOpen) {
        BringToFront();
        platform.MessageBox(this, ToQt(quorvel::CannotOpenFileMessage(Language_)), ShownFileName(path),
                            Platform::Icon::Error, Platform::Buttons::Ok);
        return false;
    }
    if (read.Status != quorvel::GsdReadResult::Status::Ok) {
        platform.MessageBox(this, ToQt(quorvel::NotWrittenByThisEditorMessage(read.Reason, Language_)),
                            ShownFileName(path), Platform::Icon::Error, Platform::Buttons::Ok);
        return false;
    }

    // Restore in the order of the open flow: selections, settings, lists, the fields' texts (their
    // change handlers run), the description (its handler removes quotes; the typing limit is for
    // typing only), then the counts.
    const quorvel::GsdDocument& document = read.Document;
    InputParams = document.InputParams;
    OutputParams = document.OutputParams;
    ConnectedControllers = document.ConnectedControllers;
    NumberOfDemandData = document.NumberOfDemandData;
    ShowFunctions(listInputParams, InputParams);
    ShowFunctions(listOutputParams, OutputParams);
    txtConnectedControllers->setText(QString::number(ConnectedControllers));
    txtNumberOfDemandData->setText(QString::number(NumberOfDemandData));
    txtDescription->setText(ToQt(document.Description));
    UpdateByteCounts();

    RememberFile(path);
    return true;
}

// --- Save ---

bool TfrmMain::SaveGSDFile(const QString& path) {
    if (quorvel::IsLongFileName(FromQt(path), Language_.Page)) {
        // The path is put into the question as the user sees it, whatever the code page holds.
        const QString marker = QStringLiteral("\x01");
        const QString question =
            ToQt(quorvel::LongFileNameQuestion(FromQt(marker), Language_)).replace(marker, ShownFileName(path));
        const QString title = QString::fromUtf8(quorvel::ApplicationTitle);
        if (platform.MessageBox(this, question, title, Platform::Icon::Information,
                                Platform::Buttons::YesNo) != Platform::Answer::Yes) {
            platform.MessageBox(this, ToQt(quorvel::NotSavedNotice(Language_)), title,
                                Platform::Icon::Warning, Platform::Buttons::Ok);
            return false;
        }
    }

    quorvel::GsdDocument document;
    document.InputParams = InputParams;
    document.OutputParams = OutputParams;
    document.NumberOfDemandData = NumberOfDemandData;
    document.ConnectedControllers = ConnectedControllers;
    const bool emptyDescription = txtDescription->text().isEmpty();
    document.Description =
        emptyDescription ? std::string(quorvel::DefaultDescription) : FromQt(txtDescription->text());

    // The old file stays whole until the new content is complete on disk; a failure is told,
    // never passed off as a save.
    std::string error;
    if (!quorvel::WriteFileAtomically(FileSystemName(path), quorvel::GSDContent(document), error)) {
        platform.MessageBox(this, ToQt(quorvel::CannotSaveFileMessage(Language_)), ShownFileName(path),
                            Platform::Icon::Error, Platform::Buttons::Ok);
        return false;
    }
    if (emptyDescription) {
        txtDescription->setText(QString::fromUtf8(quorvel::DefaultDescription));
    }
    RememberFile(path);
    return true;
}

// After a successful open or save: the caption names the file, and it goes to the top of the
// recent files (a failure to store them propagates, the file itself being done by then).
void TfrmMain::RememberFile(const QString& path) {
    SetCurrentFile(path);
    if (MRUMenuIni) {
        // One merged write under the lock; a second write from memory would drop what another
        // copy stored in between.
        if (!MRUMenuIni->AddMRUList(path)) {
            platform.MessageBox(this, ToQt(quorvel::MRUInUseMessage(Language_)),
                                ShownFileName(MRUMenuIni->IniFileName()), Platform::Icon::Warning,
                                Platform::Buttons::Ok);
        }
    }
}

void TfrmMain::SetCurrentFile(const QString& path) {
    CurrentFileName = path;
    const std::string name = ShownFileName(path).toStdString();
    const QString fileName =
        QString::fromStdString(std::string(quorvel::FileNameWithoutFolder(name, PathCodePage())));
    setWindowTitle(BareWindowTitle() + " - " + fileName);
    setAccessibleName(windowTitle());
}
