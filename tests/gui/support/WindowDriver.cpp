/*
 * Works a real TfrmMain from a test: it finds controls by object name, sends them mouse, key,
 * focus and drag events, and reads back what they show. The driver owns the window but only refers
 * to the recording platform, which must outlive it. Dialog answers are queued on that platform
 * before the triggering click, and success is then judged from the boxes it recorded and the
 * window's file name.
 */
#include "WindowDriver.h"

#include "TempProgramFolder.h"

#include "app/ListBox.h"
#include "app/PageControl.h"
#include "gsd/Writer.h"
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QUrl>

WindowDriver::WindowDriver(TempProgramFolder& folder, const QStringList& arguments)
    : platform_(folder.Platform), window_(std::make_unique<TfrmMain>(folder.Platform, arguments))
{
}

WindowDriver::WindowDriver(RecordingPlatform& platform, const QStringList& arguments)
    : platform_(platform), window_(std::make_unique<TfrmMain>(platform, arguments))
{
}

WindowDriver::~WindowDriver() = default;

// Records the failure and then throws, so it never returns; callers can use their result after the
// check without handling a missing control again.
void WindowDriver::Missing(const QString& name)
{
    ADD_FAILURE() << "the window has no control named " << name.toStdString();
    throw std::runtime_error("no control named " + name.toStdString());
}

quorvel::DocumentView WindowDriver::document() const { return window_->document(); }

void WindowDriver::show() const
{
    window_->show();
    QCoreApplication::processEvents();
}

QString WindowDriver::fileName() const { return FileNameFromBytes(window_->document().FileName); }

QString WindowDriver::caption() const
{
    QString title = window_->windowTitle();
    // Qt keeps the "[*]" placeholder in the raw title and only draws it as a star, so it is
    // resolved here: "a.gsd[*]" reads "a.gsd*" when modified and "a.gsd" otherwise.
    return title.replace("[*]", window_->isWindowModified() ? "*" : "");
}

bool WindowDriver::modified() const { return window_->isWindowModified(); }

QAction* WindowDriver::action(const QString& name) const
{
    // A menu's own entry in its parent carries the menu's name too: the first one found.
    const QList<QAction*> found = window_->findChildren<QAction*>(name);
    if (found.isEmpty()) {
        Missing(name);
    }
    return found.first();
}

TListBox* WindowDriver::page(int index) const
{
    auto* pages = find<QTabWidget>("pageDevParams");
    // An index out of range gives a null sheet, which passes through the cast below and ends in
    // Missing.
    QWidget* sheet = pages->widget(index);
    // A page builds its list when it is first shown; a test looks at it as if it were.
    if (auto* lazy = dynamic_cast<TLazyPage*>(sheet)) {
        lazy->EnsureBuilt();
    }
    TListBox* found = sheet != nullptr ? sheet->findChild<TListBox*>() : nullptr;
    if (found == nullptr) {
        Missing("page " + QString::number(index));
    }
    return found;
}

TListBox* WindowDriver::currentPage() const
{
    auto* pages = find<QTabWidget>("pageDevParams");
    QWidget* sheet = pages->currentWidget();
    // Unlike page(), this does not build a lazy page, so the result is null when the current sheet
    // holds no list yet.
    return sheet != nullptr ? sheet->findChild<TListBox*>() : nullptr;
}

QString WindowDriver::text(const QString& name) const
{
    QWidget* control = find(name);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* field = qobject_cast<QLineEdit*>(control)) {
        return field->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    // Any other kind of control fails the test but does not stop it; the caller goes on with an
    // empty text.
    ADD_FAILURE() << name.toStdString() << " shows no text";
    return {};
}

QStringList WindowDriver::items(const QString& name) const
{
    const TListBox* shown = list(name);
    QStringList texts;
    for (int row = 0; row < shown->count(); ++row) {
        texts << shown->RowText(row);
    }
    return texts;
}

QStringList WindowDriver::menuItems(const QString& name) const
{
    QStringList texts;
    for (const QAction* entry : menu(name)->actions()) {
        texts << entry->text();
    }
    return texts;
}

