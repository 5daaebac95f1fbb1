#pragma once

// The editor's side of where its files live: the core's rule (mru/Places.h) applied to the
// program folder the platform gives, with paths as the file system's bytes.

#include "mru/Places.h"
#include "mru/Settings.h"
#include "platform/FileNames.h"

#include <QString>

#include <string>
#include <vector>

// Quorvel.ini: in the program folder when it can be written, else in the user's config folder.
inline QString IniPathFor(const QString& programFolder)
{
    return FileNameFromBytes(quorvel::PlacesFor(FileNameToStdString(programFolder)).IniPath);
}

// The folders whose function list files give the pages, in reading order.
inline std::vector<std::string> FunctionListFoldersFor(const QString& programFolder)
{
    return quorvel::PlacesFor(FileNameToStdString(programFolder)).FunctionListFolders;
}

// The settings of the run: the ini file above over the program folder's (see RunSettings).
inline quorvel::RunSettings RunSettingsFor(const QString& programFolder)
{
    return quorvel::RunSettings::Load(quorvel::PlacesFor(FileNameToStdString(programFolder)));
}
