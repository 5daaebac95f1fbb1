// The main of every GUI test program: the offscreen platform unless another is set, fixed
// font metrics, a state folder of its own, one QApplication for all tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    setenv("QT_FONT_DPI", "96", 1);
    // The windows of the tests keep their recovery files in a folder of this run only: none of
    // the user's is offered to them, and none of theirs is left behind.
    QTemporaryDir state;
    if (state.isValid()) {
        setenv("XDG_STATE_HOME", state.path().toLocal8Bit().constData(), 1);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