bool WindowDriver::enabled(const QString& name) const
{
    // Widgets are tried before actions, so a widget wins when both carry the name; a name that
    // neither has ends in action(), which throws.
    if (QWidget* control = FindChild<QWidget>(name)) {
        return control->isEnabled();
    }
    return action(name)->isEnabled();
}

void WindowDriver::click(const QString& name) const
{
    if (QWidget* control = FindChild<QWidget>(name)) {
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
        return;
    }
    action(name)->trigger();
}

void WindowDriver::select(TListBox* list, std::initializer_list<int> rows)
{
    // Cleared first so that earlier selections do not mix with `rows`; an empty list of rows
    // simply deselects everything.
    list->clearSelection();
    for (const int row : rows) {
        list->SetRowSelected(row, true);
    }
}

void WindowDriver::select(const QString& name, std::initializer_list<int> rows) const
{
    select(list(name), rows);
}

void WindowDriver::type(const QString& name, const QString& text) const
{
    QWidget* field = find(name);
    field->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two QChars and must arrive in one key press,
        // or the field would get half a character. For a letter followed by such a character the
        // size is 3: i = 0 sends one unit, i = 1 sends two and moves i to 2, and the loop's own
        // step ends it at 3.
        const int width = text[i].isHighSurrogate() ? 2 : 1;
        const QString character = text.mid(i, width);
        i += width - 1;
        // The key code is 0, so only the text tells the field what was typed; use key() for keys
        // such as Return or Backspace.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        QCoreApplication::sendEvent(field, &release);
    }
}

void WindowDriver::paste(const QString& name, const QString& text) const
{
    QLineEdit* field = edit(name);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    // With everything selected, insert() replaces the whole content, and the result is still
    // subject to the field's validator and length limit.
    field->insert(text);
}

void WindowDriver::key(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    QTest::keyClick(find(name), key, modifiers);
}

