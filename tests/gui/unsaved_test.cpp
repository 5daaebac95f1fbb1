// Nothing the user makes is lost, on the real window: the question before a changed document is
// discarded, the save that refuses what the editor could not open again, counts past their
// limit, and paths that name the same file wherever the program was started.
#include "support/FileBytes.h"
#include "support/TempProgramFolder.h"
#include "support/WindowDriver.h"

#include "app/frmMain_Src.h"
#include "gsd/Document.h"
#include "gsd/SaveMessages.h"
#include "gsd/Writer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString Title = "TOVANE GSD File Editor ( for ZEL-K )";
const QString AppTitle = "TOVANE GSD File Editor";

QString U8(const char* text) { return QString::fromUtf8(text); }

// Whether `label` as drawn shows any text in a red.
bool DrawnInRed(QLabel* label)
{
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 120 && pixel.red() > 3 * pixel.green() &&
                pixel.red() > 3 * pixel.blue()) {
                return true;
            }
        }
    }
    return false;
}

QByteArray Content(const quorvel::GsdDocument& document)
{
    return QByteArray::fromStdString(quorvel::GSDContent(document));
}

// The document of the file "other.gsd" that the commands open: one output function.
quorvel::GsdDocument Other()
{
    quorvel::GsdDocument document;
    document.OutputParams = {quorvel::MakeFunctionID('B', '1')};
    document.Description = "Other";
    return document;
}

class Unsaved : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Copy("window/Unit_A.fnl");
        other = folder.Write("other.gsd", Content(Other()));
    }

    // Adds Alpha to the input selection: a change of the document.
    static void Change(WindowDriver& w)
    {
        WindowDriver::select(w.currentPage(), {0});
        w.click("cmdAddToInput");
        ASSERT_TRUE(w.modified());
    }

    TempProgramFolder folder;
    QString other;
};

}  // namespace

TEST_F(Unsaved, ACommandThatDiscardsAChangedDocumentAsksFirst)
{
    // Each command, and whether it went on: the document of other.gsd shown, or the window gone.
    struct Command {
        const char* Name;
        std::function<void(WindowDriver&, const QString& other)> Run;
        std::function<bool(WindowDriver&)> WentOn;
    };
    // Before the command the input holds Alpha, the output Bravo (of other.gsd).
    const auto opened = [](WindowDriver& w) {
        return w.items("listInputParams").isEmpty() &&
               w.items("listOutputParams") == QStringList{"Bravo [B1]"};
    };
    const auto emptied = [](WindowDriver& w) {
        return w.items("listInputParams").isEmpty() && w.items("listOutputParams").isEmpty();
    };
    const Command commands[] = {
        {"New", [](WindowDriver& w, const QString&) { w.click("toolbtnNew"); }, emptied},
        {"New from the menu", [](WindowDriver& w, const QString&) { w.click("mnuFileNew_Eng"); },
         emptied},
        {"Open",
         [](WindowDriver& w, const QString& path) {
             w.platform().OpenFileNames = {path};
             w.click("mnuFileOpen_Eng");
         },
         opened},
        {"recent file",
         [](WindowDriver& w, const QString& path) {
             for (QAction* entry : w.menu("mnuFileMRU_Eng")->actions()) {
                 if (entry->text().endsWith(QFileInfo(path).fileName())) {
                     entry->trigger();
                     return;
                 }
             }
             ADD_FAILURE() << "no recent entry for " << path.toStdString();
         },
         opened},
        {"dropped file", [](WindowDriver& w, const QString& path) { w.dropFiles({path}); }, opened},
        {"closing", [](WindowDriver& w, const QString&) { w.window().close(); },
         [](WindowDriver& w) { return !w.window().isVisible(); }},
    };
    enum class Save { None, Current, DialogCancelled, Fails };
    struct Answer {
        const char* Name;
        Platform::Answer Given;
        Save With;
        bool GoesOn;
        bool Saved;  // the changes are in the current file afterwards
    };
    const Answer answers[] = {
        {"yes saves the current file", Platform::Answer::Yes, Save::Current, true, true},
        {"yes, and Save As is cancelled", Platform::Answer::Yes, Save::DialogCancelled, false,
         false},
        {"yes, and the save fails", Platform::Answer::Yes, Save::Fails, false, false},
        {"no discards", Platform::Answer::No, Save::Current, true, false},
        {"cancel keeps everything", Platform::Answer::Cancel, Save::Current, false, false},
    };
    for (const Command& command : commands) {
        for (const Answer& answer : answers) {
            SCOPED_TRACE(std::string(command.Name) + ": " + answer.Name);
            TempProgramFolder work;
            const QString current = work.Path() + "current.gsd";
            folder.Platform.OpenFileNames.clear();  // what a stopped command left unasked
            folder.Platform.SaveFileNames.clear();
            auto w = folder.MakeWindow();
            w->show();
            ASSERT_TRUE(w->open(other));  // the recent files' first entry
            if (answer.With == Save::DialogCancelled) {
                w->click("toolbtnNew");  // no current file: Yes runs Save As
            } else {
                ASSERT_TRUE(w->saveAs(current));  // the current file, and the first entry now
            }
            Change(*w);
            if (answer.With == Save::Fails) {
                ASSERT_TRUE(QFile::remove(current));
                ASSERT_TRUE(QDir().mkpath(current));  // a folder in its place: the save fails
            }
            const QStringList changed = w->items("listInputParams");
            folder.Platform.Boxes.clear();
            folder.Platform.Answers = {answer.Given};
            command.Run(*w, other);
            ASSERT_FALSE(folder.Platform.Boxes.empty());
            const RecordingPlatform::Box& box = folder.Platform.Boxes.front();
            EXPECT_EQ(box.Text, CoreMessage(*w, quorvel::DocumentChangedQuestion));
            EXPECT_EQ(box.Caption, AppTitle);
            EXPECT_EQ(box.BoxIcon, Platform::Icon::Warning);
            EXPECT_EQ(box.BoxButtons, Platform::Buttons::YesNoCancel);
            EXPECT_EQ(command.WentOn(*w), answer.GoesOn);
            if (!answer.GoesOn) {
                EXPECT_EQ(w->items("listInputParams"), changed);  // the changes are still there
                EXPECT_TRUE(w->modified());
            }
            if (answer.With == Save::Current) {
                quorvel::GsdDocument saved = Other();
                saved.InputParams = {quorvel::MakeFunctionID('A', '1')};
                EXPECT_EQ(ReadAll(current) == Content(saved), answer.Saved);
            }
        }
    }
}

