#include "app/Icons.h"

#include <QString>

// The resources live in a static library: referencing their initialiser keeps the linker from
// dropping them. Q_INIT_RESOURCE must stand outside any namespace.
static void InitIconResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(quorvel);
        return true;
    }();
    (void)done;
}

namespace {

QIcon IconFromSizes(const char* stem, std::initializer_list<int> sizes) {
    InitIconResources();
    QIcon icon;
    for (int size : sizes) {
        icon.addFile(QStringLiteral(":/quorvel/%1-%2.png").arg(QLatin1String(stem)).arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace

QIcon ProgramIcon() { return IconFromSizes("program", {16, 32, 48, 64}); }

QIcon EmblemIcon() { return IconFromSizes("emblem", {32, 64}); }

QIcon ToolGlyph(const char* name) {
    static const char* const known[] = {"new", "open", "save", "webpage"};
    const QLatin1String wanted(name == nullptr ? "" : name);
    for (const char* glyph : known) {
        if (wanted == QLatin1String(glyph)) {
            InitIconResources();
            return QIcon(QStringLiteral(":/quorvel/%1.png").arg(wanted));
        }
    }
    return {};
}
