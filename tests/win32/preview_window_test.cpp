// The Windows preview window in this process, under Windows or Wine: opened from "プレビュー"
// with a corpus drawing highlighted, its controls and texts, the count and the highlight
// following the boxes as they are clicked, the toggle to the drawing as written, the view's keys,
// wheel, drag and double-click, a drawing that cannot be read, and no read while a run works.
// The pane is painted with GDI+ into its back buffer, which the tests look at.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "desk/main_window_controller.h"
#include "desk/window_menu.h"
#include "messages/preview_texts.h"
#include "platform/file_access.h"
#include "platform/wide_text_win.h"
#include "render_gdiplus/gdiplus_scene_painter.h"
#include "tests/win32/message_pump.h"
#include "tests/desk/box_scenarios.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"
#include "win32/main_window_layout.h"
#include "win32/preview_window.h"
#include "win32/win32_main_window.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

namespace fs = std::filesystem;
using platform::windows::WideFromUtf8;

// GetWindowTextLengthW leaves the closing NUL out, so the buffer gets one character more.
// GetWindowTextW returns the count it copied, again without the NUL, and the second resize cuts
// the text to that: a caption of 4 characters takes a buffer of 5 and ends as 4, an empty one
// takes 1 and ends empty.
std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The message texts are UTF-8 and the controls' texts UTF-16; the expected text is converted so
// that the two can be compared.
std::wstring W(const std::string& utf8) { return WideFromUtf8(utf8); }

// Pixels of about the highlight colour (255, 96, 0); antialiased edges count when near enough.
int HighlightPixels(const PanePicture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The pixel holds red, green and blue in its low three bytes, from high to low; the
            // top byte is not looked at.
            const std::uint32_t c = picture.at(x, y);
            const int red = static_cast<int>(c >> 16 & 0xFF), green = static_cast<int>(c >> 8 & 0xFF),
                      blue = static_cast<int>(c & 0xFF);
            // Lets through red from 216, green 57 to 135 and blue up to 39. An edge pixel with a
            // tenth of white mixed in, about (255, 112, 25), still counts; one mixed half with
            // white, about (255, 176, 128), does not, nor does white itself.
            count += red > 215 && std::abs(green - 96) < 40 && blue < 40 ? 1 : 0;
        }
    }
    return count;
}

