// The main window's file commands: New, Open, Save As, Save and Exit, the open flow that
// restores a document from a GSD file, the save flow, and the current file name in the caption.
// The reader, the writer, the file-name rule and the messages all live in the core; paths stay
// the file system's bytes (FileNameToBytes / FileNameFromBytes, shown through ShownFileName);
// shown texts, file content and the file-name rule (which counts bytes of the code page) go
// through the run's code page.
#include "app/frmMain_Src.h"

#include "app/DescriptionWarning.h"
#include "app/EditorDocument.h"
#include "app/ProgramPlaces.h"
#include "app/SelectionGroup.h"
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
#include "text/FileMessages.h"
#include "text/Paths.h"
#include "text/SharedTexts.h"
#include "text/WindowTexts.h"

#include <QFileInfo>
#include <QLineEdit>

#include <cerrno>
#include <cstring>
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
    const QString path = platform_.GetOpenFileName(this, ui_->DialogFilters, DialogFolder());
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
    const QString path = platform_.GetSaveFileName(this, ui_->DialogFilters, DialogFolder());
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
    if (!document_->fileName().isEmpty()) {
        const QString folder = QFileInfo(document_->fileName()).absolutePath();
        if (QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    const QString last =
        FileNameFromBytes(RunSettingsFor(programFolder_)
                              .Read(quorvel::SettingsSection, quorvel::LastFolderKey)
                              .value_or(""));
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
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
    if (document_->fileName().isEmpty()) {
        return SaveDocumentAs();
    }
    return MayOverwrite() && SaveGSDFile(document_->fileName());
}

QString TfrmMain::AbsoluteFile(const QString& path) const
{
    return FileNameFromBytes(
        quorvel::AbsolutePath(FileSystemName(path), FileSystemName(startFolder_)));
}

void TfrmMain::mnuFileExitClick() { close(); }

// --- Open ---

QString TfrmMain::FileFailureText(const std::string& firstLine, const QString& path,
                                  int errorNumber, const QString& more) const
{
    QString text = WithShownName(ShownFileName(path), [&](const std::string& name) {
        return quorvel::FileFailureBoxText(firstLine, name, errorNumber, language_);
    });
    if (!more.isEmpty()) {
        text += QStringLiteral("\n\n") + more;
    }
    return text;
}

bool TfrmMain::OpenGSDFile(const QString& given, OpenFrom from)
{
    // The caption, the recent files and a later save name the same file wherever the program
    // was started.
    const QString path = AbsoluteFile(given);
    BringToFront();
    const quorvel::GsdReadResult read =
        quorvel::ReadGSDFile(FileSystemName(path), CatalogueIndex(), language_);
    if (read.Status == quorvel::GsdReadResult::Status::CannotOpen) {
        BringToFront();
        const std::string first = quorvel::CannotOpenFileMessage(language_);
        if (from.RecentFiles && read.ErrorNumber == ENOENT && MRUMenuIni) {
            // A recent file that is gone would fail the same way each time: the list may drop it.
            const QString question = FileFailureText(
                first, path, read.ErrorNumber,
                U8(quorvel::window_text::RemoveRecentFile.In(language_.UseEnglish)));
            if (platform_.MessageBox(this, question, ShownFileName(path), Platform::Icon::Warning,
                                     Platform::Buttons::YesNo) == Platform::Answer::Yes &&
                !MRUMenuIni->RemoveMRUList(path)) {
                platform_.MessageBox(this, ToQt(quorvel::MRUInUseMessage(language_)),
                                     ShownFileName(MRUMenuIni->IniFileName()),
                                     Platform::Icon::Warning, Platform::Buttons::Ok);
            }
            return false;
        }
        platform_.MessageBox(this, FileFailureText(first, path, read.ErrorNumber),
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

    if (from.AsksToSaveChanges && !MaySaveChanges()) {
        return false;
    }
    document_->edit() = read.Document;
    ShowDocument();
    StartHistory();
    RememberFile(path);
    return true;
}

void TfrmMain::ShowDocument()
{
    // In the order of the open flow: lists, the fields' texts (their change handlers run), the
    // description (its handler removes quotes; the typing limit is for typing only), then the
    // counts. None of it is a step of the user.
    const ProgramChange guard{settingByProgram_};
    const quorvel::GsdDocument& shown = document_->content();
    ShowFunctions(ui_->Input->List, shown.InputParams);
    ShowFunctions(ui_->Output->List, shown.OutputParams);
    ui_->txtConnectedControllers->setText(QString::number(shown.ConnectedControllers));
    ui_->txtNumberOfDemandData->setText(QString::number(shown.NumberOfDemandData));
    ui_->txtDescription->setText(DescriptionText(shown.Description));
    UpdateByteCounts();
}

// --- Save ---

bool TfrmMain::MaySave()
{
    std::string reason;
    if (quorvel::ValidateDocumentForSave(document_->ForSave(), reason, language_)) {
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
        const QString question =
            WithShownName(ShownFileName(path), [this](const std::string& name) {
                return quorvel::LongFileNameQuestion(name, language_);
            });
        const QString title = QString::fromUtf8(quorvel::ApplicationTitle);
        if (platform_.MessageBox(this, question, title, Platform::Icon::Information,
                                 Platform::Buttons::YesNo) != Platform::Answer::Yes) {
            platform_.MessageBox(this, ToQt(quorvel::NotSavedNotice(language_)), title,
                                 Platform::Icon::Warning, Platform::Buttons::Ok);
            return false;
        }
    }

    // The old file stays whole until the new content is complete on disk; a failure is told,
    // never passed off as a save.
    std::string error;
    int errorNumber = 0;
    if (!quorvel::WriteFileAtomically(
            FileSystemName(path), quorvel::GSDContent(document_->ForSave()), error, errorNumber)) {
        // The reason is the system's; what the safe save adds to it (where the old content
        // was kept when even putting it back failed) follows on a line of its own.
        const std::string reason = std::strerror(errorNumber);
        QString more;
        if (error.size() > reason.size() && error.compare(0, reason.size(), reason) == 0) {
            more = QString::fromLocal8Bit(error.substr(reason.size())).remove(0, 2);
        }
        platform_.MessageBox(
            this,
            FileFailureText(quorvel::CannotSaveFileMessage(language_), path, errorNumber, more),
            ShownFileName(path), Platform::Icon::Error, Platform::Buttons::Ok);
        return false;
    }
    // The document is now what was written: an empty description shows the default that saving
    // filled in, as no step.
    document_->MarkSaved();
    {
        const ProgramChange guard{settingByProgram_};
        ui_->txtDescription->setText(DescriptionText(document_->content().Description));
    }
    RememberFile(path);
    descriptionWarning_->TellAfterSave(*document_, platform_, this);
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
    document_->setFile(path);
    const std::string name = ShownFileName(path).toStdString();
    const QString fileName =
        QString::fromStdString(std::string(quorvel::FileNameWithoutFolder(name, PathCodePage())));
    SetCaption(BareWindowTitle() + " - " + fileName);
}
