// The program's reader of PNG pictures, built in as an image format plugin (TPngPlugin).
//
// Qt's image reader, given a picture of a known format (named, or told by the file name's
// suffix), first asks every image format plugin installed whether it reads that format before it
// turns to its own handler, and so loads all of them (and their libraries: libjpeg and the rest)
// the first time it reads any picture. At start-up it reads only PNG files: the style's own (the
// menu bar's extension arrow, the frame of a group box) and the program's. This plugin claims
// PNG files, so that the reader, led by the suffix, asks it alone; it hands the picture to Qt's
// own PNG handler, which reads it as before. The plugins of the other formats are loaded when a
// picture of another format (or one in memory) is first read.

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QImageReader>

namespace {

// Set while a picture is handed to Qt's own handler: the reader that does it asks this plugin
// too, which then declines.
thread_local bool handingOver = false;

class TPngHandler : public QImageIOHandler {
public:
    bool canRead() const override
    {
        return !read_ && device() != nullptr &&
               device()->peek(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
    }

    // One picture per file, as Qt's handler reads it.
    bool read(QImage* image) override
    {
        if (read_ || device() == nullptr) {
            return false;
        }
        read_ = true;
        QImageReader reader(device(), "png");
        reader.setAutoDetectImageFormat(false);
        handingOver = true;
        const bool done = reader.read(image);
        handingOver = false;
        return done;
    }

private:
    bool read_ = false;
};

}  // namespace

class TPngPlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "PngReader.json")

public:
    // Reading PNG files only: a picture of unknown format is left to the others, which look at
    // its contents, and one in memory to Qt's reader as it goes.
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override
    {
        if (handingOver || format != "png") {
            return {};
        }
        if (device == nullptr) {
            return CanRead;  // the question of the formats read at all
        }
        return qobject_cast<QFile*>(device) != nullptr && device->isReadable() ? CanRead
                                                                               : Capabilities{};
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override
    {
        auto* handler = new TPngHandler;
        handler->setDevice(device);
        handler->setFormat(format.isEmpty() ? QByteArray("png") : format);
        return handler;
    }
};

#include "PngReader.moc"