TEST_F(Unsaved, AnUnchangedDocumentAsksNothing)
{
    for (const bool japanese : {false, true}) {
        auto w = folder.MakeWindow(japanese ? QStringList{"/japanese"} : QStringList{});
        w->show();
        ASSERT_TRUE(w->open(other));
        w->click("toolbtnNew");
        ASSERT_TRUE(w->dropFiles({other}));
        ASSERT_EQ(w->text("txtDescription"), "Other");
        w->window().close();
        EXPECT_FALSE(w->window().isVisible());
        EXPECT_TRUE(folder.Platform.Boxes.empty());

        // Changed, in Japanese the question is Japanese.
        auto changed = folder.MakeWindow(japanese ? QStringList{"/japanese"} : QStringList{});
        Change(*changed);
        folder.Platform.Answers = {Platform::Answer::Cancel};
        changed->click("toolbtnNew");
        ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
        EXPECT_EQ(folder.Platform.Boxes[0].Text,
                  CoreMessage(*changed, quorvel::DocumentChangedQuestion));
        folder.Platform.Boxes.clear();
    }
}

TEST_F(Unsaved, SaveRefusesWhatTheEditorCouldNotOpenAgain)
{
    struct Case {
        const char* Name;
        std::function<void(WindowDriver&)> Make;  // a document past one limit
        const char* English;
        const char* Japanese;
    };
    const auto dropped = [](const char* target, int controllers, int functions) {
        return [=](WindowDriver& w) {
            w.paste("txtConnectedControllers", QString::number(controllers));
            std::initializer_list<int> rows = {0, 1, 2, 3, 4};
            WindowDriver::select(w.currentPage(), rows);
            for (int dropped = 0; dropped < functions; dropped += 5) {
                if (functions - dropped < 5) {
                    w.currentPage()->clearSelection();
                    for (int row = 0; row < functions - dropped; ++row) {
                        w.currentPage()->SetRowSelected(row, true);
                    }
                }
                ASSERT_TRUE(WindowDriver::drag(w.currentPage(), w.list(target), -1));
            }
        };
    };
    const Case cases[] = {
        // 31 controllers, three functions dragged in: 2*31*3 + 2 = 188.
        {"input", dropped("listInputParams", 31, 3),
         "The data to be read from the controllers needs 188 bytes; a GSD file of this editor "
         "holds at most 160. Remove functions or controllers, then save again.",
         "コントローラから読み出すデータが 188 バイトあります。保存できるのは 160 バイトまでです。"
         "機能またはコントローラ台数を減らしてから保存してください。"},
        // 2*2*40 + 1 = 161.
        {"output", dropped("listOutputParams", 2, 40),
         "The data to be written into the controllers needs 161 bytes; a GSD file of this editor "
         "holds at most 160. Remove functions or controllers, then save again.",
         "コントローラに書き込むデータが 161 バイトあります。保存できるのは 160 バイトまでです。"
         "機能またはコントローラ台数を減らしてから保存してください。"},
        {"functions",
         [dropped](WindowDriver& w) {
             dropped("listInputParams", 1, 30)(w);
             dropped("listOutputParams", 1, 21)(w);
         },
         "The two selections hold 51 functions; a GSD file of this editor holds at most 50. "
         "Remove functions, then save again.",
         "選択された機能が 51 個あります。保存できるのは 50 個までです。機能を減らしてから保存して"
         "ください。"},
    };
    for (const bool english : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (english ? " (English)" : " (Japanese)"));
            TempProgramFolder work;
            const QString path = work.Path() + "kept.gsd";
            auto w = folder.MakeWindow(english ? QStringList{} : QStringList{"/japanese"});
            w->show();
            ASSERT_TRUE(w->saveAs(path));
            const QByteArray old = ReadAll(path);
            const std::deque<std::string> recent = w->recentFiles()->Files();
            c.Make(*w);
            const QString caption = w->caption();
            const QString expected = english ? QString(c.English) : U8(c.Japanese);

            // Save, Save As (no dialog is shown for a document that cannot be saved) and the
            // save before New: one box each, and nothing written or changed.
            folder.Platform.Boxes.clear();
            folder.Platform.SaveDialogs = 0;
            folder.Platform.SaveFileNames = {work.Path() + "new.gsd"};
            w->click(english ? "mnuFileSave_Eng" : "mnuFileOverWrite");
            w->click("toolbtnSave");
            folder.Platform.Answers = {Platform::Answer::Yes};
            w->click("toolbtnNew");
            ASSERT_EQ(folder.Platform.Boxes.size(), 4u);
            for (const std::size_t i : {0u, 1u, 3u}) {
                EXPECT_EQ(folder.Platform.Boxes[i].Text, expected) << i;
                EXPECT_EQ(folder.Platform.Boxes[i].Caption, AppTitle) << i;
                EXPECT_EQ(folder.Platform.Boxes[i].BoxIcon, Platform::Icon::Error) << i;
                EXPECT_EQ(folder.Platform.Boxes[i].BoxButtons, Platform::Buttons::Ok) << i;
            }
            EXPECT_EQ(folder.Platform.SaveDialogs, 0);
            EXPECT_EQ(ReadAll(path), old);
            EXPECT_FALSE(QFile::exists(work.Path() + "new.gsd"));
            EXPECT_EQ(w->caption(), caption);
            EXPECT_TRUE(w->modified());
            EXPECT_EQ(w->recentFiles()->Files(), recent);
            EXPECT_FALSE(w->items("listInputParams").isEmpty() &&
                         w->items("listOutputParams").isEmpty());

            // Within the limits again (the last drop undone), the save goes through.
            w->click(english ? "mnuEditUndo_Eng" : "mnuEditUndo");
            folder.Platform.Boxes.clear();
            folder.Platform.SaveFileNames.clear();
            EXPECT_TRUE(w->saveAs(work.Path() + "fits.gsd"));
            EXPECT_TRUE(folder.Platform.Boxes.empty());
        }
    }
}