// A real main window with its controller, pumped by the test's own thread. What a sent message
// changes directly can be checked at once; what arrives later, such as a drawing that has been
// read or a repaint, needs pumpUntil.
class Win32Preview : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    void SetUp() override {
        // A failure here ends SetUp and the test body is skipped, but TearDown still runs; its
        // resets do nothing on pointers that are still null.
        ASSERT_TRUE(gdiplus_.ok());
        corpus_ = kestrin::testing::LoadCorpus();
        window = std::make_unique<Win32MainWindow>();
        controller = std::make_unique<desk::MainWindowController>(
            *window, prompter, *window->dispatcher(), desk::MainWindowController::Callbacks{[] {}, [] {}}, 1);
        // The controller is built on the window, so the window learns of it only in this second
        // step, before it is shown and can send anything on.
        window->attach(*controller);
        window->show(SW_SHOWNOACTIVATE);
        // Kept as UTF-8, the form in which the window gives its entries back, so that highlight()
        // can find it by comparing strings.
        broken_ = platform::PathToUtf8(folder_ / "broken.jww");
        kestrin::testing::WriteFileBytes(folder_ / "broken.jww", "JwwData. but nothing after it");
    }

    void TearDown() override {
        // The controller was given the window and its dispatcher by reference, so it goes first,
        // while both still exist.
        controller.reset();
        window.reset();
    }

    HWND control(int id) const { return window->control(id); }
    // BM_CLICK is sent, not posted: the button has notified its parent by the time this returns,
    // which is why the tests read the status line straight after a click.
    void click(int id) const { ::SendMessageW(control(id), BM_CLICK, 0, 0); }

    template <class Done>
    bool pumpUntil(Done done, int seconds = 60) {
        return testing::PumpUntil(*window, done, seconds);
    }
    // Runs messages for a fixed time, for checks that something does not happen. pumpUntil's
    // default limit of 60 seconds still applies, so a longer wait would be cut short.
    void pumpFor(int milliseconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }

    // Highlights the list's entry `entry`, as a click on it does.
    void highlight(const std::string& entry) {
        const auto entries = window->targetEntries();
        const auto at = std::find(entries.begin(), entries.end(), entry);
        // The entry's position in targetEntries() is used as its row in the list box. LB_SETCURSEL
        // sends no LBN_SELCHANGE of its own, so the notification is sent by hand afterwards. A
        // missing entry ends only this helper, not the test that called it.
        ASSERT_NE(at, entries.end());
        ::SendMessageW(control(kTargetList), LB_SETCURSEL, static_cast<WPARAM>(at - entries.begin()), 0);
        ::SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(kTargetList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(control(kTargetList)));
    }

    // The corpus drawing Test2 (71 objects: 4 on 0-2, 31 on 0-5, 15 on 0-6, 21 on 0-8).
    const kestrin::testing::CorpusEntry* test2() const {
        for (const auto& entry : corpus_) {
            if (entry.name == "jwcad/Test2.jww") return &entry;
        }
        // Null when the corpus lacks the drawing; each test asserts on this before openWithTest2()
        // dereferences the result.
        return nullptr;
    }

    // Returns with Test2 read and the preview open on it, so callers can check its texts without
    // pumping. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    PreviewWindow& openWithTest2() {
        const kestrin::testing::CorpusEntry* entry = test2();
        // highlight() looks the entry up by its exact text, so the path is brought to one
        // spelling, without "." or ".." parts and with backslashes.
        path_ = platform::PathToUtf8(entry->path.lexically_normal().make_preferred());
        // The unreadable file is listed second, so that a test can move the highlight to it
        // without loading again.
        controller->load(desk::StartupState{{}, {path_, broken_}});
        highlight(path_);
        EXPECT_TRUE(pumpUntil([&] { return window->insight() != nullptr; }));
        click(kPreviewButton);
        EXPECT_NE(window->preview(), nullptr);
        return *window->preview();
    }

    // Declared first, so it is destroyed after all the members below.
    render_gdiplus::GdiplusSession gdiplus_;
    kestrin::testing::TemporaryFolder folder_;
    std::vector<kestrin::testing::CorpusEntry> corpus_;
    std::string broken_, path_;
    desk::testing::FakePrompter prompter;
    std::unique_ptr<Win32MainWindow> window;
    std::unique_ptr<desk::MainWindowController> controller;
};

TEST_F(Win32Preview, OpensFromTheButtonWithTheHighlightedDrawing) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    ASSERT_NE(test2(), nullptr);
    EXPECT_EQ(TextOf(control(kPreviewButton)), W(messages::PreviewButtonCaption() + "(&V)"));
    EXPECT_EQ(window->preview(), nullptr) << "made by the first click";

    PreviewWindow& preview = openWithTest2();
    EXPECT_TRUE(::IsWindowVisible(preview.handle()));
    EXPECT_EQ(::GetWindow(preview.handle(), GW_OWNER), window->handle()) << "owned by the main window";
    EXPECT_EQ(TextOf(preview.handle()), W(messages::PreviewWindowTitle()));
    EXPECT_EQ(TextOf(preview.control(PreviewWindow::kPreviewResultOnly)), L"書き込まれる図面を表示");
    EXPECT_EQ(TextOf(preview.control(PreviewWindow::kPreviewFit)), L"全体表示");
    EXPECT_NE(::GetWindowLongPtrW(preview.control(PreviewWindow::kPreviewFileName), GWL_STYLE) & SS_PATHELLIPSIS, 0)
        << "a long path is shortened in its middle";
    EXPECT_EQ(preview.pathText(), W(path_));
    EXPECT_EQ(preview.statusText(), L"オブジェクト 71　削除するレイヤが指定されていません");
    EXPECT_EQ(preview.hiddenLayersText(), W(messages::HiddenLayersText({}, {})));
    EXPECT_EQ(HighlightPixels(preview.picture()), 0);

    // Beside the main window, never over its layer grid.
    RECT main{}, placed{};
    ::GetWindowRect(window->handle(), &main);
    ::GetWindowRect(preview.handle(), &placed);
    // The left edge of the first group box, scaled to the window's DPI and turned into a screen
    // coordinate; only x is used.
    POINT gridLeft{Scaled(GroupBoxPlace(0).x, window->dpi()), 0};
    ::ClientToScreen(window->handle(), &gridLeft);
    // Two rectangles overlap when each starts before the other ends, on both axes. The second one
    // here runs from the grid's left edge to the main window's right edge over its full height, so
    // covering what lies left of the grid is allowed, and edges that only touch do not count.
    const bool overGrid = placed.left < main.right && gridLeft.x < placed.right && placed.top < main.bottom &&
                          main.top < placed.bottom;
    EXPECT_FALSE(overGrid);

    // Closed, it is hidden; the button shows the same window again.
    ::SendMessageW(preview.handle(), WM_CLOSE, 0, 0);
    // WM_CLOSE only hides the window, so the `preview` reference stays good for the checks below.
    EXPECT_FALSE(::IsWindowVisible(preview.handle()));
    click(kPreviewButton);
    EXPECT_EQ(window->preview(), &preview);
    EXPECT_TRUE(::IsWindowVisible(preview.handle()));
}

