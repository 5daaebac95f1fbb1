// The main window's help side: the help file, the web page, the About dialog, the recent-files
// menu and the list item hints.
#include "app/frmMain_Src.h"

#include "app/ProgramPlaces.h"
#include "mru/IniFile.h"
#include "mru/MRUList.h"
#include "mru/menu/zpk_MRUMenu.h"
#include "platform/FileNames.h"
#include "text/HelpMessages.h"
#include "text/SharedTexts.h"
#include "text/WindowTexts.h"
#include "ui/HintWindowEx.h"
#include "ui/frmVersion_Src.h"

namespace {

constexpr int MRUMaxCount = 5;

QString ProgramFile(const QString& folder, const char* name)
{
    return folder + QString::fromUtf8(name);
}

}  // namespace

void TfrmMain::mnuHelpHelpClick()
{
    const int result = platform_.OpenDocument(ProgramFile(programFolder_, quorvel::HelpFileName));
    if (quorvel::DocumentOpened(result)) {
        return;
    }
    const std::string message = quorvel::HelpOpenErrorMessage(result, language_.UseEnglish);
    platform_.MessageBox(this, QString::fromStdString(message), QString(), Platform::Icon::Error,
                         Platform::Buttons::Ok);
}

void TfrmMain::mnuHelpWebPageClick()
{
    // The address is read at each click, so an edited setting counts at once. An unreadable ini
    // file, a missing key or an empty value give the default address; anything but an http or
    // https address is not handed on. Either failure is told once, in a box.
    std::string address = RunSettingsFor(programFolder_)
                              .Read(quorvel::SettingsSection, quorvel::WebPageKey)
                              .value_or("");
    if (address.empty()) {
        address = quorvel::DefaultWebPage;
    }
    if (quorvel::IsWebPageAddress(address) && platform_.OpenUrl(QString::fromStdString(address))) {
        return;
    }
    const std::string message = quorvel::WebPageOpenErrorMessage(address, language_.UseEnglish);
    platform_.MessageBox(this, QString::fromStdString(message),
                         QString::fromUtf8(quorvel::ApplicationTitle), Platform::Icon::Error,
                         Platform::Buttons::Ok);
}

void TfrmMain::mnuHelpVersionClick()
{
    if (frmVersion == nullptr && versionDialogMaker_) {
        frmVersion = versionDialogMaker_();
    }
    if (frmVersion != nullptr) {
        frmVersion->ShowModal();
    }
}

void TfrmMain::CreateMRUMenu()
{
    const bool english = language_.UseEnglish;
    const QString iniPath = IniPathFor(programFolder_);
    // The user's config folder may not exist yet; a failure shows when the list is written.
    std::string error;
    quorvel::MakeIniFolder(FileNameToStdString(iniPath), error);
    auto* menu =
        new Tzpk_MRUMenuIni(this, iniPath, MRUMaxCount, ui_->FileMRU(),
                            QString::fromUtf8(quorvel::window_text::NoRecentFiles.In(english)));
    menu->setObjectName("MRUMenuIni");
    // While the user's file holds no list, the program folder's list is the start: the first
    // change stores it, with the new name on top, in the user's file.
    const std::string listed = RunSettingsFor(programFolder_).RecentFilesPath();
    if (menu->Files().empty() && !listed.empty() && listed != FileNameToStdString(iniPath)) {
        quorvel::MRUList defaults(MRUMaxCount);
        if (quorvel::LoadMRU(listed, defaults, error)) {
            for (const std::string& name : defaults.Files()) {
                menu->AddMRUListAtLoad(name);
            }
        }
    }
    MRUMenuIni = menu;
    menu->SaveOnDestroy = false;
    menu->UseEnglish = english;
    menu->setOnMenuClick([this](const QString& fileName) { MRUFileClick(fileName); });
}

void TfrmMain::MRUFileClick(const QString& fileName)
{
    OpenGSDFile(fileName, {.AsksToSaveChanges = true, .RecentFiles = true});
}

void TfrmMain::InstallListItemHints()
{
    if (findChild<TListItemHintFilter*>(QString(), Qt::FindDirectChildrenOnly) == nullptr) {
        new TListItemHintFilter(this);
    }
}