void WindowDriver::leave(const QString& name, Qt::FocusReason reason) const
{
    // Only the event is sent and the focus itself does not move, so the control's leaving code
    // runs with the chosen reason while it may still have the focus.
    QFocusEvent leaving(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(find(name), &leaving);
}

QString WindowDriver::accessibleName(const QString& name) const
{
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(find(name));
    return control != nullptr ? control->text(QAccessible::Name) : QString();
}

QString WindowDriver::hoverToolTip(const QString& name) const
{
    QWidget* control = find(name);
    const QPoint middle = control->rect().center();
    // Sending the event directly skips the hover delay.
    QHelpEvent event(QEvent::ToolTip, middle, control->mapToGlobal(middle));
    QCoreApplication::sendEvent(control, &event);
    // A control without a tool tip leaves the event unanswered; the last tip may still be fading.
    return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

QPoint WindowDriver::ItemCentre(const TListBox* list, int row)
{
    return list->RowRect(row).center();
}

QPoint WindowDriver::BelowItems(const TListBox* list)
{
    // Three pixels above the lower edge is free space only while the rows do not fill the list; in
    // a full list this point falls on an item.
    return QPoint(10, list->viewport()->height() - 3);
}

bool WindowDriver::drag(TListBox* source, TListBox* target, int row)
{
    // The caller owns the drag data, which must live until the drop has been handled, as the
    // events only point to it.
    const std::unique_ptr<QMimeData> data(source->CreateDragData());
    return dragAndDrop(target->viewport(), *data,
                       row < 0 ? BelowItems(target) : ItemCentre(target, row));
}

bool WindowDriver::drag(const QString& source, const QString& target, int row) const
{
    return drag(list(source), list(target), row);
}

bool WindowDriver::dragAndDrop(QWidget* target, const QMimeData& data, QPoint at,
                               Qt::DropAction* dropAction)
{
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A target that refuses the enter event gets no move or drop, as in a real drag, and
    // `dropAction` is left untouched.
    if (!enter.isAccepted()) {
        return false;
    }
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    // A refused move is recorded as a test failure, but the drop is still sent.
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // Runs work the drop handler may have queued, so that the caller sees its effects.
    QCoreApplication::processEvents();
    if (dropAction != nullptr) {
        *dropAction = drop.dropAction();
    }
    return drop.isAccepted();
}

std::unique_ptr<QMimeData> WindowDriver::FileData(const QStringList& paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    // Paths must be absolute, since the text between the two slashes and the next one would be
    // read as a host. Slashes are kept and other special bytes escaped: the space in "/tmp/a
    // b.gsd" becomes %20.
    for (const QString& path : paths) {
        // From the path's bytes, as a desktop names a file whose name is not UTF-8.
        urls << QUrl::fromEncoded("file://" + FileNameToBytes(path).toPercentEncoding("/"));
    }
    data->setUrls(urls);
    return data;
}

bool WindowDriver::dropFiles(const QStringList& paths, QWidget* target, QPoint at) const
{
    const std::unique_ptr<QMimeData> data = FileData(paths);
    return dragAndDrop(target != nullptr ? target : window_.get(), *data, at);
}

namespace {

// The boxes of `platform` that tell of a failure.
std::size_t FailureBoxes(const RecordingPlatform& platform)
{
    std::size_t failures = 0;
    for (const RecordingPlatform::Box& box : platform.Boxes) {
        // The conditional applies to the whole `||` expression, so a box adds at most 1, and boxes
        // with other icons add nothing.
        failures +=
            box.BoxIcon == Platform::Icon::Error || box.BoxIcon == Platform::Icon::Warning ? 1 : 0;
    }
    return failures;
}

}  // namespace

void WindowDriver::discardChanges() const
{
    // In an unmodified window the No could stay queued and answer some later, unrelated box.
    if (window_->isWindowModified()) {
        platform_.Answers.push_back(Platform::Answer::No);
    }
}

bool WindowDriver::open(const QString& path) const
{
    // Counted beforehand so that failure boxes from earlier steps do not matter: with 2 already
    // recorded, the count must still be 2 after the click.
    const std::size_t failures = FailureBoxes(platform_);
    platform_.OpenFileNames.push_back(path);
    click("toolbtnOpen");
    return FailureBoxes(platform_) == failures && fileName() == path;
}

bool WindowDriver::saveAs(const QString& path) const
{
    const std::size_t failures = FailureBoxes(platform_);
    // If the click opens no save dialog, the path stays queued and the next save dialog takes it.
    platform_.SaveFileNames.push_back(path);
    click("toolbtnSave");
    return FailureBoxes(platform_) == failures && fileName() == path;
}

bool WindowDriver::load(const quorvel::GsdDocument& document, const QString& name) const
{
    // Joined without a separator, so the platform's folder must end in a slash.
    const QString path = platform_.Folder + name;
    QFile file(path);
    const QByteArray content = QByteArray::fromStdString(quorvel::GSDContent(document));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return false;
    }
    // QFile buffers its writes, so the file is closed before the window reads it.
    file.close();
    // The window's own open: a fixture, not the File menu, so a changed document is not asked
    // about.
    const std::size_t boxes = platform_.Boxes.size();
    // Stricter than open(): any new box, even a plain notice, counts as a failed load. The boxes
    // are compared only after the window has tried to open the file.
    return window_->OpenGSDFile(path) && platform_.Boxes.size() == boxes;
}

QString FileFailureBox(const WindowDriver& w, std::string (*message)(const quorvel::Language&),
                       const QString& reason, const QString& path)
{
    // The parts must match the box text exactly: the message, a blank line, the reason, then the
    // path on its own line.
    return CoreMessage(w, message) + "\n\n" + reason + "\n" + path;
}

QString CoreMessage(const WindowDriver& w, std::string (*message)(const quorvel::Language&))
{
    const quorvel::Language& language = w.window().language();
    // The message is in the language's own code page, while fromStdString expects UTF-8, so it is
    // converted first. Taking the language from the window keeps the expected text in step with
    // what that window uses.
    return QString::fromStdString(language.Page.ToUtf8(message(language)));
}
