// Placeholders that let the window link while the file commands and the help side are written
// elsewhere. h4: when app/frmMain_Files.cpp lands, delete the file-command block below. h5: when
// app/frmMain_Help.cpp lands, delete the help block below. The file goes once both are gone.
#include "app/frmMain_Src.h"

// --- Help, About, recent files, hints (h5: app/frmMain_Help.cpp) ---
void TfrmMain::mnuHelpHelpClick() {}
void TfrmMain::mnuHelpWebPageClick() {}
void TfrmMain::mnuHelpVersionClick() {}
void TfrmMain::CreateMRUMenu() {}
void TfrmMain::MRUFileClick(const QString&) {}
void TfrmMain::InstallListItemHints() {}
