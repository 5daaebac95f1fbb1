#pragma once

#include <QIcon>

// The editor's own pictures, compiled into the program from app/resources.

// The program's icon (application, window, About dialog), in 16, 32, 48 and 64 pixels: one icon
// for every caller while the application object lives, so that each size is decoded once.
QIcon ProgramIcon();

// The maker's emblem shown in the About dialog, in 32 and 64 pixels.
QIcon EmblemIcon();

// The glyph of a tool button: "new", "open", "save" or "webpage"; a null icon for any other
// name, so that the caller can fall back to a standard icon.
QIcon ToolGlyph(const char* name);
