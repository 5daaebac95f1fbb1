#pragma once

#include "mru/MRUList.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

// A recent-files menu: a list of file names kept in section MRUMenu of an ini file and shown
// as numbered entries "&1 name" under one menu. A click on an entry hands its file name, taken
// back from the entry's caption alone, to OnMenuClick. File names are held as the file
// system's bytes; QString <-> bytes through FileNameFromBytes / FileNameToBytes, so that a name
// that is not valid UTF-8 keeps its bytes in the caption too and comes back whole on a click.
//
// Failures: a stored list that cannot be read reads as empty. SaveMRU and AddMRUList throw
// std::runtime_error naming the ini file when it cannot be written (or, when it exists, cannot
// be read: writing it then would lose its other sections); AddMRUList has made the name the
// most recent entry by then, but the menu is not rebuilt for it. While another program holds
// the lock beside the ini file beyond a bounded wait, both return false and change nothing:
// neither the file nor the list nor the menu.
class Tzpk_CustomMRUMenuIni : public QObject {
    Q_OBJECT

public:
    using MenuClickHandler = std::function<void(const QString& FileName)>;

    // Stores the settings (the count clamped to 1..9), counts the sub-items that `parentItem`
    // has now (they belong to the application and are never touched), reads the stored list and
    // builds the menu. `owner` becomes the QObject parent of this component and of every item it
    // makes.
    Tzpk_CustomMRUMenuIni(QObject* owner, const QString& iniFileName, int maxCount,
                          QMenu* parentItem, const QString& noneCaption);
    // Writes the list when SaveOnDestroy is true (a failure then is dropped, since a destructor
    // cannot report it), and takes its entries out of the menu.
    ~Tzpk_CustomMRUMenuIni() override;

    // Merges the stored list into Files (stored names move to the back in key order), then
    // rebuilds the menu; with no stored name, adds the empty-list entry if the menu is empty.
    void LoadMRU();
    // Writes Files as keys 1..n of section MRUMenu, every other line of the file kept (no write
    // when the file holds them already). False when the list was in use (see above).
    bool SaveMRU();
    // Appends one stored name (see LoadMRU) and rebuilds the menu.
    void AddMRUListAtLoad(const std::string& fileName);
    // Makes `fileName` the most recent entry: re-reads and merges the stored list, adds the name
    // at the front, writes the list in one atomic write or none when the file holds it already
    // (all under the lock beside the ini file, so that running copies never lose each other's
    // additions), and rebuilds the menu. No SaveMRU is needed after it. False when the list was
    // in use (see above). `alsoStore` are other keys of the ini file set in that same write.
    bool AddMRUList(const QString& fileName,
                    const std::vector<quorvel::IniSetting>& alsoStore = {});
    // Takes `fileName` out of the list in the same manner: one merged write under the lock, and
    // the menu rebuilt. False when the list was in use.
    bool RemoveMRUList(const QString& fileName);
    // Rebuilds the entries after the fixed sub-items: a separator when there are fixed items,
    // the disabled empty-list entry when there are none and the list is empty, else one entry
    // per file. Removed entries are detached at once and released once the event that removed
    // them is over, so an entry stays valid while its own click is being handled.
    void MenuCreation();
    // Adds the disabled empty-list entry when the menu has no items and the list is empty.
    void NoneMRUMenuCreation();
    // The click handler of every entry: OnMenuClick with the file name from `sender`'s caption;
    // nothing without a handler or when `sender` is not a menu action.
    void MRUMenuClick(QObject* sender);

    bool SaveOnDestroy = true;
    // The language of the write error's message.
    bool UseEnglish = true;

    int MaxCount() const { return Files_.MaxCount(); }
    const std::deque<std::string>& Files() const { return Files_.Files(); }
    QString IniFileName() const;
    int FixedItemCount() const { return FixedItemCount_; }

protected:
    MenuClickHandler FOnMenuClick;

private:
    QAction* NewItem(const QString& caption);
    // The end of a merged write of the list: false when it was in use, a throw when it failed,
    // else the menu rebuilt and true.
    bool FinishStore(quorvel::MRUStore result, const std::string& error);

    QObject* ItemOwner;
    QString NoneCaption;
    quorvel::MRUList Files_;
    std::string IniFileName_;
    QPointer<QMenu> ParentItem;
    int FixedItemCount_ = 0;
    QList<QPointer<QAction>> Items_;  // the items this component made and still shows
};

// The component as the main window uses it: it publishes the click event.
class Tzpk_MRUMenuIni : public Tzpk_CustomMRUMenuIni {
    Q_OBJECT

public:
    using Tzpk_CustomMRUMenuIni::Tzpk_CustomMRUMenuIni;

    const MenuClickHandler& OnMenuClick() const { return FOnMenuClick; }
    void setOnMenuClick(MenuClickHandler handler) { FOnMenuClick = std::move(handler); }
};
