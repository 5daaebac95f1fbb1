// The desktop platform's answers that need no user and start no program.
#include "support/Printers.h"

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>

TEST(DesktopPlatform, AMissingDocumentIsFileNotFound) {
    QTemporaryDir dir;
    EXPECT_EQ(DesktopPlatform().OpenDocument(dir.path() + "/missing.chm"), 2);
    EXPECT_EQ(DesktopPlatform().OpenDocument(QString()), 2);
}

TEST(DesktopPlatform, OnlyWebAddressesAreHandedToTheBrowser) {
    for (const char* refused : {"ftp://example.com/", "javascript:alert(1)", "file:///etc/passwd",
                                "mailto:a@example.com", "not an address", "https://", ""}) {
        EXPECT_FALSE(DesktopPlatform().OpenUrl(refused)) << refused;
    }
}

TEST(DesktopPlatform, TheProgramFolderIsTheExecutablesWithADelimiter) {
    EXPECT_EQ(DesktopPlatform().ProgramFolder(), QCoreApplication::applicationDirPath() + '/');
}

TEST(DesktopPlatform, AWindowNotShownCannotComeToTheFront) {
    QWidget hidden;
    EXPECT_FALSE(DesktopPlatform().BringToFront(&hidden));
    EXPECT_FALSE(DesktopPlatform().BringToFront(nullptr));
}
