// The main window's file commands: New, Open, Save As, Save and Exit, the open flow that
// restores a document from a GSD file, the save flow, and the current file name in the caption.
// The reader, the writer, the file-name rule and the messages all live in the core; paths stay
// the file system's bytes (FileNameToBytes / FileNameFromBytes, shown through ShownFileName);
// shown texts, file content and the file-name rule (which counts bytes of the code page) go
// through the run's code page.
#include "app/frmMain_Src.h"

#include "app/DescriptionWarning.h"
#include "app/ProgramPlaces.h"
#include "app/Utf8.h"
#include "catalogue/FunctionList.h"
#include "gsd/Compose.h"
#include "gsd/FileName.h"
#include "gsd/Reader.h"
#include "gsd/SaveMessages.h"
#include "gsd/Writer.h"
#include "mru/IniFile.h"
#include "mru/menu/zpk_MRUMenu.h"
#include "platform/FileNames.h"
#include "text/AtomicFile.h"
#include "text/Paths.h"
#include "text/SharedTexts.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QUndoStack>

#include <string>
#include <vector>

namespace {

// Paths are split on '/', which UTF-8 never uses inside another character.
const quorvel::CodePage& PathCodePage()
{
    static const quorvel::CodePage utf8 = quorvel::CodePage::FromName("UTF-8");
    return utf8;
}

std::string FileSystemName(const QString& path) { return FileNameToStdString(path); }

}  // namespace

// --- Commands ---

void TfrmMain::mnuFileNewClick()
{
    if (MaySaveChanges()) {
        ResetDocument();
    }
}

void TfrmMain::mnuFileOpenClick()
{
    if (!MaySaveChanges()) {
        return;
    }
    const QString path = platform_.GetOpenFileName(this, dialogFilters_, DialogFolder());
    if (!path.isEmpty()) {
        RememberDialogFolder(path);
        OpenGSDFile(path);
        StoreDialogFolder();
    }
}

void TfrmMain::mnuFileSaveClick() { SaveDocumentAs(); }

void TfrmMain::mnuFileOverWriteClick() { SaveDocument(); }

bool TfrmMain::SaveDocumentAs()
{
    // A document that cannot be saved is told so before a name is asked for.
    if (!MaySave()) {
        return false;
    }
    const QString path = platform_.GetSaveFileName(this, dialogFilters_, DialogFolder());
    if (path.isEmpty()) {
        return false;
    }
    RememberDialogFolder(path);
    const bool saved = SaveGSDFile(path);
    StoreDialogFolder();
    return saved;
}

