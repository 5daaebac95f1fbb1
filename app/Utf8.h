#pragma once

#include <QString>

// A UTF-8 text of the sources (a literal of the design or a text of the core) as a Qt string.
inline QString U8(const char* text) { return QString::fromUtf8(text); }
