// The program's PNG reader: PNG files (the program's pictures, the style's own) are read without
// loading any image format plugin, into the very pictures Qt's own PNG handler gives, and every
// other picture is read as before.
#include "app/Icons.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <QTemporaryDir>
#include <QtPlugin>

#include <fstream>
#include <string>

Q_IMPORT_PLUGIN(TPngPlugin)

namespace {

// PNG files read at start-up: the program's pictures and two of the style's own.
const char* const StartupPictures[] = {
    ":/quorvel/new.png",
    ":/quorvel/open.png",
    ":/quorvel/save.png",
    ":/quorvel/webpage.png",
    ":/quorvel/program-16.png",
    ":/quorvel/program-64.png",
    ":/quorvel/emblem-32.png",
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png",
    ":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png",
};

// Whether a library of Qt's image format plugins is loaded into this process.
bool ImageFormatPluginLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("/imageformats/") != std::string::npos) return true;
    }
    return false;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PngReader, StartupPicturesLoadNoImageFormatPlugin)
{
    ProgramIcon().pixmap(16);  // the program's resources are registered on first use
    ASSERT_FALSE(ImageFormatPluginLoaded());
    for (const char* path : StartupPictures) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(QFile::exists(QString::fromUtf8(path)));
        EXPECT_FALSE(QPixmap(QString::fromUtf8(path)).isNull());
        QIcon icon;
        icon.addFile(QString::fromUtf8(path));
        EXPECT_FALSE(icon.pixmap(16).isNull());
    }
    EXPECT_FALSE(ToolGlyph("open").isNull());
    EXPECT_FALSE(ImageFormatPluginLoaded());
}

TEST(PngReader, AFileGivesThePictureOfQtsOwnHandler)
{
    ProgramIcon().pixmap(16);
    for (const char* path : StartupPictures) {
        SCOPED_TRACE(path);
        QImageReader reader(QString::fromUtf8(path));
        EXPECT_TRUE(reader.canRead());
        EXPECT_EQ(reader.format(), "png");
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
        // Pictures in memory are not the program reader's: they reach Qt's own handler.
        const QImage own = QImage::fromData(FileBytes(QString::fromUtf8(path)), "png");
        ASSERT_FALSE(own.isNull());
        EXPECT_EQ(read.format(), own.format());
        EXPECT_EQ(read, own);
        EXPECT_EQ(read.devicePixelRatio(), own.devicePixelRatio());
        // One picture per file: a second read finds none.
        QImage second;
        EXPECT_FALSE(reader.read(&second));
    }
}

TEST(PngReader, OtherPicturesReadAsBefore)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QImage picture = QImage::fromData(FileBytes(":/quorvel/new.png"), "png");
    ASSERT_FALSE(picture.isNull());
    const struct {
        const char* Name;
        const char* Written;  // the format written
        const char* Told;     // the format the reader tells, when checked
    } cases[] = {
        {"picture.jpg", "jpg", nullptr},  // another format, by its plugin
        {"picture.bmp", "bmp", "bmp"},    // another format, by Qt's own handler
        {"picture.dat", "png", "png"},    // a PNG file known by its contents alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = folder.filePath(QString::fromUtf8(c.Name));
        ASSERT_TRUE(picture.save(path, c.Written));
        QImageReader reader(path);
        if (c.Told != nullptr) {
            EXPECT_EQ(reader.format(), c.Told);
        }
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(read.size(), picture.size());
    }
    // A PNG picture in memory, of a known format or not.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "png"));
    EXPECT_EQ(QImage::fromData(bytes, "png"), picture);
    EXPECT_EQ(QImage::fromData(bytes), picture);
}

}  // namespace
