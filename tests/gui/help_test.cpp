// The Help menu's help file and web page commands on the real window: what is opened, the
// message for each failure of the help file in both languages, and which web addresses are
// handed to the browser.

#include "app/frmMain_Src.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>

#include <string>

namespace {

// One row per value returned by the open call. By the ShellExecute convention a value above 32
// means the document was opened, and 32 or less is an error code.
struct HelpCase {
    const char* Name;
    int Result;  // what opening the document returns
    bool Japanese;
    const char* Message;  // empty: no box
};

// The rows sit on both sides of the success limit: 33 is quiet, 32 still gives a box. Codes 2 and
// 3 share the not-found message, 27 and 31 the missing-association one, while 5 and 32 fall to the
// general message, which ends with the number itself.
const HelpCase HelpCases[] = {
    {"OpenedShowsNothing", 42, false, ""},
    {"LowestSuccessCode", 33, true, ""},
    {"MissingFile", 2, false, "Cannot Open Help File: Quorvel.chm."},
    {"MissingPath", 3, false, "Cannot Open Help File: Quorvel.chm."},
    {"MissingFileJapanese", 2, true, "ヘルプファイル Quorvel.chm が見つかりません。"},
    {"NoAssociation", 31, false,
     "[.chm] Extension is not associated.\n\nYou must install a viewer for compiled HTML help "
     "files (for example xchm) to view Help File."},
    {"IncompleteAssociationJapanese", 27, true,
     "拡張子 .chm にファイルが関連付けられていません。\n\nヘルプを見るには、コンパイル済み HTML "
     "ヘルプ ファイルのビューア (例えば xchm) をインストールしてください。"},
    {"AccessDenied", 5, false,
     "An Unexpected Error Occurred at Opening Help: Quorvel.chm.\n\n"
     "Error-Return-Code from ShellExecute function is: 5"},
    {"AccessDeniedJapanese", 5, true,
     "何らかの原因で、Quorvel.chm が開けませんでした。\n\n"
     "ShellExecute 関数のリターンエラーコードは、： 5"},
    {"ThirtyTwoIsStillAFailure", 32, false,
     "An Unexpected Error Occurred at Opening Help: Quorvel.chm.\n\n"
     "Error-Return-Code from ShellExecute function is: 32"},
};

class HelpFile : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpFile, OpensTheOneHelpFileAndReportsAFailureInTheLanguage)
{
    const HelpCase& c = GetParam();
    TempProgramFolder folder;
    folder.Platform.OpenDocumentResult = c.Result;
    // The argument picks the window's language, and the item triggered has to match it: the
    // English one carries the suffix _Eng.
    auto w = folder.MakeWindow(c.Japanese ? QStringList{"/japanese"} : QStringList{});
    (c.Japanese ? w->action("mnuHelpHelp") : w->action("mnuHelpHelp_Eng"))->trigger();

    // Checked for the failing codes too: a failed open is still exactly one attempt on the full
    // path, whereas the messages name the file alone.
    EXPECT_EQ(folder.Platform.OpenedDocuments, QStringList{folder.Path() + "Quorvel.chm"});
    // Message is a plain character pointer, so emptiness is read from its first character;
    // comparing it with "" would compare addresses.
    if (*c.Message == '\0') {
        EXPECT_TRUE(folder.Platform.Boxes.empty());
        return;
    }
    ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
    const RecordingPlatform::Box& box = folder.Platform.Boxes[0];
    EXPECT_EQ(box.Text, QString::fromUtf8(c.Message));
    EXPECT_TRUE(box.Caption.isEmpty());
    EXPECT_EQ(box.BoxIcon, Platform::Icon::Error);
    EXPECT_EQ(box.BoxButtons, Platform::Buttons::Ok);
}

// The row's Name becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Results, HelpFile, ::testing::ValuesIn(HelpCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct WebCase {
    const char* Name;
    const char* Ini;     // content of Quorvel.ini, nullptr: no file
    const char* Opened;  // the address handed on, nullptr: none
};