TEST_F(Win32Preview, BoxClicksChangeTheCountAndTheHighlightAndTheToggleLeavesThemOut) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    ASSERT_NE(test2(), nullptr);
    PreviewWindow& preview = openWithTest2();

    // Taken before the click, so that a paint caused by it is sure to raise the count above this
    // value.
    const std::uint64_t painted = preview.paintCount();
    click(LayerBoxId(0, 5));
    EXPECT_EQ(preview.statusText(), L"削除されるオブジェクト 31 / 71（橙色）");
    ASSERT_TRUE(pumpUntil([&] { return preview.paintCount() > painted; })) << "the pane is painted again by itself";
    const int marked = HighlightPixels(preview.picture());
    EXPECT_GT(marked, 50);

    click(LayerBoxId(0, 8));
    // 31 objects on 0-5 and 21 on 0-8 make 52.
    EXPECT_EQ(preview.statusText(), L"削除されるオブジェクト 52 / 71（橙色）");
    // No messages are pumped since the click, so this counts on picture() showing the new boxes
    // without waiting for a paint message.
    EXPECT_GT(HighlightPixels(preview.picture()), marked);

    ::SendMessageW(preview.control(PreviewWindow::kPreviewResultOnly), BM_CLICK, 0, 0);
    // The same boxes counted from the other side: 71 - 52 = 19 are left.
    EXPECT_EQ(preview.statusText(), L"書き込まれるオブジェクト 19 / 71（削除 52）");
    EXPECT_EQ(HighlightPixels(preview.picture()), 0) << "the drawing as it will be written";
    ::SendMessageW(preview.control(PreviewWindow::kPreviewResultOnly), BM_CLICK, 0, 0);

    // The group box marks its whole row; five option boxes make a run refused, which the status says.
    click(GroupBoxId(0));
    // All 71 objects of Test2 lie in group 0, so its row takes in the whole drawing.
    EXPECT_EQ(preview.statusText(), L"削除されるオブジェクト 71 / 71（橙色）");
    for (int k = 0; k < 5; ++k) click(OptionBoxId(k));
    const std::wstring status = preview.statusText();
    EXPECT_NE(status.find(L"　※ "), std::wstring::npos) << platform::windows::Utf8FromWide(status);
    // The second click on the group box clears its whole row, 0-5 and 0-8 included, though those
    // were ticked one by one; the loop after it unticks the options.
    click(GroupBoxId(0));
    for (int k = 0; k < 5; ++k) click(OptionBoxId(k));
    EXPECT_EQ(preview.statusText(), L"オブジェクト 71　削除するレイヤが指定されていません");
    EXPECT_EQ(HighlightPixels(preview.picture()), 0);
}

