// A second copy's drawings handed to the running window: the message's bytes both ways and its
// bounds, the names made full paths in the second copy, and what the window does with them, at
// once or after the run that works.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "desk/handover_message.h"
#include "desk/main_window_controller.h"
#include "desk/startup.h"
#include "preset/preset_file.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"

namespace kestrin::desk::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using State = HandoverMessageReader::State;

// Reads `bytes` in pieces of `piece` bytes (0: all at once).
HandoverMessageReader ReadInPieces(const std::string& bytes, std::size_t piece) {
    HandoverMessageReader reader;
    if (piece == 0) piece = bytes.size() + 1;
    for (std::size_t at = 0; at < bytes.size() && reader.state() == State::incomplete; at += piece) {
        reader.take(std::string_view(bytes).substr(at, piece));
    }
    return reader;
}

Names ReadBack(const std::vector<std::string>& messages, std::size_t piece) {
    Names names;
    for (const std::string& message : messages) {
        EXPECT_LE(message.size(), kHandoverMessageLimit);
        const HandoverMessageReader reader = ReadInPieces(message, piece);
        EXPECT_EQ(reader.state(), State::complete);
        names.insert(names.end(), reader.names().begin(), reader.names().end());
    }
    return names;
}

TEST(HandoverMessage, NamesComeBackInTheirOrderInPiecesOfAnySize) {
    const Names names = {"/図面/一階.jww", "/My Data/plan.JWW", "/a/b.jww", "/a/b.jww", "/x/改\n行.jww"};
    const std::vector<std::string> messages = EncodeHandover(names);
    ASSERT_EQ(messages.size(), 1u);
    for (std::size_t piece : {0, 1, 2, 7, 19}) EXPECT_EQ(ReadBack(messages, piece), names) << "pieces of " << piece;

    // No names: one message all the same, which brings the window to the front.
    const std::vector<std::string> none = EncodeHandover({});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], std::string(HandoverTag()) + '\0');
    EXPECT_EQ(ReadBack(none, 0), Names{});
}

// Thousands of long names go in several messages, each within the bound; a name that could never
// fit, and an empty one, are left out.
TEST(HandoverMessage, ManyNamesSplitIntoMessagesWithinTheBound) {
    Names names;
    for (int i = 0; i < 5000; ++i) names.push_back("/" + std::string(400, 'd') + "/" + std::to_string(i) + ".jww");
    Names sent = names;
    sent.insert(sent.begin() + 10, std::string(kHandoverMessageLimit, 'x'));
    sent.insert(sent.begin() + 20, "");
    const std::vector<std::string> messages = EncodeHandover(sent);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(ReadBack(messages, 4096), names);
}

struct RefusedCase {
    const char* name;
    std::string bytes;
};

class RefusedHandover : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedHandover, IsRefusedWithNoNames) {
    for (std::size_t piece : {0, 1, 3}) {
        const HandoverMessageReader reader = ReadInPieces(GetParam().bytes, piece);
        EXPECT_EQ(reader.state(), State::refused) << "pieces of " << piece;
        EXPECT_TRUE(reader.names().empty());
    }
}

std::string Tagged(const std::string& rest) { return std::string(HandoverTag()) + rest; }