// A missing file, key or value, or a key under another section, falls back to the default address.
// A value that is present but lacks an http or https scheme is refused, not replaced by the
// default. Section, key and scheme match in any letter case, yet the address is handed on as
// written.
const WebCase WebCases[] = {
    {"NoIniFileGivesTheDefault", nullptr, "https://www.example.com/tovane/"},
    {"NoKeyGivesTheDefault", "[Settings]\nCodePage=UTF-8\n", "https://www.example.com/tovane/"},
    {"EmptyValueGivesTheDefault", "[Settings]\nWebPage=\n", "https://www.example.com/tovane/"},
    {"HttpsSetting", "[Settings]\nWebPage=https://tovane.example.org/zel-k\n",
     "https://tovane.example.org/zel-k"},
    {"HttpSettingAnyCase", "[settings]\nwebpage=HTTP://tovane.example.org/\n",
     "HTTP://tovane.example.org/"},
    {"KeyOfAnotherSectionIsNotUsed", "[MRUMenu]\nWebPage=ftp://x/\n",
     "https://www.example.com/tovane/"},
    {"FtpIsRefused", "[Settings]\nWebPage=ftp://tovane.example.org/\n", nullptr},
    {"JavascriptIsRefused", "[Settings]\nWebPage=javascript:alert(1)\n", nullptr},
    {"FileIsRefused", "[Settings]\nWebPage=file:///etc/passwd\n", nullptr},
    {"ABareNameIsRefused", "[Settings]\nWebPage=www.example.org\n", nullptr},
};

class WebPage : public ::testing::TestWithParam<WebCase> {};

TEST_P(WebPage, MenuAndToolButtonOpenOnlyAWebAddressAndTellAFailure)
{
    const WebCase& c = GetParam();
    TempProgramFolder folder;
    if (c.Ini != nullptr) {
        folder.Write("Quorvel.ini", c.Ini);
    }
    auto w = folder.MakeWindow();
    w->click("mnuHelpWebPage_Eng");
    w->find<QToolButton>("toolbtnWebPage")->click();
    // One click on the menu item and one on the tool button must hand on the same address twice,
    // or nothing when it is refused.
    const QStringList expected =
        c.Opened != nullptr ? QStringList{c.Opened, c.Opened} : QStringList{};
    EXPECT_EQ(folder.Platform.OpenedUrls, expected);
    EXPECT_TRUE(folder.Platform.OpenedDocuments.isEmpty());
    // A refused address is told once per click; so is one that the desktop cannot open.
    folder.Platform.OpenUrlResult = false;
    w->click("mnuHelpWebPage_Eng");
    // With an accepted address the first two clicks opened it quietly and only the third fails,
    // giving 1 box. A refused one was already told twice, so the third click makes 3.
    ASSERT_EQ(folder.Platform.Boxes.size(), c.Opened != nullptr ? 1u : 3u);
    for (const RecordingPlatform::Box& box : folder.Platform.Boxes) {
        EXPECT_TRUE(box.Text.startsWith("The web page could not be opened:\n"))
            << box.Text.toStdString();
        EXPECT_EQ(box.Caption, "TOVANE GSD File Editor");
        EXPECT_EQ(box.BoxIcon, Platform::Icon::Error);
    }
    if (c.Opened != nullptr) {
        EXPECT_EQ(folder.Platform.Boxes[0].Text,
                  QString("The web page could not be opened:\n") + c.Opened);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, WebPage, ::testing::ValuesIn(WebCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(WebPageJapanese, TheJapaneseMenuItemOpensTheSameAddress)
{
    TempProgramFolder folder;
    auto w = folder.MakeWindow({"/japanese"});
    w->click("mnuHelpWebPage");
    // No Quorvel.ini was written here, so the default address is expected.
    EXPECT_EQ(folder.Platform.OpenedUrls, QStringList{"https://www.example.com/tovane/"});
    folder.Platform.OpenUrlResult = false;
    w->click("mnuHelpWebPage");
    ASSERT_EQ(folder.Platform.Boxes.size(), 1u);
    EXPECT_EQ(
        folder.Platform.Boxes[0].Text,
        QString::fromUtf8("ホームページを開けませんでした。\nhttps://www.example.com/tovane/"));
}

}  // namespace