TEST_F(Unsaved, ACountPastItsLimitIsShownAsSuch)
{
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Japanese");
        auto w = folder.MakeWindow(english ? QStringList{} : QStringList{"/japanese"});
        w->show();
        QLabel* input = w->label("lblInputBytes");
        QLabel* output = w->label("lblOutputBytes");
        // The colour the label draws its text in (on the button-face background, the button text).
        const QPalette::ColorRole text = input->foregroundRole();
        const QColor normal = input->parentWidget()->palette().color(text);
        // The names hold the caption and the number.
        const auto inputName = [&](const char* bytes) { return w->text("lblRead") + ' ' + bytes; };
        const QString outputName = output->accessibleName();
        const QString over = english ? ", over the limit" : U8("、上限を超えています");

        // 2*2*39 + 2 = 158: within. One more function dragged in: 162, past the limit.
        w->paste("txtConnectedControllers", "2");
        for (int i = 0; i < 39; ++i) {
            WindowDriver::select(w->currentPage(), {0});
            ASSERT_TRUE(WindowDriver::drag(w->currentPage(), w->list("listInputParams"), -1));
        }
        ASSERT_EQ(w->text("lblInputBytes"), "158");
        EXPECT_EQ(input->palette().color(text), normal);
        EXPECT_EQ(input->accessibleName(), inputName("158"));
        ASSERT_TRUE(WindowDriver::drag(w->currentPage(), w->list("listInputParams"), -1));
        ASSERT_EQ(w->text("lblInputBytes"), "162");
        const QColor error = input->palette().color(text);
        EXPECT_NE(error, normal);
        EXPECT_GT(error.red(), 2 * error.green());  // a red
        EXPECT_TRUE(DrawnInRed(input));             // and drawn so
        EXPECT_FALSE(DrawnInRed(output));
        EXPECT_EQ(input->accessibleName(), inputName("162") + over);
        EXPECT_EQ(output->palette().color(text), normal);  // the other count is within
        EXPECT_EQ(output->accessibleName(), outputName);

        // Back within the limit: the colour and the name follow at once.
        w->select("listInputParams", {0});
        w->click("cmdDeleteFromInput");
        EXPECT_EQ(w->text("lblInputBytes"), "158");
        EXPECT_EQ(input->palette().color(text), normal);
        EXPECT_FALSE(DrawnInRed(input));
        EXPECT_EQ(input->accessibleName(), inputName("158"));
        // Undo brings the count past the limit back, and its colour with it.
        w->click(english ? "mnuEditUndo_Eng" : "mnuEditUndo");
        EXPECT_EQ(input->palette().color(text), error);
    }
}