// A preset's boxes, shown in the grid with no click, are what the open preview marks.
TEST_F(Win32Preview, APresetShownInTheGridIsMarkedInThePreview) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    ASSERT_NE(test2(), nullptr);
    PreviewWindow& preview = openWithTest2();
    // Goes the way a user does, through the menu item; the fake prompter answers the file dialog
    // with the path just written. `layers` is spliced into the JSON array, so an empty string
    // gives a valid preset with no layers.
    const auto load = [&](const std::string& layers) {
        const std::string path = platform::PathToUtf8(folder_.path() / "preset.kestrin");
        kestrin::testing::WriteFileBytes(path, R"({"format": "kestrin-preset", "version": 1, "layers": [)" + layers + "]}");
        prompter.fileToOpen = path;
        desk::ChooseMenuItem(*controller, desk::MenuRole::loadPreset);
    };
    load(R"("0:5", "0:8")");
    EXPECT_EQ(preview.statusText(), L"削除されるオブジェクト 52 / 71（橙色）");
    // Each preset replaces the boxes of the one before: this one takes the whole of group 0, and
    // the empty one after it leaves nothing marked.
    load(R"("0:*")");
    EXPECT_EQ(preview.statusText(), L"削除されるオブジェクト 71 / 71（橙色）");
    load("");
    EXPECT_EQ(preview.statusText(), L"オブジェクト 71　削除するレイヤが指定されていません");
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST_F(Win32Preview, KeysWheelDragAndDoubleClickMoveTheView) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    ASSERT_NE(test2(), nullptr);
    PreviewWindow& preview = openWithTest2();
    const HWND pane = preview.control(PreviewWindow::kPreviewCanvas);
    const PanePicture fitted = preview.picture();
    // The picture only points at its pixels, so they are copied before the next paint can change
    // them.
    const std::vector<std::uint32_t> before(fitted.pixels, fitted.pixels + fitted.width * fitted.height);

    ::SendMessageW(pane, WM_CHAR, L'+', 0);
    EXPECT_NEAR(preview.view().zoom, 1.25, 1e-12);
    const PanePicture zoomed = preview.picture();
    EXPECT_NE(std::vector<std::uint32_t>(zoomed.pixels, zoomed.pixels + zoomed.width * zoomed.height), before)
        << "painted anew at the new zoom";
    ::SendMessageW(pane, WM_CHAR, L'-', 0);
    EXPECT_NEAR(preview.view().zoom, 1.0, 1e-12);

    // Two notches of the wheel at a point of the pane, given in screen pixels as the system does.
    POINT at{40, 30};
    ::ClientToScreen(pane, &at);
    ::SendMessageW(pane, WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    // Each notch multiplies the zoom by 1.25, as "+" does: 1.25 × 1.25 = 1.5625.
    EXPECT_NEAR(preview.view().zoom, 1.5625, 1e-12);
    EXPECT_NE(preview.view().pan, (scene::Point{0, 0})) << "zoomed around the pointer, not the centre";
    ::SendMessageW(pane, WM_CHAR, L'0', 0);
    EXPECT_EQ(preview.view(), scene::ViewTransform{});

    ::SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    ::SendMessageW(pane, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(130, 90));
    ::SendMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(130, 90));
    // The pan is the pointer's way in pixels: 130 - 100 = 30 across and 90 - 100 = -10 down.
    EXPECT_EQ(preview.view().pan, (scene::Point{30, -10}));
    ::SendMessageW(pane, WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));
    EXPECT_EQ(preview.view().pan, (scene::Point{30, -10})) << "the drag has ended";
    ::SendMessageW(pane, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 100));
    EXPECT_EQ(preview.view(), scene::ViewTransform{});

    ::SendMessageW(pane, WM_CHAR, L'+', 0);
    ::SendMessageW(pane, WM_KEYDOWN, VK_HOME, 0);
    // "+" comes before each reset so that there is a changed view to undo.
    EXPECT_EQ(preview.view(), scene::ViewTransform{});
    ::SendMessageW(pane, WM_CHAR, L'+', 0);
    ::SendMessageW(preview.control(PreviewWindow::kPreviewFit), BM_CLICK, 0, 0);
    EXPECT_EQ(preview.view(), scene::ViewTransform{});
}

