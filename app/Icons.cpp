#include "app/Icons.h"

#include <QCoreApplication>
#include <QHash>
#include <QIconEngine>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QString>

#include <utility>

// The resources live in a static library: referencing their initialiser keeps the linker from
// dropping them. Q_INIT_RESOURCE must stand outside any namespace.
static void InitIconResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(quorvel);
        return true;
    }();
    (void)done;
}

namespace {

// A picture of the resources, a PNG file. Its suffix takes the reader to the program's PNG reader
// alone (app/PngReader.cpp); naming the format would not: Qt's reader asks every image format
// plugin whether it reads a format it is told, loading them all, before it turns to its own.
QPixmap PngPicture(const QString& path)
{
    InitIconResources();
    return QPixmap(path);
}

// An icon of one picture file per square size that reads a file only when a pixmap of it is
// first asked for. An icon of Qt's own reads every file as it is added, so each of the
// program's icons would decode all its sizes at start-up, where at most one or two are drawn.
// A pixmap comes from the same file and in the same way as from Qt's icon holding every size:
// the smallest size at least as large as asked for, else the largest, scaled to fit.
class TIconFiles : public QIconEngine {
public:
    TIconFiles(QString stem, QList<int> sizes) : stem_(std::move(stem)), sizes_(std::move(sizes)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded(Best(size)).pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Loaded(Best(size)).actualSize(size, mode, state);
    }

    // The sizes of the files, for the normal picture only, as Qt's icon lists them.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (int size : sizes_) {
                sizes << QSize(size, size);
            }
        }
        return sizes;
    }

    QIconEngine* clone() const override { return new TIconFiles(*this); }

private:
    int Best(const QSize& size) const
    {
        const qint64 wanted = qint64(size.width()) * size.height();
        int best = -1;
        for (int candidate : sizes_) {
            const qint64 area = qint64(candidate) * candidate;
            const qint64 bestArea = qint64(best) * best;
            if (best < 0 || (area >= wanted && (bestArea < wanted || area < bestArea)) ||
                (area < wanted && bestArea < wanted && area > bestArea)) {
                best = candidate;
            }
        }
        return best;
    }

    // Qt's icon of the one file of `size`, read when first needed.
    const QIcon& Loaded(int size)
    {
        QIcon& icon = loaded_[size];
        if (icon.isNull() && size > 0) {
            InitIconResources();
            icon.addPixmap(PngPicture(QStringLiteral(":/quorvel/%1-%2.png").arg(stem_).arg(size)));
        }
        return icon;
    }

    QString stem_;
    QList<int> sizes_;
    QHash<int, QIcon> loaded_;
};

// An icon kept by the application object.
class TIconHolder : public QObject {
public:
    TIconHolder(QIcon icon, QObject* parent) : QObject(parent), Icon(std::move(icon)) {}
    const QIcon Icon;
};

}  // namespace

// The application's icon and the main window's are the same picture: one icon, and so one
// decoding of each size, serves both (and the About dialog). It lives as long as the application
// object, so that its pictures go before the display connection does.
QIcon ProgramIcon()
{
    const auto make = [] {
        return QIcon(new TIconFiles(QStringLiteral("program"), {16, 32, 48, 64}));
    };
    static QPointer<TIconHolder> holder;
    if (holder == nullptr) {
        if (QCoreApplication::instance() == nullptr) {
            return make();
        }
        holder = new TIconHolder(make(), QCoreApplication::instance());
    }
    return holder->Icon;
}

QIcon EmblemIcon() { return QIcon(new TIconFiles(QStringLiteral("emblem"), {32, 64})); }

QIcon ToolGlyph(const char* name)
{
    static const char* const known[] = {"new", "open", "save", "webpage"};
    const QLatin1String wanted(name == nullptr ? "" : name);
    for (const char* glyph : known) {
        if (wanted == QLatin1String(glyph)) {
            QIcon icon;
            icon.addPixmap(PngPicture(QStringLiteral(":/quorvel/%1.png").arg(wanted)));
            return icon;
        }
    }
    return {};
}