TEST_F(Unsaved, PathsAreMadeAbsoluteWhereTheyEnter)
{
    QTemporaryDir start;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir().mkpath(start.filePath("out")));
    const QString t1 = start.filePath("out/t1.gsd");
    WriteAll(t1, Content(Other()));
    const QString before = QDir::currentPath();
    struct Back {
        QString Folder;
        ~Back() { QDir::setCurrent(Folder); }
    } back{before};

    // Started in "out" with a relative name: the file, its caption and its recent entry are
    // named in full.
    ASSERT_TRUE(QDir::setCurrent(start.filePath("out")));
    {
        auto w = folder.MakeWindow({"t1.gsd"});
        EXPECT_TRUE(folder.Platform.Boxes.empty());
        EXPECT_EQ(w->fileName(), t1);
        EXPECT_EQ(w->caption(), Title + " - t1.gsd");
        EXPECT_EQ(w->recentFiles()->Files().front(), QFile::encodeName(t1).toStdString());

        // A relative name from the save dialog lands in the same folder, named in full.
        w->saveAs("../t2.gsd");
        EXPECT_TRUE(folder.Platform.Boxes.empty());
        EXPECT_EQ(w->fileName(), start.filePath("t2.gsd"));
        EXPECT_TRUE(QFile::exists(start.filePath("t2.gsd")));
    }

    // Started somewhere else, the entry still opens that file.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    {
        auto w = folder.MakeWindow();
        w->menu("mnuFileMRU_Eng")->actions().at(1)->trigger();  // "&2 .../out/t1.gsd"
        EXPECT_TRUE(folder.Platform.Boxes.empty());
        EXPECT_EQ(w->fileName(), t1);
    }

    // An entry stored relative before keeps working from the folder the program starts in, and
    // is stored in full once opened.
    folder.Write("Quorvel.ini", "[MRUMenu]\n1=out/t1.gsd\n");
    ASSERT_TRUE(QDir::setCurrent(start.path()));
    {
        auto w = folder.MakeWindow();
        ASSERT_TRUE(
            QDir::setCurrent(elsewhere.path()));  // the start folder counts, not the present one
        w->menu("mnuFileMRU_Eng")->actions().front()->trigger();
        EXPECT_TRUE(folder.Platform.Boxes.empty());
        EXPECT_EQ(w->fileName(), t1);
        EXPECT_EQ(w->recentFiles()->Files().front(), QFile::encodeName(t1).toStdString());
    }
}

TEST_F(Unsaved, TheRecentFilesWriteErrorIsInTheLanguageOfTheRun)
{
    ASSERT_TRUE(QDir().mkpath(folder.Path() + "Quorvel.ini"));  // a folder: it cannot be written
    auto w = folder.MakeWindow({"/japanese"});
    try {
        w->window().OpenGSDFile(other);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  U8("最近使ったファイルの一覧を ") + folder.Path() +
                      U8("Quorvel.ini に書き込めません：Is a directory"));
    }
    EXPECT_EQ(w->fileName(), other);
    EXPECT_FALSE(w->modified());
}
