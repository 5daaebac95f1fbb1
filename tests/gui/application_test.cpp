// The application's exception guard: what escapes an event handler is shown, and the program
// goes on.
#include "support/Printers.h"
#include "support/RecordingPlatform.h"

#include "app/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A platform whose box itself raises an exception, as a failing handler inside a box would.
class ThrowingBoxPlatform : public RecordingPlatform {
public:
    Answer MessageBox(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                      Buttons buttons) override
    {
        RecordingPlatform::MessageBox(parent, text, caption, icon, buttons);
        if (Nested) {
            TApplication::RunGuarded(this, []() -> bool { throw std::runtime_error("inner"); });
        }
        throw std::logic_error("box failed");
    }
    bool Nested = false;
};

}  // namespace

TEST(ExceptionGuard, AnEscapingExceptionIsShownAndTheEventCountsAsNotHandled)
{
    QCoreApplication::setApplicationName("TOVANE GSD File Editor");
    RecordingPlatform platform;
    EXPECT_TRUE(TApplication::RunGuarded(&platform, [] { return true; }));
    EXPECT_TRUE(platform.Boxes.empty());

    EXPECT_FALSE(TApplication::RunGuarded(&platform, []() -> bool {
        throw std::out_of_range(
            "deque::_M_range_check: __n (which is 5)>= this->size() (which is 3)");
    }));
    EXPECT_FALSE(TApplication::RunGuarded(&platform, []() -> bool { throw 42; }));
    ASSERT_EQ(platform.Boxes.size(), 2u);
    EXPECT_EQ(platform.Boxes[0].Text,
              "deque::_M_range_check: __n (which is 5)>= this->size() (which is 3)");
    EXPECT_EQ(platform.Boxes[0].Caption, "TOVANE GSD File Editor");
    EXPECT_EQ(platform.Boxes[0].BoxIcon, Platform::Icon::Error);
    EXPECT_EQ(platform.Boxes[0].BoxButtons, Platform::Buttons::Ok);
    EXPECT_EQ(platform.Boxes[1].Text, "Unknown exception.");

    // Without a platform the message goes to stderr and nothing fails.
    EXPECT_FALSE(
        TApplication::RunGuarded(nullptr, []() -> bool { throw std::runtime_error("x"); }));
}

TEST(ExceptionGuard, AFailureWhileTheBoxIsUpShowsNoSecondBox)
{
    ThrowingBoxPlatform platform;
    platform.Nested = true;
    EXPECT_FALSE(
        TApplication::RunGuarded(&platform, []() -> bool { throw std::runtime_error("outer"); }));
    ASSERT_EQ(platform.Boxes.size(), 1u);
    EXPECT_EQ(platform.Boxes[0].Text, "outer");
    // The guard is ready again afterwards.
    platform.Nested = false;
    EXPECT_FALSE(
        TApplication::RunGuarded(&platform, []() -> bool { throw std::runtime_error("next"); }));
    ASSERT_EQ(platform.Boxes.size(), 2u);
    EXPECT_EQ(platform.Boxes[1].Text, "next");
}
