// The native "名前で指定" window in this process, under Windows or Wine, over corpus copies: the
// list's names with their drawings and objects, the filter, a name checked through its list view
// check box marking its boxes on the grid for the highlighted drawing and its objects in the
// preview, input refused while a run works, and the run deleting by the name.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "desk/main_window_controller.h"
#include "jww/jww_file.h"
#include "model/drawing_statistics.h"
#include "model/store_operations.h"
#include "platform/file_access.h"
#include "platform/wide_text_win.h"
#include "tests/win32/message_pump.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"
#include "win32/main_window_layout.h"
#include "win32/win32_main_window.h"

namespace kestrin::win32 {
namespace {

namespace fs = std::filesystem;

std::int64_t ObjectsOnLayer(const fs::path& file, int g, int l) {
    jww::DrawingContext context;
    JwwData drawing;
    ResetDrawing(drawing);
    if (!jww::ReadJwwFile(context, platform::PathToUtf8(file), drawing)) return -1;
    return CountObjectsByLayer(drawing.store.entities).byLayer[LayerIndex(g, l)];
}

class Win32NameChoice : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{sizeof(controls),
                                      ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    void SetUp() override {
        window = std::make_unique<Win32MainWindow>();
        controller = std::make_unique<desk::MainWindowController>(
            *window, prompter, *window->dispatcher(), desk::MainWindowController::Callbacks{{}, [this] { ++finished; }}, 1);
        window->attach(*controller);
        window->show(SW_SHOWNOACTIVATE);
    }

    void TearDown() override {
        controller.reset();
        window.reset();
    }

    template <class Done>
    bool pumpUntil(Done done) {
        return testing::PumpUntil(*window, done);
    }

    void highlight(int row) const {
        ::SendMessageW(window->control(kTargetList), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        ::SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(kTargetList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(window->control(kTargetList)));
    }

    int rowOf(const NameChoiceWindow& names, const std::wstring& shown) const {
        for (std::size_t i = 0; i < names.shownRows().size(); ++i) {
            if (names.cellText(static_cast<int>(i), 0) == shown) return static_cast<int>(i);
        }
        return -1;
    }

    desk::testing::FakePrompter prompter;
    std::unique_ptr<Win32MainWindow> window;
    std::unique_ptr<desk::MainWindowController> controller;
    int finished = 0;
    kestrin::testing::TemporaryFolder folder_;
};

TEST_F(Win32NameChoice, ANameCheckedIsMarkedOnTheGridAndInThePreviewAndDeletedByTheRun) {
    const std::vector<kestrin::testing::CorpusEntry> corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    fs::create_directories(folder_.path() / "out");
    std::vector<std::string> entries;
    for (const char* name : {"jwcad/サンプル.jww", "jwcad/Ａマンション平面例.jww"}) {
        const fs::path as = folder_.path() / platform::PathFromUtf8(name).filename();
        kestrin::testing::WriteFileBytes(as, kestrin::testing::ReadFileBytes(kestrin::testing::CorpusDirectory() /
                                                                             platform::PathFromUtf8(name)));
        entries.push_back(platform::PathToUtf8(as));
    }
    controller->load(desk::StartupState{folder_.path() / "out", entries});

    window->openNameChoice();
    NameChoiceWindow* names = window->nameChoice();
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->isShown());
    ASSERT_TRUE(pumpUntil([&] {
        return controller->nameReading() == desk::MainWindowController::NameReading::idle && !names->shownRows().empty();
    }));
    int row = rowOf(*names, L"寸法");
    ASSERT_GE(row, 0);
    EXPECT_EQ(names->cellText(row, 1), L"2");
    EXPECT_EQ(names->cellText(row, 2), L"98");  // 62 on 0-5 of one, 36 on 0-7 ("　寸法") of the other
    EXPECT_NE(names->statusText().find(L"レイヤ名"), std::wstring::npos);

    names->setFilter(L"寸　法");  // folded as the names are
    ASSERT_EQ(names->shownRows().size(), 1u);
    names->setRowChecked(0, true);
    EXPECT_EQ(controller->nameSelection().layerPatterns.size(), 1u);
    names->setFilter(L"");
    row = rowOf(*names, L"寸法");
    ASSERT_GE(row, 0);
    EXPECT_TRUE(names->rowChecked(row)) << "the check stays as the filter goes";

    // The grid marks the boxes the name selects in the highlighted drawing; the preview marks them.
    ::SendMessageW(window->control(LayerBoxId(0, 8)), BM_CLICK, 0, 0);
    highlight(0);
    ASSERT_TRUE(pumpUntil([&] { return window->insight() != nullptr; }));
    for (int i = 0; i < kLayerCount; ++i) EXPECT_EQ(window->nameMarkedLayers()[i], i == LayerIndex(0, 5)) << i;
    window->openPreview();
    ASSERT_TRUE(pumpUntil([&] { return window->preview()->statusText().find(L"216 / ") != std::wstring::npos; }))
        << platform::windows::Utf8FromWide(window->preview()->statusText());  // 62 by the name, 154 on 0-8 by hand
    highlight(1);
    ASSERT_TRUE(pumpUntil([&] { return window->nameMarkedLayers()[LayerIndex(0, 7)]; }));
    EXPECT_FALSE(window->nameMarkedLayers()[LayerIndex(0, 5)]);

    names->setRowChecked(row, false);
    EXPECT_FALSE(window->nameMarkedLayers()[LayerIndex(0, 7)]);
    names->setRowChecked(row, true);

    controller->run();
    EXPECT_TRUE(controller->running());
    // A click on the name's check box while the run works reaches nothing: the run has its names.
    const HWND list = ::GetDlgItem(names->handle(), NameChoiceWindow::kNameList);
    RECT bounds{};
    ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS);
    const LPARAM at = MAKELPARAM(bounds.left + 8, (bounds.top + bounds.bottom) / 2);
    for (const UINT button : {WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        MSG click{list, button, button == WM_LBUTTONDOWN ? MK_LBUTTON : 0u, at, 0, {}};
        window->deliver(click);
    }
    EXPECT_TRUE(names->rowChecked(row));
    ASSERT_TRUE(pumpUntil([&] { return finished == 1; }));
    EXPECT_EQ(ObjectsOnLayer(folder_.path() / "out" / u8"new_サンプル.jww", 0, 5), 0);
    EXPECT_EQ(ObjectsOnLayer(folder_.path() / "out" / u8"new_Ａマンション平面例.jww", 0, 7), 0);
    EXPECT_EQ(ObjectsOnLayer(folder_.path() / "out" / u8"new_Ａマンション平面例.jww", 0, 5), 140);
}

}  // namespace
}  // namespace kestrin::win32