TEST_F(Win32Preview, ADrawingThatCannotBeReadAndNothingReadWhileARunWorks) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    ASSERT_NE(test2(), nullptr);
    PreviewWindow& preview = openWithTest2();

    highlight(broken_);
    ASSERT_TRUE(pumpUntil([&] { return preview.state().path() == broken_; }));
    EXPECT_EQ(preview.state().drawing(), nullptr);
    // The text of the message box a run shows for the same drawing, on one line.
    EXPECT_EQ(preview.statusText().rfind(L"読み込めません：", 0), 0u);
    EXPECT_EQ(preview.hiddenLayersText(), L"");

    // No run is started; the window and the follower each keep their own flag, so both are set
    // here and both cleared below.
    window->setRunning(true);
    window->highlightFollower().setRunning(true);
    highlight(path_);
    // Nothing signals that a read was not begun, so the test gives one 800 ms in which to show up.
    pumpFor(800);
    EXPECT_EQ(window->insight(), nullptr) << "nothing is read while a run works";
    EXPECT_EQ(preview.state().drawing(), nullptr);
    window->setRunning(false);
    window->highlightFollower().setRunning(false);
    // The highlight is not set again: the one made during the run has to be taken up once the
    // flags are cleared.
    ASSERT_TRUE(pumpUntil([&] { return preview.state().drawing() != nullptr; }));
    EXPECT_EQ(preview.statusText(), L"オブジェクト 71　削除するレイヤが指定されていません");

    ::SendMessageW(control(kTargetList), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    highlight(path_);
    click(kClearAllButton);  // "ALL クリア": nothing highlighted
    ASSERT_TRUE(pumpUntil([&] { return preview.state().drawing() == nullptr; }));
    EXPECT_EQ(preview.statusText(), W(messages::PreviewNothingHighlightedText()));
}

// Opened while a drawing that cannot be read is highlighted, the preview says so at once.
TEST_F(Win32Preview, OpenedOnADrawingThatCannotBeReadShowsTheFailure) {
    controller->load(desk::StartupState{{}, {broken_}});
    highlight(broken_);
    // The failure is known before the preview exists, so the preview must take up the present
    // state when it opens; no later change will bring it the text.
    ASSERT_TRUE(pumpUntil([&] {
        return window->highlightFollower().shown().status == desk::HighlightedDrawing::Status::failed;
    }));
    click(kPreviewButton);
    ASSERT_NE(window->preview(), nullptr);
    // rfind from position 0 can match only at the very start, so this checks how the text begins
    // and leaves the reason after it open.
    EXPECT_EQ(window->preview()->statusText().rfind(L"読み込めません：", 0), 0u);
}

// The box scenarios in this window: its real boxes clicked, its preview's status line read.
class Win32BoxScenario : public Win32Preview, public ::testing::WithParamInterface<desk::testing::BoxScenario> {};

// The clicks of a scenario build on each other in one window. A wrong status does not stop the
// rest, and the control id in the message tells which click it followed.
TEST_P(Win32BoxScenario, PreviewStatusFollowsEachClick) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    ASSERT_NE(test2(), nullptr);
    PreviewWindow& preview = openWithTest2();
    using desk::testing::BoxClick;
    for (const BoxClick& click : GetParam().clicks) {
        const int id = click.box == BoxClick::Box::layer   ? LayerBoxId(click.index, click.layer)
                       : click.box == BoxClick::Box::group ? GroupBoxId(click.index)
                                                           : OptionBoxId(click.index);
        // The loop variable hides the fixture's click(), hence `this->`.
        this->click(id);
        // An empty status marks a step on the way, which is clicked but not checked.
        if (!click.status.empty()) {
            EXPECT_EQ(platform::windows::Utf8FromWide(preview.statusText()), click.status) << id;
        }
    }
}

// The scenario's name becomes part of the test's name, so it must be unique and hold only ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, Win32BoxScenario, ::testing::ValuesIn(desk::testing::BoxScenarios()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kestrin::win32
