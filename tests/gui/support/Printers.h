#pragma once

#include <QString>

#include <ostream>

// Test failures show Qt texts as text (gtest finds these by argument-dependent lookup).
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
