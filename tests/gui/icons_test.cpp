// The program's pictures: an icon reads a size's picture only when it is asked for, and gives
// the pixmaps that Qt's own icon holding every size would give.

#include "app/Icons.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

#include <initializer_list>

namespace {

// Qt's icon of every picture of `stem`, read at once.
QIcon EveryFile(const char* stem, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes) {
        icon.addFile(QStringLiteral(":/quorvel/%1-%2.png").arg(QLatin1String(stem)).arg(size),
                     QSize(size, size));
    }
    return icon;
}

TEST(ProgramPictures, GiveThePixmapsOfAnIconHoldingEverySize)
{
    const struct {
        const char* Name;
        QIcon Own;
        const char* Stem;
        std::initializer_list<int> Sizes;
    } icons[] = {
        {"program", ProgramIcon(), "program", {16, 32, 48, 64}},
        {"emblem", EmblemIcon(), "emblem", {32, 64}},
    };
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.Name);
        const QIcon reference = EveryFile(icon.Stem, icon.Sizes);
        EXPECT_EQ(icon.Own.availableSizes(), reference.availableSizes());
        EXPECT_TRUE(icon.Own.availableSizes(QIcon::Disabled).isEmpty());
        // Below, between, at and above the sizes of the files; the disabled look too.
        for (int size : {8, 16, 20, 32, 40, 48, 64, 100}) {
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                SCOPED_TRACE(testing::Message() << size << " px, mode " << mode);
                const QSize wanted(size, size);
                EXPECT_EQ(icon.Own.actualSize(wanted, mode), reference.actualSize(wanted, mode));
                const QImage own = icon.Own.pixmap(wanted, 1.0, mode).toImage();
                EXPECT_EQ(own.size(), reference.pixmap(wanted, 1.0, mode).size());
                EXPECT_EQ(own, reference.pixmap(wanted, 1.0, mode).toImage());
            }
        }
    }
    // Each call gives an icon of its own that paints as the others do.
    EXPECT_EQ(ProgramIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());
}

}  // namespace

// The application's icon, the window's and the About dialog's are one: a size asked for twice is
// the same decoded picture, not a second reading of the file.
TEST(ProgramPictures, OneProgramIconForEveryCaller)
{
    const QIcon first = ProgramIcon();
    const QIcon second = ProgramIcon();
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(first.pixmap(32).cacheKey(), second.pixmap(32).cacheKey());
    EXPECT_EQ(first.pixmap(48).toImage(),
              EveryFile("program", {16, 32, 48, 64}).pixmap(48).toImage());
}
