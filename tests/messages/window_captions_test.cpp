// Both windows take their controls' captions from here: each object name gives the caption its
// window shows, with the access key a button has.
#include <gtest/gtest.h>

#include "messages/window_captions.h"
#include "tests/support/window_captions.h"

namespace kestrin::messages {
namespace {

TEST(WindowCaptions, EveryControlByItsObjectName) {
    for (const auto& [name, caption] : testing::ExpectedMainCaptions()) {
        if (name.starts_with("Check5_")) {
            EXPECT_EQ(ExcludeOptionCaption(name.back() - '0'), caption) << name;
        } else {
            EXPECT_EQ(MainControlCaption(name), caption) << name;
        }
    }
    for (const auto& [name, caption] : testing::ExpectedErrorReportCaptions()) {
        EXPECT_EQ(ErrorReportControlCaption(name), caption) << name;
    }
    // Names shared by both windows keep each window's caption.
    EXPECT_NE(MainControlCaption("Label2"), ErrorReportControlCaption("Label2"));
    for (const char* silent : {"List1", "Text13", "Dir1", "ProgressBar1", "NoSuchControl"}) {
        EXPECT_EQ(MainControlCaption(silent), "") << silent;
    }
    EXPECT_EQ(GroupBoxCaption(0), "0 Group");
    EXPECT_EQ(GroupBoxCaption(15), "F Group");
    EXPECT_EQ(LayerBoxCaption(10), "A");
}

}  // namespace
}  // namespace kestrin::messages
