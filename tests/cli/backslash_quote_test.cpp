// An argument that took in a closing quote and the arguments after it is explained, not run.
#include <gtest/gtest.h>

#include "cli/run_command_line.h"

namespace kestrin::cli {
namespace {

TEST(BackslashQuoteMessage, NamesTheArgumentAndHowToWriteTheFolder) {
    EXPECT_EQ(BackslashQuoteMessage({"delete", "--layers", "0:1", "--out", "D:\\出力", "a.jww"}), std::nullopt);
    EXPECT_EQ(BackslashQuoteMessage({"delete", "--out", "D:\\出力\" a.jww b.jww"}),
              "kestrin-cli: the argument 'D:\\出力\" a.jww b.jww' holds a double quote: a backslash just before a "
              "closing quote (\"D:\\出力\\\") keeps the quote and joins the arguments after it. Leave out the last "
              "backslash (\"D:\\出力\") or double it (\"D:\\出力\\\\\").");
}

}  // namespace
}  // namespace kestrin::cli
