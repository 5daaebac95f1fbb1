/*
 * Keeps the entries of a Qt menu in step with a recent-files list stored in an ini file. Adding or
 * removing a name goes through a merged write of that file, and FinishStore turns the outcome into
 * a rebuilt menu, false or an exception. MenuCreation replaces the old entries with new ones made
 * from Files_; a click runs the other way, from caption to file name to handler. Items_ records
 * the component's own actions, so the application's are never deleted.
 */
#include "mru/menu/zpk_MRUMenu.h"

#include "mru/IniFile.h"
#include "platform/FileNames.h"

#include <QAction>
#include <QMenu>

#include <stdexcept>

namespace {

std::string ToBytes(const QString& name) { return FileNameToStdString(name); }

QString FromBytes(const std::string& bytes) { return FileNameFromBytes(bytes); }

[[noreturn]] void ThrowWriteError(const std::string& iniPath, const std::string& cause,
                                  bool useEnglish)
{
    throw std::runtime_error(quorvel::RecentFilesWriteError(iniPath, cause, useEnglish));
}

}  // namespace

Tzpk_CustomMRUMenuIni::Tzpk_CustomMRUMenuIni(QObject* owner, const QString& iniFileName,
                                             int maxCount, QMenu* parentItem,
                                             const QString& noneCaption)
    : QObject(owner),
      ItemOwner(owner),
      NoneCaption(noneCaption),
      Files_(maxCount),
      IniFileName_(ToBytes(iniFileName)),
      ParentItem(parentItem),
      FixedItemCount_(parentItem != nullptr ? static_cast<int>(parentItem->actions().size()) : 0)
{
    // Must follow the count of fixed items: entries added before it would pass for the
    // application's own and never be replaced.
    LoadMRU();
}

Tzpk_CustomMRUMenuIni::~Tzpk_CustomMRUMenuIni()
{
    if (SaveOnDestroy) {
        try {
            SaveMRU();
        } catch (const std::exception&) {
            // Nobody is left to show it.
        }
    }
    // Entries without their component would lead nowhere: they leave the menu with it.
    for (const QPointer<QAction>& item : Items_) {
        // ItemOwner is the parent of the items and may have deleted them already, which leaves
        // null here.
        if (item != nullptr) {
            if (ParentItem != nullptr) {
                ParentItem->removeAction(item);
            }
            item->deleteLater();
        }
    }
}

QString Tzpk_CustomMRUMenuIni::IniFileName() const { return FromBytes(IniFileName_); }

void Tzpk_CustomMRUMenuIni::LoadMRU()
{
    quorvel::IniFile ini;
    std::string error;
    // A replaced ini file is renamed into place whole, so reading needs no lock.
    if (ini.Load(IniFileName_, error) && Files_.MergeStored(ini)) {
        MenuCreation();
    } else {
        // Entries already shown stay; this only fills a menu that has no items.
        NoneMRUMenuCreation();
    }
}

bool Tzpk_CustomMRUMenuIni::SaveMRU()
{
    std::string error;
    const quorvel::MRUStore result = quorvel::SaveMRU(IniFileName_, Files_, error);
    if (result == quorvel::MRUStore::Failed) {
        ThrowWriteError(IniFileName_, error, UseEnglish);
    }
    return result == quorvel::MRUStore::Done;
}

void Tzpk_CustomMRUMenuIni::AddMRUListAtLoad(const std::string& fileName)
{
    Files_.AddAtLoad(fileName);
    MenuCreation();
}

bool Tzpk_CustomMRUMenuIni::AddMRUList(const QString& fileName,
                                       const std::vector<quorvel::IniSetting>& alsoStore)
{
    std::string error;
    const quorvel::MRUStore result = quorvel::AddMRU(IniFileName_, Files_, ToBytes(fileName), error,
                                                     quorvel::MRULockWait, alsoStore);
    return FinishStore(result, error);
}

bool Tzpk_CustomMRUMenuIni::RemoveMRUList(const QString& fileName)
{
    std::string error;
    const quorvel::MRUStore result =
        quorvel::RemoveMRU(IniFileName_, Files_, ToBytes(fileName), error, quorvel::MRULockWait);
    return FinishStore(result, error);
}

// InUse left the list unchanged, so the menu still matches it.
bool Tzpk_CustomMRUMenuIni::FinishStore(quorvel::MRUStore result, const std::string& error)
{
    if (result == quorvel::MRUStore::InUse) {
        return false;
    }
    if (result == quorvel::MRUStore::Failed) {
        ThrowWriteError(IniFileName_, error, UseEnglish);
    }
    MenuCreation();
    return true;
}

// Callers check ParentItem first, since it is used here without a test.
QAction* Tzpk_CustomMRUMenuIni::NewItem(const QString& caption)
{
    auto* item = new QAction(caption, ItemOwner);
    Items_.append(item);
    ParentItem->addAction(item);
    return item;
}

void Tzpk_CustomMRUMenuIni::MenuCreation()
{
    if (ParentItem == nullptr) {
        return;
    }
    const QList<QAction*> shown = ParentItem->actions();
    // With 3 fixed items and 6 actions, indexes 5, 4 and 3 go and 0 to 2 stay. An action in that
    // range that is not in Items_ is detached but not deleted.
    for (qsizetype i = shown.size() - 1; i >= FixedItemCount_; --i) {
        QAction* item = shown[i];
        ParentItem->removeAction(item);
        if (Items_.removeAll(item) > 0) {
            item->deleteLater();
        }
    }
    // Drops the null pointers of items destroyed elsewhere.
    Items_.removeAll(nullptr);

    if (!ParentItem->actions().isEmpty()) {
        NewItem(QStringLiteral("-"))->setSeparator(true);
    } else if (Files().empty()) {
        NewItem(NoneCaption)->setEnabled(false);
        return;
    }
    int position = 1;
    for (const std::string& name : Files()) {
        // MaxCount is at most 9, so the position is one digit and the name starts at the 4th
        // character, where MRUMenuClick's parsing expects it.
        QAction* item = NewItem(FromBytes(quorvel::MRUCaption(position++, name)));
        // With this as context, Qt ends the connection when the component goes, even if the item
        // lives a little longer.
        connect(item, &QAction::triggered, this, [this, item] { MRUMenuClick(item); });
    }
}

void Tzpk_CustomMRUMenuIni::NoneMRUMenuCreation()
{
    if (ParentItem != nullptr && ParentItem->actions().isEmpty() && Files().empty()) {
        NewItem(NoneCaption)->setEnabled(false);
    }
}

void Tzpk_CustomMRUMenuIni::MRUMenuClick(QObject* sender)
{
    if (!FOnMenuClick) {
        return;
    }
    auto* item = qobject_cast<QAction*>(sender);
    if (item == nullptr) {
        return;
    }
    // The caption "&1 a&&b" gives back the name "a&b".
    FOnMenuClick(FromBytes(quorvel::FileNameFromMRUCaption(ToBytes(item->text()))));
}