INSTANTIATE_TEST_SUITE_P(
    Messages, RefusedHandover,
    ::testing::Values(RefusedCase{"Stranger", "GET / HTTP/1.1\r\n\r\n"},
                      RefusedCase{"OtherVersion", std::string("kestrin-handover/2\0/a.jww\0\0", 27)},
                      RefusedCase{"TagWithoutItsEnd", "kestrin-handover/1x"},
                      RefusedCase{"NamesBeyondTheBound", Tagged(std::string(kHandoverMessageLimit, 'a'))},
                      RefusedCase{"ManyFieldsBeyondTheBound",
                                  Tagged([] {
                                      std::string fields;
                                      while (fields.size() <= kHandoverMessageLimit) fields += std::string("a.jww\0", 6);
                                      return fields;
                                  }())}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandoverMessage, ACutMessageIsNotTakenAndBytesAfterTheEndAreIgnored) {
    const std::string message = EncodeHandover({"/a.jww", "/b.jww"}).front();
    for (std::size_t cut = 0; cut < message.size(); ++cut) {
        EXPECT_EQ(ReadInPieces(message.substr(0, cut), 1).state(), State::incomplete) << "cut at " << cut;
    }
    HandoverMessageReader reader;
    EXPECT_EQ(reader.take(message + "garbage"), State::complete);
    EXPECT_EQ(reader.take("more"), State::complete);
    EXPECT_EQ(reader.names(), (Names{"/a.jww", "/b.jww"}));
}

struct HandedNameCase {
    std::string folder;
    Names tokens;
    Names handed;
};

class NamesHandedOver : public ::testing::TestWithParam<HandedNameCase> {};

TEST_P(NamesHandedOver, AreFullPathsFromTheSecondCopysFolder) {
    EXPECT_EQ(NamesToHandOver(GetParam().tokens, platform::PathFromUtf8(GetParam().folder)), GetParam().handed);
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(
    Names, NamesHandedOver,
    ::testing::Values(
        HandedNameCase{"C:\\作業", {"plan.jww", ".\\sub\\b.JWW", "C:\\図面\\一階.jww", "notes.txt"},
                       {"C:\\作業\\plan.jww", "C:\\作業\\sub\\b.JWW", "C:\\図面\\一階.jww"}},
        HandedNameCase{"D:\\work", {"\\data\\plan.jww", "..\\x.jww", "\\\\server\\share\\p.jww"},
                       {"D:\\data\\plan.jww", "D:\\work\\..\\x.jww", "\\\\server\\share\\p.jww"}},
        HandedNameCase{"", {"plan.jww", "C:\\a\\b.jww"}, {"C:\\a\\b.jww"}},
        // the first preset, after the drawings
        HandedNameCase{"C:\\作業", {"週次.kestrin", "a.jww", "C:\\b.KESTRIN"}, {"C:\\作業\\a.jww", "C:\\作業\\週次.kestrin"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
#else
INSTANTIATE_TEST_SUITE_P(
    Names, NamesHandedOver,
    ::testing::Values(
        HandedNameCase{"/home/user/作業", {"plan.jww", "./sub/./b.JWW", "/data/図面/一階.jww", "notes.txt", "planjww"},
                       {"/home/user/作業/plan.jww", "/home/user/作業/sub/b.JWW", "/data/図面/一階.jww",
                        "/home/user/作業/planjww"}},
        // ".." stays: through a link it leads elsewhere than the path shows
        HandedNameCase{"/w", {"../x.jww", "a b.jww", " c.jww"}, {"/w/../x.jww", "/w/a b.jww", "/w/ c.jww"}},
        // the current folder not known: only full names can be handed over
        HandedNameCase{"", {"plan.jww", "/a/b.jww"}, {"/a/b.jww"}},
        // the first preset, after the drawings
        HandedNameCase{"/w", {"週次.kestrin", "a.jww", "/b.KESTRIN"}, {"/w/a.jww", "/w/週次.kestrin"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
#endif

class CoreHandover : public ::testing::Test {
protected:
    FakeView view;
    FakePrompter prompter;
    FakeDispatcher dispatcher;
    int finished = 0;
    MainWindowController controller{view, prompter, dispatcher, {{}, [this] { ++finished; }}};
};

TEST_F(CoreHandover, NamesAreListedAsTheCommandLinesAndTheWindowComesToTheFront) {
    controller.load(StartupState{{}, {"/a/b.jww"}});
    controller.takeHandedOverNames({"/c/d.JWW", "/a/b.jww", "/c/notes.txt", "/c/e.jww"});
    // A drawing already listed is not listed again.
    EXPECT_EQ(view.entries, (Names{"/a/b.jww", "/c/d.JWW", "/c/e.jww"}));
    EXPECT_EQ(view.broughtToFront, 1);

    controller.takeHandedOverNames({});
    EXPECT_EQ(view.entries.size(), 3u);
    EXPECT_EQ(view.broughtToFront, 2);
}

// While a run works the list stays as the run took it; the names join it when the run ends.
TEST_F(CoreHandover, NamesHandedOverDuringARunWaitForItsEnd) {
    kestrin::testing::TemporaryFolder folder;
    fs::create_directory(folder / "out");
    view.settings.folder = platform::PathToUtf8(folder / "out");
    const std::string broken = platform::PathToUtf8(folder / "broken.jww");
    kestrin::testing::WriteFileBytes(broken, "not a drawing");
    controller.load(StartupState{{}, {broken}});
    view.boxes.layer[0][2] = true;

    Names behindTheBox;
    prompter.whilePrompting = [&](const Prompt&) {
        controller.takeHandedOverNames({"/later/z.jww", "/later/a.JWW", "/later/x.txt"});
        behindTheBox = view.entries;
        EXPECT_EQ(view.broughtToFront, 1) << "the window comes to the front at once";
    };
    controller.run();
    ASSERT_TRUE(controller.running());
    ASSERT_TRUE(dispatcher.runUntil([&] { return finished == 1; }));
    EXPECT_EQ(behindTheBox, Names{broken});
    EXPECT_EQ(view.entries, (Names{"/later/a.JWW", "/later/z.jww", broken}));
    EXPECT_TRUE(view.reportShown);

    // Held names are added once, not again after the next run.
    prompter.whilePrompting = nullptr;
    controller.closeErrorReport();
    controller.run();
    ASSERT_TRUE(dispatcher.runUntil([&] { return finished == 2; }));
    EXPECT_EQ(view.entries.size(), 3u);
}

// A preset opened in the file manager while the window runs: its settings are shown at once,
// or, during a run, once the run has ended; the drawings beside it are listed as ever.
TEST_F(CoreHandover, APresetHandedOverIsShownWhenNoRunWorks) {
    kestrin::testing::TemporaryFolder folder;
    preset::RunSettings settings;
    settings.boxes.layer[5][5] = true;
    const std::string path = platform::PathToUtf8(folder.path() / platform::PathFromUtf8("週次.kestrin"));
    ASSERT_TRUE(preset::SavePresetFile(path, settings));
    controller.takeHandedOverNames({"/c/d.jww", path});
    EXPECT_EQ(view.entries, Names{"/c/d.jww"});
    EXPECT_TRUE(view.boxes.layer[5][5]);

    fs::create_directory(folder / "out");
    view.settings.folder = platform::PathToUtf8(folder / "out");
    const std::string broken = platform::PathToUtf8(folder / "broken.jww");
    kestrin::testing::WriteFileBytes(broken, "not a drawing");
    controller.load(StartupState{{}, {broken}});
    view.boxes = SelectionBoxes{};
    view.boxes.layer[0][2] = true;
    settings.boxes.layer[5][5] = false;
    settings.boxes.layer[6][6] = true;
    ASSERT_TRUE(preset::SavePresetFile(path, settings));
    bool shownDuringTheRun = false;
    prompter.whilePrompting = [&](const Prompt&) {
        controller.takeHandedOverNames({path});
        shownDuringTheRun = shownDuringTheRun || view.boxes.layer[6][6];
    };
    controller.run();
    ASSERT_TRUE(dispatcher.runUntil([&] { return finished == 1; }));
    EXPECT_FALSE(shownDuringTheRun);
    EXPECT_TRUE(view.boxes.layer[6][6]);
    EXPECT_FALSE(view.boxes.layer[0][2]);
}

}  // namespace
}  // namespace kestrin::desk::testing