QString TfrmMain::DialogFolder() const
{
    if (!CurrentFileName.isEmpty()) {
        const QString folder = QFileInfo(CurrentFileName).absolutePath();
        if (QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    quorvel::IniFile ini;
    std::string error;
    if (ini.Load(FileSystemName(IniPathFor(programFolder_)), error)) {
        const QString last =
            FileNameFromBytes(ini.Read(quorvel::SettingsSection, quorvel::LastFolderKey, ""));
        if (!last.isEmpty() && QFileInfo(last).isDir()) {
            return last;
        }
    }
    return {};
}

void TfrmMain::RememberDialogFolder(const QString& path)
{
    dialogFolder_ = FileSystemName(QFileInfo(path).absolutePath());
}

void TfrmMain::StoreDialogFolder()
{
    if (dialogFolder_.empty()) {
        return;
    }
    // A convenience only: a folder that cannot be kept costs the next dialog its start, nothing
    // more, so a failure is not reported.
    std::string error;
    quorvel::StoreIniValue(FileSystemName(IniPathFor(programFolder_)), quorvel::SettingsSection,
                           quorvel::LastFolderKey, dialogFolder_, error);
    dialogFolder_.clear();
}

bool TfrmMain::SaveDocument()
{
    if (CurrentFileName.isEmpty()) {
        return SaveDocumentAs();
    }
    return SaveGSDFile(CurrentFileName);
}

QString TfrmMain::AbsoluteFile(const QString& path) const
{
    return FileNameFromBytes(
        quorvel::AbsolutePath(FileSystemName(path), FileSystemName(startFolder_)));
}

void TfrmMain::mnuFileExitClick() { close(); }

// --- Open ---

bool TfrmMain::OpenGSDFile(const QString& given)
{
    // The caption, the recent files and a later save name the same file wherever the program
    // was started.
    const QString path = AbsoluteFile(given);
    BringToFront();
    const quorvel::GsdReadResult read =
        quorvel::ReadGSDFile(FileSystemName(path), Catalogue, language_);
    if (read.Status == quorvel::GsdReadResult::Status::CannotOpen) {
        BringToFront();
        platform_.MessageBox(this, ToQt(quorvel::CannotOpenFileMessage(language_)),
                             ShownFileName(path), Platform::Icon::Error, Platform::Buttons::Ok);
        return false;
    }
    if (read.Status == quorvel::GsdReadResult::Status::OutOfMemory) {
        // Nothing is wrong with the file as such: the core's reason stands alone.
        BringToFront();
        platform_.MessageBox(this, ToQt(read.Reason), ShownFileName(path), Platform::Icon::Error,
                             Platform::Buttons::Ok);
        return false;
    }
    if (read.Status != quorvel::GsdReadResult::Status::Ok) {
        platform_.MessageBox(this,
                             ToQt(quorvel::NotWrittenByThisEditorMessage(read.Reason, language_)),
                             ShownFileName(path), Platform::Icon::Error, Platform::Buttons::Ok);
        return false;
    }

    RestoreDocument(read.Document, ToQt(read.Document.Description));
    StartHistory();
    RememberFile(path);
    return true;
}

void TfrmMain::RestoreDocument(const quorvel::GsdDocument& document, const QString& description)
{
    // In the order of the open flow: selections, settings, lists, the fields' texts (their
    // change handlers run), the description (its handler removes quotes; the typing limit is for
    // typing only), then the counts. None of it is a step of the user.
    const ProgramChange guard{settingByProgram_};
    InputParams = document.InputParams;
    OutputParams = document.OutputParams;
    ConnectedControllers = document.ConnectedControllers;
    NumberOfDemandData = document.NumberOfDemandData;
    ShowFunctions(listInputParams, InputParams);
    ShowFunctions(listOutputParams, OutputParams);
    txtConnectedControllers->setText(QString::number(ConnectedControllers));
    txtNumberOfDemandData->setText(QString::number(NumberOfDemandData));
    txtDescription->setText(description);
    UpdateByteCounts();
}

// --- Save ---

quorvel::GsdDocument TfrmMain::DocumentForSave() const
{
    quorvel::GsdDocument document = DocumentWithoutDescription();
    const QString description = txtDescription->text();
    document.Description =
        description.isEmpty() ? std::string(quorvel::DefaultDescription) : FromQt(description);
    return document;
}

bool TfrmMain::MaySave()
{
    std::string reason;
    if (quorvel::ValidateDocumentForSave(DocumentForSave(), reason, language_)) {
        return true;
    }
    platform_.MessageBox(this, ToQt(reason), U8(quorvel::ApplicationTitle), Platform::Icon::Error,
                         Platform::Buttons::Ok);
    return false;
}

bool TfrmMain::SaveGSDFile(const QString& given)
{
    // Only what the editor opens again as the same document is written; nothing else changes.
    if (!MaySave()) {
        return false;
    }
    const QString path = AbsoluteFile(given);
    if (quorvel::IsLongFileName(FromQt(path), language_.Page)) {
        // The path is put into the question as the user sees it, whatever the code page holds.
        const QString marker = QStringLiteral("\x01");
        const QString question = ToQt(quorvel::LongFileNameQuestion(FromQt(marker), language_))
                                     .replace(marker, ShownFileName(path));
        const QString title = QString::fromUtf8(quorvel::ApplicationTitle);
        if (platform_.MessageBox(this, question, title, Platform::Icon::Information,
                                 Platform::Buttons::YesNo) != Platform::Answer::Yes) {
            platform_.MessageBox(this, ToQt(quorvel::NotSavedNotice(language_)), title,
                                 Platform::Icon::Warning, Platform::Buttons::Ok);
            return false;
        }
    }

    const quorvel::GsdDocument document = DocumentForSave();
    const bool emptyDescription = txtDescription->text().isEmpty();

    // The old file stays whole until the new content is complete on disk; a failure is told,
    // never passed off as a save.
    std::string error;
    if (!quorvel::WriteFileAtomically(FileSystemName(path), quorvel::GSDContent(document), error)) {
        platform_.MessageBox(this, ToQt(quorvel::CannotSaveFileMessage(language_)),
                             ShownFileName(path), Platform::Icon::Error, Platform::Buttons::Ok);
        return false;
    }
    if (emptyDescription) {
        // Saving's own fill, no step: the saved state holds it.
        {
            const ProgramChange guard{settingByProgram_};
            txtDescription->setText(QString::fromUtf8(quorvel::DefaultDescription));
        }
        recorded_ = HistoryState();
    }
    history_->setClean();
    RememberFile(path);
    descriptionWarning_->TellAfterSave(platform_, this);
    return true;
}

// After a successful open or save: the caption names the file, and it goes to the top of the
// recent files (a failure to store them propagates, the file itself being done by then).
void TfrmMain::RememberFile(const QString& path)
{
    SetCurrentFile(path);
    if (MRUMenuIni) {
        // One merged write under the lock, which keeps a dialog's folder too; a second write
        // from memory would drop what another copy stored in between.
        std::vector<quorvel::IniSetting> alsoStore;
        if (!dialogFolder_.empty()) {
            alsoStore.push_back({quorvel::SettingsSection, quorvel::LastFolderKey, dialogFolder_});
        }
        dialogFolder_.clear();  // stored now, or the ini file is in use or cannot be written
        if (!MRUMenuIni->AddMRUList(path, alsoStore)) {
            platform_.MessageBox(this, ToQt(quorvel::MRUInUseMessage(language_)),
                                 ShownFileName(MRUMenuIni->IniFileName()), Platform::Icon::Warning,
                                 Platform::Buttons::Ok);
        }
    }
}

void TfrmMain::SetCurrentFile(const QString& path)
{
    CurrentFileName = path;
    const std::string name = ShownFileName(path).toStdString();
    const QString fileName =
        QString::fromStdString(std::string(quorvel::FileNameWithoutFolder(name, PathCodePage())));
    SetCaption(BareWindowTitle() + " - " + fileName);
}
