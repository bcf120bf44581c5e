// The native Windows window in this process, under Windows or Wine: every control's caption,
// initial state and place, the linkage of the group boxes and the save-mode boxes, files dropped
// as a real HDROP, and runs over corpus copies through the window core with a prompter that
// answers: the files written, the error report window's lists, the completion question's Yes and
// No. The system's controls are driven as the user drives them (BM_CLICK, WM_DROPFILES).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <map>
#include <filesystem>
#include <memory>

#include "desk/layer_insight.h"
#include "desk/main_window_controller.h"
#include "desk/window_menu.h"
#include "preset/preset_file.h"
#include "messages/folder_texts.h"
#include "messages/run_refusals.h"
#include "messages/window_texts.h"
#include "platform/file_access.h"
#include "platform/wide_text_win.h"
#include "tests/win32/message_pump.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"
#include "tests/support/window_captions.h"
#include "win32/handover_win32.h"
#include "win32/main_window_layout.h"
#include "win32/win32_main_window.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

namespace fs = std::filesystem;
using desk::testing::FakePrompter;
using desk::testing::Prompt;
using platform::windows::Utf8FromWide;
using platform::windows::WideFromUtf8;

// The caption `name` has in `captions`; empty for a control that shows none.
std::string CaptionNamed(const std::vector<std::pair<std::string, std::string>>& captions, const std::string& name) {
    // A linear search that ends at the first match. A name that is not in the table gives an empty
    // text, so a control without an expected caption is checked to show none.
    for (const auto& [known, caption] : captions) {
        if (known == name) return caption;
    }
    return {};
}

std::wstring TextOf(HWND control) {
    // The length leaves out the closing NUL that GetWindowTextW writes, so the buffer gets one
    // character more and the resize cuts it off again: "new_" needs a buffer of 5 and returns 4.
    // An empty control ends as an empty string.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The texts a list box shows, top to bottom, as UTF-8.
std::vector<std::string> ListTexts(HWND list) {
    std::vector<std::string> texts;
    // On failure the count is LB_ERR, which is -1, and the loop then runs not once.
    const auto count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        // LB_GETTEXT copies without asking for the buffer's size. The row's length is therefore
        // asked first, with one character added for the NUL, and the returned length trims the
        // text.
        std::wstring text(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, row, 0)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()))));
        texts.push_back(Utf8FromWide(text));
    }
    return texts;
}

// Only BST_CHECKED counts, so a box in the grey third state would read as unchecked.
bool Checked(HWND box) { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// A control's place in its parent's client area.
Place PlaceOf(HWND control) {
    // GetWindowRect answers in screen coordinates. Mapping both corners to the parent makes the
    // result comparable with the layout's places wherever the window stands on the desktop.
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// Four separate checks, none of which stops the test, so one run shows each coordinate that is
// off. `name` tells which control it was, as the line number is the same for all of them.
void ExpectPlace(HWND control, const Place& expected, const std::string& name) {
    const Place place = PlaceOf(control);
    EXPECT_EQ(place.x, expected.x) << name;
    EXPECT_EQ(place.y, expected.y) << name;
    EXPECT_EQ(place.width, expected.width) << name;
    EXPECT_EQ(place.height, expected.height) << name;
}

// A drop as Explorer makes it: DROPFILES and the wide names, each closed by a NUL, two at the end.
HDROP MakeDrop(const std::vector<std::wstring>& paths) {
    // The count starts at 1 for the second NUL that ends the list, and each path adds its own.
    // "C:\a" and "C:\b" give 1 + 5 + 5 = 11 characters after the header.
    std::size_t characters = 1;
    for (const std::wstring& path : paths) characters += path.size() + 1;
    // GHND asks for movable memory filled with zeros. The drop point and the flag for the
    // non-client area, which are not set below, thus stay zero, and the block has to be locked
    // before it can be written.
    const HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    // `pFiles` is the distance in bytes from the start of the structure to the first name. `fWide`
    // says that the names are UTF-16; without it they would be read as single-byte text.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    // The step over the header is made on a char pointer, so that sizeof counts bytes and not
    // whole structures.
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(drop) + sizeof(DROPFILES));
    for (const std::wstring& path : paths) {
        // The copied size includes the path's own NUL, and `names` then moves past it to where the
        // next path begins.
        std::memcpy(names, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
        names += path.size() + 1;
    }
    *names = L'\0';
    ::GlobalUnlock(memory);
    // Nothing in these tests frees the memory. It goes with the message, since the receiver of
    // WM_DROPFILES ends the drop with DragFinish.
    return static_cast<HDROP>(memory);
}

// Puts a real window and the real controller together and fakes only the prompter, so message
// boxes and file dialogs are recorded and answered at once instead of waiting for a user. Each
// test gets a fresh set of the three.
class Win32Window : public ::testing::Test {
protected:
    // The common controls' classes, such as the progress bar's, must be registered before a window
    // can create them. Once per suite is enough, and suites derived from this fixture inherit the
    // call.
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    // The order is fixed: the controller is built on the window and its dispatcher, so the window
    // comes first, and the window learns of its controller before it is shown and can pass
    // anything on.
    void SetUp() override {
        window = std::make_unique<Win32MainWindow>();
        // The two callbacks only count. `ended` rises when the program is asked to end, `finished`
        // when a run is over, so the tests can tell a completed run from a refused one.
        controller = std::make_unique<desk::MainWindowController>(
            *window, prompter, *window->dispatcher(),
            desk::MainWindowController::Callbacks{[this] { ++ended; }, [this] { ++finished; }}, 1);
        window->attach(*controller);
        window->show(SW_SHOWNOACTIVATE);
    }

    // The reverse of SetUp. The controller was given references to the window and its dispatcher,
    // so it has to go while both still exist.
    void TearDown() override {
        controller.reset();
        window.reset();
    }

    HWND control(int id) const { return window->control(id); }
    // BM_CLICK acts before SendMessageW returns, so the effect can be checked on the next line. It
    // goes straight to the control and does not pass through `deliver`, where the window sees
    // messages as from the program's loop.
    void click(int id) const { ::SendMessageW(control(id), BM_CLICK, 0, 0); }
    // The user highlights a row of List1 (-1: none), as a click on it does.
    void highlight(int row) const {
        ::SendMessageW(control(kTargetList), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        ::SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(kTargetList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(control(kTargetList)));
    }
    // Loads entries through the controller, as at the program's start. It adds to what is listed
    // and does not replace it, and the names need not exist on disk.
    void list(const std::vector<std::string>& entries) const { controller->load(desk::StartupState{{}, entries}); }

    // Runs the thread's messages, as the program's loop does, until `done` or 60 s.
    template <class Done>
    bool pumpUntil(Done done) {
        // False means that the time ran out before `done` held, so callers that depend on the
        // outcome have to assert the result.
        return testing::PumpUntil(*window, done);
    }

    // Declared before the controller that uses it, so it is also destroyed after it, even if
    // TearDown did not run.
    FakePrompter prompter;
    std::unique_ptr<Win32MainWindow> window;
    std::unique_ptr<desk::MainWindowController> controller;
    int ended = 0;
    int finished = 0;
};

// The expected places come from the same layout tables the window uses, scaled to its dpi. The
// test therefore shows that the tables reach the real controls, on a machine of any scaling.
TEST_F(Win32Window, ShowsTheCaptionsPlacesAndInitialStateOfEveryControl) {
    EXPECT_EQ(TextOf(window->handle()), WideFromUtf8(messages::MainCaption()));
    const UINT dpi = window->dpi();
    RECT client{};
    ::GetClientRect(window->handle(), &client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and the height.
    EXPECT_EQ(client.right, Scaled(kClientWidth, dpi));
    EXPECT_EQ(client.bottom, Scaled(kClientHeight, dpi));
    const auto style = ::GetWindowLongPtrW(window->handle(), GWL_STYLE);
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0) << "no maximize button";
    EXPECT_EQ(style & WS_THICKFRAME, 0) << "a fixed size";
    EXPECT_NE(style & WS_MINIMIZEBOX, 0);

    // One pass over the table of controls that stand alone. The boxes that come in rows, for
    // groups, layers and options, are checked by their own loops below.
    for (const ControlLayout& layout : SingleControls()) {
        const HWND made = control(layout.id);
        ASSERT_NE(made, nullptr) << layout.name;
        // The affix field starts with a default text and not with a caption from the table.
        if (layout.id == kAffixText) {
            // Lists, the drop-down list and the folder path hold contents that depend on the
            // machine or the user, so no fixed caption is expected of them.
            EXPECT_EQ(TextOf(made), L"new_");
        } else if (layout.kind != ControlKind::listBox && layout.kind != ControlKind::comboBox &&
                   layout.id != kFolderPathField) {
            EXPECT_EQ(Utf8FromWide(TextOf(made)),
                      CaptionNamed(kestrin::testing::ExpectedMainCaptions(), std::string(layout.name)))
                << layout.name;
        }
        Place expected = Scaled(layout.place, dpi);
        // A closed drop-down list is as high as its face, whatever room its list has.
        if (layout.kind == ControlKind::comboBox) expected.height = PlaceOf(made).height;
        ExpectPlace(made, expected, std::string(layout.name));
    }
    // The captions are built from one digit: group 3 reads "3 Group" and its layer 5 reads "5". No
    // box of the grid starts checked.
    for (int g = 0; g < kGroupCount; ++g) {
        EXPECT_EQ(TextOf(control(GroupBoxId(g))), std::wstring(1, LayerDigit(g)) + L" Group");
        ExpectPlace(control(GroupBoxId(g)), Scaled(GroupBoxPlace(g), dpi), "group " + std::to_string(g));
        EXPECT_FALSE(Checked(control(GroupBoxId(g))));
        for (int l = 0; l < kLayersPerGroup; ++l) {
            EXPECT_EQ(TextOf(control(LayerBoxId(g, l))), std::wstring(1, LayerDigit(l)));
            ExpectPlace(control(LayerBoxId(g, l)), Scaled(LayerBoxPlace(g, l), dpi), "layer box");
            EXPECT_FALSE(Checked(control(LayerBoxId(g, l))));
        }
    }
    // F at the bottom.
    EXPECT_GT(PlaceOf(control(GroupBoxId(15))).y, PlaceOf(control(GroupBoxId(0))).y);
    for (int k = 0; k < kExcludeOptionCount; ++k) {
        EXPECT_EQ(Utf8FromWide(TextOf(control(OptionBoxId(k)))),
                  CaptionNamed(kestrin::testing::ExpectedMainCaptions(), "Check5_" + std::to_string(k)));
        ExpectPlace(control(OptionBoxId(k)), Scaled(OptionBoxPlace(k), dpi), "option");
        EXPECT_FALSE(Checked(control(OptionBoxId(k))));
    }
    // The starting state of the save mode: a new name with a prefix. The test of the save-mode
    // boxes begins its steps from here.
    EXPECT_TRUE(Checked(control(kNewNameBox)));
    EXPECT_TRUE(Checked(control(kPrefixBox)));
    EXPECT_FALSE(Checked(control(kSuffixBox)));
    EXPECT_FALSE(Checked(control(kSameNameBox)));
    EXPECT_FALSE(Checked(control(kBackupBox)));
    EXPECT_EQ(::SendMessageW(control(kProgressBar), PBM_GETPOS, 0, 0), 0);
    // The list itself must be registered for drops, not only the window around it; the drop tests
    // send WM_DROPFILES to this control.
    EXPECT_NE(::GetWindowLongPtrW(control(kTargetList), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    EXPECT_EQ(::GetWindowLongPtrW(control(kTargetList), GWL_STYLE) & LBS_SORT, 0) << "the rows come sorted from the core";
}

// The title bar's and the taskbar's icons are the icon's own images in the sizes the window's dpi
// asks for, also after a move to a monitor of another dpi.
TEST_F(Win32Window, IconsAreLoadedForTheWindowsDpi) {
    // The width of the icon the window hands out for `which`, taken from its bitmap, or 0 when it
    // has none. Zero can never equal a system metric, so a missing icon fails the checks.
    const auto widthOf = [&](WPARAM which) {
        const auto icon = reinterpret_cast<HICON>(::SendMessageW(window->handle(), WM_GETICON, which, 0));
        ICONINFO info{};
        if (icon == nullptr || !::GetIconInfo(icon, &info)) return 0;
        // An icon without colours has no colour bitmap, so its mask is measured instead; both have
        // the same width.
        BITMAP bitmap{};
        ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
        // GetIconInfo makes copies of the bitmaps, and the caller has to delete them. The icon
        // stays the window's and is not destroyed here.
        if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
        // The cast is needed: bmWidth is a LONG, the early return gives an int, and a lambda with
        // two different return types does not compile.
        return static_cast<int>(bitmap.bmWidth);
    };
    EXPECT_EQ(widthOf(ICON_SMALL), ::GetSystemMetricsForDpi(SM_CXSMICON, window->dpi()));
    EXPECT_EQ(widthOf(ICON_BIG), ::GetSystemMetricsForDpi(SM_CXICON, window->dpi()));
    // The window's present frame is sent as the suggested one, so only the dpi changes. Both
    // halves of wParam carry it.
    RECT frame{};
    ::GetWindowRect(window->handle(), &frame);
    ::SendMessageW(window->handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&frame));
    // At 144 dpi the small icon is 24 pixels wide instead of 16 and the big one 48 instead of 32.
    // Images kept from 96 dpi would show here.
    EXPECT_EQ(widthOf(ICON_SMALL), ::GetSystemMetricsForDpi(SM_CXSMICON, 144));
    EXPECT_EQ(widthOf(ICON_BIG), ::GetSystemMetricsForDpi(SM_CXICON, 144));
}

TEST_F(Win32Window, AMonitorOfAnotherDpiPlacesEveryControlAgain) {
    RECT frame{};
    ::GetWindowRect(window->handle(), &frame);
    // Windows suggests a frame scaled with the dpi, so the test doubles width and height, as fits
    // a move from 96 to 192, and keeps the top left corner.
    const RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                         frame.top + 2 * (frame.bottom - frame.top)};
    ::SendMessageW(window->handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    // An assertion, because each place below is computed for 192 and would only repeat the one
    // failure.
    ASSERT_EQ(window->dpi(), 192u);
    for (const ControlLayout& layout : SingleControls()) {
        // Scaled from the table's values and not from the control's present place, so rounding
        // from an earlier dpi cannot add up.
        Place expected = Scaled(layout.place, 192);
        if (layout.kind == ControlKind::comboBox) expected.height = PlaceOf(control(layout.id)).height;
        ExpectPlace(control(layout.id), expected, std::string(layout.name));
    }
    // The last layer box of the last group stands for the grid, and the sixth option box for the
    // options.
    ExpectPlace(control(LayerBoxId(15, 15)), Scaled(LayerBoxPlace(15, 15), 192), "CheckLF_15");
    ExpectPlace(control(OptionBoxId(5)), Scaled(OptionBoxPlace(5), 192), "Check5_5");
}

// The error report window, moved to a monitor of another dpi, places its controls and takes its
// font at that dpi, as the main window does.
TEST_F(Win32Window, TheErrorReportFollowsItsMonitorsDpi) {
    // The first error added creates the report window, so no run is needed to get one.
    window->addReadError({"C:\\plans\\a.jww", "壊れています"});
    ErrorReportWindow* report = window->errorReport();
    ASSERT_NE(report, nullptr);
    RECT frame{};
    ::GetWindowRect(report->handle(), &frame);
    const RECT suggested{frame.left, frame.top, frame.left + 2 * (frame.right - frame.left),
                         frame.top + 2 * (frame.bottom - frame.top)};
    ::SendMessageW(report->handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(report->dpi(), 192u);
    // The places are written for 96 dpi and doubled here: 108, 222, 96 by 26 becomes 216, 444, 192
    // by 52.
    ExpectPlace(report->control(ErrorReportWindow::kCloseButton), Scaled(Place{108, 222, 96, 26}, 192), "Command1");
    ExpectPlace(report->control(ErrorReportWindow::kReadErrorList), Scaled(Place{10, 26, 292, 88}, 192), "List1");
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(report->control(ErrorReportWindow::kReadErrorList), WM_GETFONT, 0, 0)),
                 sizeof(font), &font);
    // Nine points at 192 dpi are 9 * 192 / 72 = 24 pixels. The negative sign asks for that height
    // of the characters and not of the whole line cell.
    EXPECT_EQ(font.lfHeight, -::MulDiv(9, 192, 72));
}

TEST_F(Win32Window, GroupBoxesMarkAndClearTheirRow) {
    // The group box sets its whole row at one click; the row above it, checked next, must stay as
    // it was.
    click(GroupBoxId(3));
    for (int l = 0; l < kLayersPerGroup; ++l) EXPECT_TRUE(Checked(control(LayerBoxId(3, l)))) << l;
    EXPECT_FALSE(Checked(control(LayerBoxId(2, 0))));
    click(LayerBoxId(3, 5));  // a layer box alone leaves the group box as it is
    EXPECT_FALSE(Checked(control(LayerBoxId(3, 5))));
    EXPECT_TRUE(Checked(control(GroupBoxId(3))));
    // The group box is still checked although layer 5 is not, so this click unchecks it and clears
    // the rest of the row. It does not mark layer 5 again.
    click(GroupBoxId(3));
    for (int l = 0; l < kLayersPerGroup; ++l) EXPECT_FALSE(Checked(control(LayerBoxId(3, l)))) << l;
    click(LayerBoxId(15, 15));
    // `selectionBoxes` must give the same picture as the controls: one layer marked in group 15,
    // its group box not.
    const SelectionBoxes boxes = window->selectionBoxes();
    EXPECT_TRUE(boxes.layer[15][15]);
    EXPECT_FALSE(boxes.group[15]);
}

TEST_F(Win32Window, SaveModeBoxesSwitchTheirPartner) {
    // The box clicked and the state all four boxes must be in afterwards.
    struct Step {
        int clicked;
        bool newName, prefix, suffix, sameName;
    };
    // The steps build on each other, each starting from the state the one before left, so their
    // order matters. New name and same name are a pair, and so are prefix and suffix: exactly one
    // of each is on. Clicking the one that is on switches to its partner, as in the fifth step,
    // where a click on the checked new-name box turns on the same name.
    const Step steps[] = {
        {kSameNameBox, false, true, false, true},  {kNewNameBox, true, true, false, false},
        {kSuffixBox, true, false, true, false},  {kPrefixBox, true, true, false, false},
        {kNewNameBox, false, true, false, true},  {kSameNameBox, true, true, false, false},
    };
    for (const Step& step : steps) {
        click(step.clicked);
        EXPECT_EQ(Checked(control(kNewNameBox)), step.newName) << step.clicked;
        EXPECT_EQ(Checked(control(kPrefixBox)), step.prefix) << step.clicked;
        EXPECT_EQ(Checked(control(kSuffixBox)), step.suffix) << step.clicked;
        EXPECT_EQ(Checked(control(kSameNameBox)), step.sameName) << step.clicked;
        // Prefix, suffix and text only mean something for a new name. They are disabled with the
        // same name but keep their values, as the first step's checked prefix box shows.
        for (int affix : {kPrefixBox, kSuffixBox, kAffixText}) {
            EXPECT_EQ(::IsWindowEnabled(control(affix)) != FALSE, step.newName) << step.clicked;
        }
        // The settings a run would take must follow the boxes at each step, also the prefix while
        // its box is disabled.
        const batch::SaveSettings settings = window->saveSettings();
        EXPECT_EQ(settings.newName, step.newName);
        EXPECT_EQ(settings.prefix, step.prefix);
        EXPECT_EQ(settings.text, "new_");
        EXPECT_FALSE(settings.backup);
    }
    // The backup box goes with either save mode and leaves the others as they are.
    click(kBackupBox);
    // The backup box has no partner, so it outlasts the switch to the same name that follows.
    EXPECT_TRUE(window->saveSettings().backup);
    EXPECT_TRUE(Checked(control(kNewNameBox)));
    click(kSameNameBox);
    EXPECT_TRUE(window->saveSettings().backup);
    EXPECT_FALSE(window->saveSettings().newName);
}

// Four names go in, in no order, and two come out. The files hold just one letter, so listing goes
// by name and kind and does not depend on a readable drawing.
TEST_F(Win32Window, DroppedFilesAreListedSortedWithoutFoldersOrOtherFiles) {
    kestrin::testing::TemporaryFolder folder;
    for (const char* name : {"b.jww", "A.JWW", "notes.txt"}) kestrin::testing::WriteFileBytes(folder / name, "x");
    // A folder whose name ends like a drawing's, which the extension alone would let through as a
    // file.
    fs::create_directories(folder / "sub.jww");
    const std::wstring base = folder.path().wstring() + L"\\";
    ::SendMessageW(control(kTargetList), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(MakeDrop({base + L"b.jww", base + L"sub.jww", base + L"notes.txt",
                                                      base + L"A.JWW"})),
                   0);
    const std::string utf8Base = Utf8FromWide(base);
    // "A.JWW" was dropped last and is listed first, and its capitals do not keep it out.
    EXPECT_EQ(window->targetEntries(), (std::vector<std::string>{utf8Base + "A.JWW", utf8Base + "b.jww"}));
    EXPECT_EQ(ListTexts(control(kTargetList)), window->targetEntries()) << "a run takes the entries as the list shows them";
    // Enter on a focused button presses it: "選択クリア" removes the highlighted entry.
    highlight(0);
    ::SetFocus(control(kClearSelectedButton));
    // The key goes through `deliver`, as from the program's loop. Sent straight to the button, it
    // would miss what the window does with keys before they are dispatched.
    MSG enter{control(kClearSelectedButton), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    window->deliver(enter);
    EXPECT_EQ(window->targetEntries(), (std::vector<std::string>{utf8Base + "b.jww"}));
    EXPECT_EQ(ListTexts(control(kTargetList)), window->targetEntries());
    // Delete in the list does the same.
    list({utf8Base + "c.jww"});
    // Loading added to the list, which now holds b.jww and c.jww. Row 0 is b.jww, so c.jww is what
    // Delete leaves.
    highlight(0);
    ::SetFocus(control(kTargetList));
    MSG remove{control(kTargetList), WM_KEYDOWN, VK_DELETE, 0, 0, {}};
    window->deliver(remove);
    EXPECT_EQ(window->targetEntries(), (std::vector<std::string>{utf8Base + "c.jww"}));
    EXPECT_EQ(ListTexts(control(kTargetList)), window->targetEntries());
    click(kClearAllButton);
    EXPECT_TRUE(window->targetEntries().empty());
    EXPECT_TRUE(ListTexts(control(kTargetList)).empty());
}

// Every row of List1 shows its file name: a long path is shortened in the middle of its folders,
// the list never scrolls sideways, and the entry under the pointer shows its full path as a tooltip.
TEST_F(Win32Window, EveryRowShowsItsFileNameAndItsFullPathAsATooltip) {
    // A path of 93 characters, too wide for the list at its width.
    const std::string deep = "C:\\" + std::string(40, 'x') + "\\" + std::string(40, 'y') + "\\深い図面.jww";
    const std::string shallow = "C:\\a.jww";
    // Loaded with the long path first. The list is sorted, so the short one is row 0 and the long
    // one row 1, which the numbers below rely on.
    list({deep, shallow});
    const HWND list = control(kTargetList);
    EXPECT_EQ(::GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL, 0) << "no sideways scrolling";
    // A path that fits is shown unchanged.
    EXPECT_EQ(window->shownTargetEntry(0), L"C:\\a.jww");
    const std::wstring shown = window->shownTargetEntry(1);
    // Three parts are checked: the drive's root in front, dots for the folders left out, and the
    // last 9 characters, which are the separator and the 8 of the file name.
    EXPECT_EQ(shown.substr(0, 3), L"C:\\") << Utf8FromWide(shown);
    EXPECT_NE(shown.find(L"..."), std::wstring::npos) << Utf8FromWide(shown);
    EXPECT_EQ(shown.substr(shown.size() - 9), L"\\深い図面.jww") << Utf8FromWide(shown);

    // Asks for the tooltip at the middle of a row's height. The row's rectangle is in the list's
    // own coordinates, the ones `targetListToolTip` takes.
    const auto tipOfRow = [&](int row) {
        RECT rect{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
        return Utf8FromWide(window->targetListToolTip({5, (rect.top + rect.bottom) / 2}));
    };
    EXPECT_EQ(tipOfRow(0), shallow);
    EXPECT_EQ(tipOfRow(1), deep);
    // Two rows do not fill the list, so a point 2 pixels above its lower edge lies under no entry.
    RECT client{};
    ::GetClientRect(list, &client);
    EXPECT_TRUE(window->targetListToolTip({5, client.bottom - 2}).empty()) << "below the last entry";
}

TEST_F(Win32Window, NamesHandedOverByASecondCopyAreListed) {
    kestrin::testing::TemporaryFolder folder;
    kestrin::testing::WriteFileBytes(folder / "a.jww", "x");
    const std::string drawing = platform::PathToUtf8(folder / "a.jww");
    // An empty result means that no name was left with the sender. The text file counts as taken
    // too, although it does not exist and is not listed.
    ASSERT_TRUE(HandOverNames({drawing, platform::PathToUtf8(folder / "notes.txt")}).empty());
    EXPECT_EQ(window->targetEntries(), (std::vector<std::string>{drawing}));
    // Anything else sent as WM_COPYDATA is refused.
    char other[] = "not a handover";
    // The tag is the right one and only the contents are wrong, so the window has to check the
    // bytes themselves and not just the tag. FALSE tells the sender that nothing was taken.
    COPYDATASTRUCT data{kHandoverCopyData, sizeof(other), other};
    EXPECT_EQ(::SendMessageW(window->handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), FALSE);
    EXPECT_EQ(window->targetEntries().size(), 1u);
}

// A window that does not get to its messages in time: the second copy learns which drawings it
// did not take, and says so; the window lists them once it gets there.
TEST_F(Win32Window, AHandOverThatIsNotTakenNamesTheDrawingsLeft) {
    const std::vector<std::string> names = {"C:\\図面\\a.jww", "C:\\図面\\b.jww"};
    // Written by the other thread and read here only after the join, so it needs no lock.
    std::vector<std::string> left;
    // This thread, the window's, waits for the other without reading its messages.
    std::thread secondCopy([&] { left = HandOverNames(names, std::chrono::milliseconds(300)); });
    // The join blocks the window's own thread, and a message sent from another thread waits until
    // that thread reads its messages. The sender's 300 ms therefore run out.
    secondCopy.join();
    EXPECT_EQ(left, names);
}

// A window busy for a while (here: not reading its messages for half a second) still takes the
// drawings once it gets to its messages.
TEST_F(Win32Window, ABusyWindowTakesAHandOverLater) {
    kestrin::testing::TemporaryFolder folder;
    kestrin::testing::WriteFileBytes(folder / "late.jww", "x");
    const std::string drawing = platform::PathToUtf8(folder / "late.jww");
    // Atomic because this thread polls it while the other sets it. It is set after `left`, and the
    // loop below has to keep going until then.
    std::atomic<bool> done = false;
    // Starts with an entry, so an empty list at the end can only come from the handover itself.
    std::vector<std::string> left = {"not yet"};
    std::thread secondCopy([&] {
        left = HandOverNames({drawing}, std::chrono::milliseconds(10000));
        done = true;
    });
    ::Sleep(500);
    // The half second above is well inside the sender's ten seconds, so the sender is still
    // waiting when this loop begins.
    MSG message;
    // PeekMessageW also hands messages sent from other threads to the window procedure, without
    // returning them. The handover can arrive that way, so the loop must run even when the queue
    // is empty.
    while (!done) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
        ::Sleep(10);
    }
    secondCopy.join();
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(window->targetEntries(), (std::vector<std::string>{drawing}));
}

// A window that does not get to its messages at all still takes the drawings through its pipe at
// once, and lists them when it gets there.
TEST_F(Win32Window, AFrozenWindowTakesAHandOverThroughItsPipe) {
    kestrin::testing::TemporaryFolder folder;
    kestrin::testing::WriteFileBytes(folder / "frozen.jww", "x");
    const std::string drawing = platform::PathToUtf8(folder / "frozen.jww");
    // A pipe of this process's own, so the test neither reaches a running program nor is reached
    // by one.
    const std::wstring pipe = HandoverPipeName() + L".test.window." + std::to_wstring(::GetCurrentProcessId());
    // `receiver` keeps the pipe served for as long as it lives. It is a local of the test and so
    // ends before TearDown takes away the controller and the dispatcher it was given.
    const auto receiver = ServeHandovers(window->dispatcher(), *controller, pipe);
    ASSERT_NE(receiver, nullptr);
    std::vector<std::string> left = {"not yet"};
    // This thread, the window's, waits for the other without reading its messages.
    std::thread secondCopy([&] { left = HandOverNames({drawing}, std::chrono::milliseconds(300), pipe); });
    secondCopy.join();
    // Taken within the 300 ms although this thread read no message: the pipe does not wait for the
    // window's thread.
    EXPECT_TRUE(left.empty());
    // Taken is not yet listed. The names reach the controller through the dispatcher, which runs
    // its work on this thread, and the pump below is the first to let it.
    EXPECT_TRUE(window->targetEntries().empty());
    EXPECT_TRUE(pumpUntil([&] { return !window->targetEntries().empty(); }));
    EXPECT_EQ(window->targetEntries(), (std::vector<std::string>{drawing}));
}

TEST_F(Win32Window, OutputFolderShowsItsChainAndSubfolders) {
    kestrin::testing::TemporaryFolder folder;
    fs::create_directories(folder / "out" / "one");
    fs::create_directories(folder / "out" / "two");
    // A folder that does not exist is refused and leaves the output folder as it was; the rows
    // checked next still end in "out".
    ASSERT_TRUE(window->setOutputFolder(folder / "out"));
    EXPECT_FALSE(window->setOutputFolder(folder / "missing"));
    // This has to stay a reference. The pump below waits for the same rows to grow, and a copy
    // would never change.
    const auto& rows = window->folderRows();
    // The chain at once, the subfolders once listed away from the window's thread.
    EXPECT_EQ(rows.back(), window->outputFolder());
    // The subfolders follow the chain in order of name, so "two" is the last row once they are
    // listed.
    ASSERT_TRUE(pumpUntil([&] { return rows.back().filename() == "two"; })) << "no subfolders listed";
    EXPECT_EQ(static_cast<std::size_t>(::SendMessageW(control(kFolderList), LB_GETCOUNT, 0, 0)), rows.size());
    // At least the root, "out" with a subfolder, and one more. The assertion also guards the
    // access to the last row but one.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.front(), rows.front().root_path());
    EXPECT_EQ(rows[rows.size() - 2].filename(), "one");
    EXPECT_EQ(rows.back().filename(), "two");
    // The field shows the path in its normal form with Windows' separators, and the settings for a
    // run carry the same text as UTF-8.
    EXPECT_EQ(TextOf(control(kFolderPathField)), (folder / "out").lexically_normal().make_preferred().wstring());
    EXPECT_EQ(window->saveSettings().folder, platform::PathToUtf8((folder / "out").lexically_normal().make_preferred()));

    // Enter on Dir1's highlighted row makes it the output folder, as a double-click does.
    const HWND dir1 = control(kFolderList);
    ::SetFocus(dir1);
    ::SendMessageW(dir1, LB_SETCURSEL, rows.size() - 1, 0);
    // The highlighted row is the last one, "two". The key takes the window's own way for messages,
    // where Enter in the folder list is handled.
    MSG enter{dir1, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    window->deliver(enter);
    EXPECT_EQ(window->outputFolder().filename(), "two");
    // "two" has no subfolders, so its chain is all there is to show, whether or not the listing
    // has ended.
    EXPECT_EQ(window->folderRows().back(), window->outputFolder()) << "the chain ends at the new folder";
}

// A path typed or pasted into the path field moves the folder list there on Enter when the folder
// exists; otherwise the field shows the output folder again, with a note beside Frame1's title.
// Esc, or leaving the field for another control, takes back what was typed.
TEST_F(Win32Window, TypedOrPastedFolderBecomesTheOutputFolderOnEnter) {
    // The tree for the cases below: a folder within a folder to move to, and a file, which exists
    // but is no folder.
    kestrin::testing::TemporaryFolder folder;
    fs::create_directories(folder / "plans" / "new");
    kestrin::testing::WriteFileBytes(folder / "plan.jww", "x");
    ASSERT_TRUE(window->setOutputFolder(folder.path()));
    const HWND field = control(kFolderPathField);
    const HWND note = control(kFolderNote);
    EXPECT_EQ(::GetWindowLongW(field, GWL_STYLE) & ES_READONLY, 0);
    const auto press = [&](WPARAM key) {
        MSG down{field, WM_KEYDOWN, key, 0, 0, {}};
        window->deliver(down);
    };
    // The focus comes first. The field drops typed text when it loses the focus, so the text is
    // put in while the field already has it.
    const auto enter = [&](const std::wstring& text) {
        ::SetFocus(field);
        ::SetWindowTextW(field, text.c_str());
        press(VK_RETURN);
    };
    // Built from the window's own spelling of the folder, since the temporary path may be written
    // differently and the comparisons below are exact.
    const fs::path plans = window->outputFolder() / "plans";

    enter(L"\"" + (plans / "new").wstring() + L"\" ");  // Explorer's "Copy as path"
    EXPECT_EQ(window->outputFolder(), plans / "new");
    EXPECT_EQ(TextOf(field), (plans / "new").wstring());
    EXPECT_EQ(window->folderRows().back(), plans / "new");
    // The output folder is "plans\new" at this point, so ".." leads to "plans".
    enter(L"..");
    EXPECT_EQ(window->outputFolder(), plans) << "a relative path starts at the output folder";

    // Two refusals: a folder that is missing, and the path of an existing file. The list is made
    // once, before the loop, while the output folder is "plans"; its parent holds plan.jww.
    for (const fs::path& refused : {plans / "missing", window->outputFolder().parent_path() / "plan.jww"}) {
        SCOPED_TRACE(refused.string());
        ::ShowWindow(note, SW_HIDE);
        // The note was hidden just before, so each refusal has to show it anew and the second
        // cannot pass on the first one's note.
        enter(refused.wstring());
        EXPECT_EQ(window->outputFolder(), plans);
        EXPECT_EQ(TextOf(field), plans.wstring()) << "the field shows the output folder again";
        EXPECT_TRUE(::IsWindowVisible(note));
        EXPECT_EQ(Utf8FromWide(TextOf(note)), messages::FolderNotFoundNote(platform::PathToUtf8(refused)));
    }
    // The note's text is longer than its usual place might allow, so its right edge is measured
    // against the frame and its lower edge against the field, all in the same parent's
    // coordinates.
    const Place frame = PlaceOf(control(kSaveSettingsFrame));
    const Place shown = PlaceOf(note);
    EXPECT_GT(shown.width, 0);
    EXPECT_LE(shown.x + shown.width, frame.x + frame.width) << "the note stays inside the frame";
    EXPECT_LT(shown.y + shown.height, PlaceOf(field).y + 1) << "the note is above the path field";
    // Entering the folder that is already the output folder counts as found and hides the note
    // too.
    enter(plans.wstring());
    EXPECT_FALSE(::IsWindowVisible(note)) << "a folder found takes the note away";

    ::SetFocus(field);
    ::SetWindowTextW(field, L"elsewhere");
    press(VK_ESCAPE);
    EXPECT_EQ(TextOf(field), plans.wstring()) << "Esc takes back what was typed";
    ::SetWindowTextW(field, L"elsewhere");
    ::SetFocus(control(kTargetList));
    // Moving the focus tells the field at once, within SetFocus, so no message has to be pumped
    // before the check.
    EXPECT_EQ(TextOf(field), plans.wstring()) << "leaving the field takes back what was typed";
    EXPECT_EQ(window->outputFolder(), plans);
}

// Corpus copies with one file that is no drawing, written into a folder of their own.
class Win32Run : public Win32Window {
protected:
    // The base goes first, since the output folder is set on the window it creates. The corpus may
    // be empty here; tests that copy from it check that with KESTRIN_REQUIRE_CORPUS before
    // anything else.
    void SetUp() override {
        Win32Window::SetUp();
        corpus_ = kestrin::testing::LoadCorpus();
        fs::create_directories(folder_ / "in");
        fs::create_directories(folder_ / "out");
        ASSERT_TRUE(window->setOutputFolder(folder_ / "out"));
    }

    // Puts corpus drawing `index` into "in" under a name of the test's choice and returns the path
    // as the list's entries are written. The index is not checked.
    std::string copy(std::size_t index, const std::string& as) {
        kestrin::testing::WriteFileBytes(folder_ / "in" / as, kestrin::testing::ReadFileBytes(corpus_[index].path));
        return platform::PathToUtf8(folder_ / "in" / as);
    }

    // Waits for `finished` to rise above its value before the click, so it works for a second run
    // in the same test. A refused run never raises it and would wait out the time. The assertion
    // leaves only this helper and not the calling test.
    void runAndWait() {
        const int before = finished;
        click(kRunButton);
        ASSERT_TRUE(pumpUntil([&] { return finished > before; })) << "the run did not end";
    }

    std::vector<kestrin::testing::CorpusEntry> corpus_;
    // Lasts until the fixture is destroyed, which is after TearDown has ended the controller and
    // the window that work in it.
    kestrin::testing::TemporaryFolder folder_;
};

TEST_F(Win32Run, UnreadableFileIsReportedAndTheOthersAreWritten) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const std::vector<std::string> names = {copy(0, "a.jww"), copy(1, "c.jww")};
    kestrin::testing::WriteFileBytes(folder_ / "in" / "b.jww", "not a drawing");
    const std::string broken = platform::PathToUtf8(folder_ / "in" / "b.jww");
    // The broken file stands in the middle, so the written c.jww shows that the run went on after
    // it.
    list({names[0], broken, names[1]});
    click(GroupBoxId(0));
    runAndWait();

    EXPECT_TRUE(fs::exists(folder_ / "out" / "new_a.jww"));
    EXPECT_TRUE(fs::exists(folder_ / "out" / "new_c.jww"));
    EXPECT_FALSE(fs::exists(folder_ / "out" / "new_b.jww"));
    // One message for the unreadable file and no completion question: with errors, the report
    // window takes its place.
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::inform);
    ASSERT_NE(window->errorReport(), nullptr);
    const ErrorReportWindow& report = *window->errorReport();
    EXPECT_TRUE(::IsWindowVisible(report.handle()));
    EXPECT_EQ(TextOf(report.handle()), WideFromUtf8(messages::MainCaption()));
    const HWND readList = report.control(ErrorReportWindow::kReadErrorList);
    // An assertion, because the text of row 0 is read next.
    ASSERT_EQ(::SendMessageW(readList, LB_GETCOUNT, 0, 0), 1);
    // LB_GETTEXT does not know the buffer's size, so the path has to stay below 512 characters.
    std::wstring entry(512, L'\0');
    entry.resize(static_cast<std::size_t>(::SendMessageW(readList, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(entry.data()))));
    EXPECT_EQ(Utf8FromWide(entry), broken);
    EXPECT_EQ(report.readErrors().at(0).reason, prompter.prompts[0].text);
    EXPECT_EQ(::SendMessageW(report.control(ErrorReportWindow::kWriteErrorList), LB_GETCOUNT, 0, 0), 0);
    const std::pair<int, const char*> reportControls[] = {{ErrorReportWindow::kReadErrorLabel, "Label1"},
                                                          {ErrorReportWindow::kWriteErrorLabel, "Label2"},
                                                          {ErrorReportWindow::kCloseButton, "Command1"}};
    for (const auto& [id, name] : reportControls) {
        EXPECT_EQ(Utf8FromWide(TextOf(report.control(id))), CaptionNamed(kestrin::testing::ExpectedErrorReportCaptions(), name))
            << name;
    }
    // The bar stands at all three files, the unreadable one included.
    EXPECT_EQ(::SendMessageW(control(kProgressBar), PBM_GETPOS, 0, 0), 3);

    // A double-click asks the system to open the entry.
    ::SendMessageW(readList, LB_SETCURSEL, 0, 0);
    ::SendMessageW(report.handle(), WM_COMMAND, MAKEWPARAM(ErrorReportWindow::kReadErrorList, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(readList));
    // The path is handed to the prompter, and the fake only records it; nothing is really opened.
    ASSERT_EQ(prompter.opened.size(), 1u);
    EXPECT_EQ(platform::PathToUtf8(prompter.opened[0]), broken);

    ::SendMessageW(report.control(ErrorReportWindow::kCloseButton), BM_CLICK, 0, 0);
    // Closing destroys the report, so `report` and `readList` must not be used from here on. The
    // bar is cleared and the program stays.
    EXPECT_EQ(window->errorReport(), nullptr);
    EXPECT_EQ(::SendMessageW(control(kProgressBar), PBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(ended, 0);
}

TEST_F(Win32Run, HighlightedDrawingsLayersShowInTheBoxesTooltips) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    // The corpus drawing with the most objects on one layer.
    std::size_t index = 0;
    // The search starts from layer 0 of the first drawing. Looking up a layer without objects
    // gives 0, so any layer that has some beats it.
    int busiest = 0;
    for (std::size_t i = 0; i < corpus_.size(); ++i) {
        for (const auto& [layer, count] : corpus_[i].objectsByLayer) {
            // The comma keeps both assignments under the one condition: drawing and layer change
            // together. The comparison is strict, so the first of equals stays.
            if (count > corpus_[index].objectsByLayer[busiest]) index = i, busiest = layer;
        }
    }
    const std::int64_t count = corpus_[index].objectsByLayer[busiest];
    ASSERT_GT(count, 0);
    list({copy(index, "a.jww")});
    EXPECT_TRUE(window->layerGridToolTip(0, 0).empty()) << "no tooltip before a drawing is highlighted";
    ::SendMessageW(control(kTargetList), LB_SETCURSEL, 0, 0);
    ::SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(kTargetList, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(control(kTargetList)));
    // The drawing is read away from the window's thread and its layers arrive as a later message,
    // so they cannot be checked right after the highlight.
    ASSERT_TRUE(pumpUntil([&] { return window->insight() != nullptr; })) << "the drawing was not read";
    // The corpus counts layers by one number, the layer times the number of groups plus the group.
    // With sixteen groups, 37 is group 5, layer 2.
    const int g = busiest % kGroupCount;
    const int l = busiest / kGroupCount;
    const std::string tip = Utf8FromWide(window->layerGridToolTip(g, l));
    // `rfind` from position 0 equal to 0 means that the text starts with these words.
    EXPECT_EQ(tip.rfind("a.jww\nレイヤ ", 0), 0u) << tip;
    std::string grouped = std::to_string(count);
    // Commas go in from the right, so those already placed do not shift the places still to come.
    // 1234567 gets one at 4, then one at 1: 1,234,567. Three figures or fewer start at 0 or below
    // and get none.
    for (int at = static_cast<int>(grouped.size()) - 3; at > 0; at -= 3) grouped.insert(static_cast<std::size_t>(at), ",");
    EXPECT_NE(tip.find("オブジェクト " + grouped + "\n"), std::string::npos) << tip;
    // Layer -1 asks for the tooltip of the group's own box.
    EXPECT_EQ(Utf8FromWide(window->layerGridToolTip(g, -1)).rfind("a.jww\nレイヤグループ ", 0), 0u);
}

// How often each of some windows is asked to paint.
class PaintCounter {
public:
    // Hooks in before each window's own procedure and hands over `this` as the data its calls
    // bring back. The windows have to belong to the calling thread, as subclassing does not work
    // across threads.
    explicit PaintCounter(const std::vector<HWND>& windows) : windows_(windows) {
        for (const HWND window : windows_) ::SetWindowSubclass(window, Count, kSubclass, reinterpret_cast<DWORD_PTR>(this));
    }
    // The hooks must go before the counter does, or the next message would write through a pointer
    // to an object that is gone.
    ~PaintCounter() {
        for (const HWND window : windows_) ::RemoveWindowSubclass(window, Count, kSubclass);
    }
    // No copies: the windows know the counter by its address, and a second object would take the
    // first one's hooks away when it ends.
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    // A window that was never painted has no entry and counts as 0.
    int of(HWND window) const { return counts_.count(window) != 0 ? counts_.at(window) : 0; }

private:
    // Windows tells hooks apart by procedure and this id. A second counter on the same window
    // would take over the first one's hook, so only one may live at a time for any window.
    static constexpr UINT_PTR kSubclass = 0x7E57;
    static LRESULT CALLBACK Count(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self) {
        // Counts, then passes the message on, so the control still paints and its update region is
        // cleared. Without that, WM_PAINT would come again and again.
        if (message == WM_PAINT) ++reinterpret_cast<PaintCounter*>(self)->counts_[window];
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    std::vector<HWND> windows_;
    std::map<HWND, int> counts_;
};

// A highlighted drawing's layers paint every box of the grid once, all of them before the window
// takes its next message, and nothing outside the grid; a group box's click paints its row's
// boxes, with their new checks, and no other row.
TEST_F(Win32Run, TheGridPaintsOnceForAWholeChange) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    list({copy(0, "a.jww")});
    pumpUntil([] { return true; });
    std::vector<HWND> boxes;
    for (int g = 0; g < kGroupCount; ++g) {
        boxes.push_back(control(GroupBoxId(g)));
        for (int l = 0; l < kLayersPerGroup; ++l) boxes.push_back(control(LayerBoxId(g, l)));
    }
    const std::vector<HWND> outside = {control(kFileButton), control(kRunButton), control(kProgressBar),
                                       control(OptionBoxId(0))};
    // The grid and a few controls outside it, all under one counter, so both are watched over the
    // same stretch of messages.
    std::vector<HWND> counted = boxes;
    counted.insert(counted.end(), outside.begin(), outside.end());
    {
        // The block ends this counter before the next one hooks into the same boxes.
        const PaintCounter paints(counted);
        highlight(0);
        // One message at a time, until the one that brings the drawing's layers has been handled.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Looks at the insight after every single message, so the loop stops right behind the one
        // that brought it. A pump that went on to further messages would hide boxes painted late.
        while (window->insight() == nullptr && std::chrono::steady_clock::now() < until) {
            MSG message{};
            if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                window->deliver(message);
            } else {
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            }
        }
        ASSERT_NE(window->insight(), nullptr) << "the drawing was not read";
        for (const HWND box : boxes) {
            // No update region may be left, so the boxes were painted within that message. Exactly
            // one paint each means that neither a box was left out nor the grid drawn in several
            // rounds.
            EXPECT_FALSE(::GetUpdateRect(box, nullptr, FALSE)) << ::GetDlgCtrlID(box) << " left to paint later";
            EXPECT_EQ(paints.of(box), 1) << ::GetDlgCtrlID(box);
        }
        pumpUntil([] { return true; });
        // Checked only after the remaining messages, so a late paint outside the grid would count
        // too. The loop's `window` hides the fixture's member of that name.
        for (const HWND window : outside) EXPECT_EQ(paints.of(window), 0) << ::GetDlgCtrlID(window);
    }
    // A new counter for the boxes alone, so the paints from the highlight are not counted again.
    const PaintCounter paints(boxes);
    click(GroupBoxId(3));
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            const HWND box = control(LayerBoxId(g, l));
            // No message was pumped since the click, so the painting must have happened within it.
            EXPECT_FALSE(::GetUpdateRect(box, nullptr, FALSE)) << g << ':' << l;
            EXPECT_EQ(paints.of(box), g == 3 ? 1 : 0) << g << ':' << l;
            // Nothing was checked before, so row 3 is the only one with checks. A box painted
            // before its check was set would need a second paint and fail above.
            EXPECT_EQ(Checked(box), g == 3) << g << ':' << l;
        }
    }
}

// After a run the grid counts what the highlighted drawing holds now: the run moved the highlight
// to its last entry, and rewrote it under its own name.
TEST_F(Win32Run, AfterASameNameRunTheGridCountsTheHighlightedDrawingAsItIsNow) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    std::size_t index = 0;
    int busiest = 0;
    for (std::size_t i = 0; i < corpus_.size(); ++i) {
        for (const auto& [layer, count] : corpus_[i].objectsByLayer) {
            if (count > corpus_[index].objectsByLayer[busiest]) index = i, busiest = layer;
        }
    }
    // The insight keeps its counts under the same single layer number as the corpus.
    const auto at = static_cast<std::size_t>(busiest);
    // Two copies of one drawing, so both have the same count above 0 on the busiest layer before
    // the run. A 0 for b.jww can therefore only have been read after it.
    list({copy(index, "a.jww"), copy(index, "b.jww")});
    highlight(0);
    ASSERT_TRUE(pumpUntil([&] { return window->insight() != nullptr; })) << "the drawing was not read";
    ASSERT_GT(window->insight()->objects[at], 0);
    // Output folder and source folder are the same, and the same-name box makes the run write over
    // the drawings it reads.
    ASSERT_TRUE(window->setOutputFolder(folder_ / "in"));
    click(kSameNameBox);  // 上書保存
    // Marks the busiest layer, whose objects the run then removes.
    click(LayerBoxId(busiest % kGroupCount, busiest / kGroupCount));
    runAndWait();
    // The highlight was put on row 0 and now stands on the last entry, b.jww.
    EXPECT_EQ(::SendMessageW(control(kTargetList), LB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(pumpUntil([&] {
        // The null check has to come first, since the insight may be gone while the drawing is
        // read again. The file's name rules out what was read of a.jww, the count what was read
        // before the run.
        return window->insight() != nullptr && window->insight()->fileName == "b.jww" && window->insight()->objects[at] == 0;
    })) << "the grid still counts what the drawing held before the run";
}

// Removing an entry leaves the others' rows as they were, each with its file name.
TEST_F(Win32Window, RemovingAnEntryKeepsTheOthersRowsWhole) {
    // Sorted, C:\b.jww is row 0 and the long path row 1, so the highlighted entry that goes is the
    // long one.
    list({"C:\\" + std::string(120, 'x') + "\\a.jww", "C:\\b.jww"});
    highlight(1);
    click(kClearSelectedButton);
    ASSERT_EQ(window->targetEntries(), std::vector<std::string>{"C:\\b.jww"});
    // The remaining row must not keep the shortened text or the dots of the one removed.
    EXPECT_EQ(window->shownTargetEntry(0), L"C:\\b.jww");
    EXPECT_EQ(ListTexts(control(kTargetList)), window->targetEntries());
}

// Every layer box of the highlighted corpus drawing: its count under the digit or "…", nothing on
// an empty layer; the group names in place of "Group" where they fit; all gone once no drawing
// is highlighted.
TEST_F(Win32Run, HighlightedDrawingsCountsAndGroupNamesAreDrawnOnTheGrid) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    // Test6 has named groups and counts of one to three figures.
    const auto found = std::find_if(corpus_.begin(), corpus_.end(),
                                    [](const auto& entry) { return entry.name == "jwcad/Test6.jww"; });
    // The figures checked below belong to this one drawing, so the test stops if the corpus does
    // not have it.
    ASSERT_NE(found, corpus_.end());
    const auto index = static_cast<std::size_t>(found - corpus_.begin());
    list({copy(index, "a.jww")});
    ::SendMessageW(control(kTargetList), LB_SETCURSEL, 0, 0);
    ::SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(kTargetList, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(control(kTargetList)));
    ASSERT_TRUE(pumpUntil([&] { return window->insight() != nullptr; })) << "the drawing was not read";

    int counts = 0;
    int ellipses = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            // Looked up with `find`, because operator[] would add an entry for each empty layer
            // and spoil the number of layers compared at the end. This `found` hides the one
            // above.
            const auto found = corpus_[index].objectsByLayer.find(LayerIndex(g, l));
            const std::int64_t count = found != corpus_[index].objectsByLayer.end() ? found->second : 0;
            const LayerBoxLook look = window->layerBoxLook(g, l);
            ASSERT_TRUE(look.raised);
            // The text a box would show if there were room, compared as a whole where it is drawn.
            const std::wstring expected = WideFromUtf8(desk::CompactCount(count));
            if (count == 0) {
                EXPECT_EQ(look.below, L"") << g << ':' << l;
            } else if (look.below == L"\u2026") {
                ++ellipses;
                // Dots are accepted only for a text of four characters or more, so a count such as
                // 370 has to be drawn in full.
                EXPECT_GE(expected.size(), 4u) << "three figures always fit, layer " << g << ':' << l;
            } else {
                ++counts;
                EXPECT_EQ(look.below, expected) << g << ':' << l;
            }
        }
    }
    EXPECT_GT(counts, 0) << "no count drawn";
    EXPECT_EQ(window->layerBoxLook(0, 9).below, L"370") << "three figures fit a box";
    // Each layer with objects shows either its count or the dots, so both together must come to
    // the number of layers in the corpus entry.
    EXPECT_EQ(counts + ellipses, static_cast<int>(corpus_[index].objectsByLayer.size()));

    const desk::LayerInsight& insight = *window->insight();
    int named = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        // Counts the captions really drawn, since the checks below accept an empty one for a name
        // that does not fit and would pass if no name were ever drawn.
        named += !window->groupBoxCaption(g).empty();
        const std::wstring caption = window->groupBoxCaption(g);
        const std::string& name = insight.groupName[static_cast<std::size_t>(g)];
        if (name.empty()) {
            EXPECT_EQ(caption, L"") << g;
        } else if (!caption.empty()) {
            EXPECT_EQ(caption, std::wstring(1, LayerDigit(g)) + L" " + WideFromUtf8(name)) << g;
        }
        // The name is only drawn. The control's own text stays the same for anything that reads
        // it, with or without a drawing highlighted.
        EXPECT_EQ(TextOf(control(GroupBoxId(g))), std::wstring(1, LayerDigit(g)) + L" Group") << "the box keeps its caption";
    }
    EXPECT_GT(named, 0) << "no group name drawn";

    ::SendMessageW(control(kTargetList), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(kTargetList, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(control(kTargetList)));
    // The test waits for the insight to go and then expects the grid to be bare in the same
    // moment, not some messages later.
    ASSERT_TRUE(pumpUntil([&] { return window->insight() == nullptr; })) << "the insight stayed";
    for (int g = 0; g < kGroupCount; ++g) {
        EXPECT_EQ(window->groupBoxCaption(g), L"");
        for (int l = 0; l < kLayersPerGroup; ++l) EXPECT_EQ(window->layerBoxLook(g, l).below, L"") << g << ':' << l;
    }
}

// A project folder dropped on List1 beside a drawing: walked off the window's thread, its drawings
// listed and counted on the progress bar, and written into the same tree below the output folder.
TEST_F(Win32Run, ADroppedFolderIsWalkedCountedAndItsTreeWrittenBelowTheOutputFolder) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    // Japanese names by their UTF-8, not the system's code page.
    const auto named = [](const char* utf8) { return platform::PathFromUtf8(utf8); };
    // The same file name is used in the project folder and in its subfolder, so the two outputs
    // would meet if the tree were flattened.
    const fs::path project = folder_ / "in" / named("図面");
    fs::create_directories(project / "2F");
    const std::string drawing = kestrin::testing::ReadFileBytes(corpus_[0].path);
    kestrin::testing::WriteFileBytes(project / named("平面.jww"), drawing);
    kestrin::testing::WriteFileBytes(project / "2F" / named("平面.jww"), drawing);
    const std::string single = copy(0, "single.jww");
    ::SendMessageW(control(kTargetList), WM_DROPFILES,
                   reinterpret_cast<WPARAM>(MakeDrop({project.wstring(), WideFromUtf8(single)})), 0);
    // No message has been pumped yet, so what the walk finds cannot have been listed.
    EXPECT_EQ(window->targetEntries(), (std::vector<std::string>{single})) << "the drawing at once";
    ASSERT_TRUE(pumpUntil([&] { return !controller->searchingFolders(); })) << "the walk did not end";
    const std::string top = platform::PathToUtf8(project / named("平面.jww"));
    const std::string below = platform::PathToUtf8(project / "2F" / named("平面.jww"));
    // By full path, "single" comes before the Japanese folder name, and "2F" before the drawing
    // beside it.
    EXPECT_EQ(window->targetEntries(), (std::vector<std::string>{single, below, top}));
    EXPECT_EQ(ListTexts(control(kTargetList)), window->targetEntries());
    // The summary exists in several lengths and the bar shows one that fits its width, so any of
    // them is right. The counts cover what the folder held and leave out the drawing dropped
    // singly.
    const std::vector<std::string> counted = messages::FoundDrawingsTexts(2, 2);
    EXPECT_NE(std::find(counted.begin(), counted.end(), Utf8FromWide(window->runSummary())), counted.end())
        << Utf8FromWide(window->runSummary());
    EXPECT_EQ(window->runSummaryToolTip(),
              WideFromUtf8(messages::FoundDrawingsToolTip({platform::PathToUtf8(project)}, 2, 2)));

    click(LayerBoxId(0, 0));
    prompter.answer = true;
    runAndWait();
    EXPECT_TRUE(fs::exists(folder_ / "out" / "new_single.jww"));
    // The project folder's own name is not repeated: its drawing lands directly in "out" beside
    // the single one, and only "2F" is made again below it.
    EXPECT_TRUE(fs::exists(folder_ / "out" / named("new_平面.jww")));
    EXPECT_TRUE(fs::exists(folder_ / "out" / "2F" / named("new_平面.jww")));
}

TEST_F(Win32Run, CompletionQuestionYesStaysAndNoEnds) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    list({copy(0, "a.jww")});
    click(LayerBoxId(0, 0));
    prompter.answer = true;
    runAndWait();
    // One prompt for the whole run, the question at its end.
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::ask);
    EXPECT_EQ(prompter.prompts[0].text, messages::CompletionQuestion());
    EXPECT_EQ(ended, 0);
    // Yes clears the progress and keeps the program open, and no report window comes without
    // errors.
    EXPECT_EQ(::SendMessageW(control(kProgressBar), PBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(window->errorReport(), nullptr);
    // What the run did stays on the bar after Yes, the longest form that fits it.
    EXPECT_EQ(window->runSummary().rfind(L"1 ファイル書込", 0) == 0 || window->runSummary().rfind(L"書込 1　削除 ", 0) == 0,
              true)
        << Utf8FromWide(window->runSummary());
    EXPECT_NE(window->runSummaryToolTip().find(L"書き込んだファイル 1\n"), std::wstring::npos);

    // The boxes and the list are still as they were after Yes, so the same run can start again.
    // This time the answer is No and the program is asked to end once.
    prompter.answer = false;
    runAndWait();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(fs::exists(folder_ / "out" / "new_a.jww"));
}

// The check that no new name writes over its own drawing runs on the run's thread: the click
// returns at once, the window refuses input meanwhile, and the refusal comes as the same
// exclamation box before any file is touched.
TEST_F(Win32Run, ANewNameThatIsTheDrawingItselfIsRefusedOffTheWindowsThread) {
    // Not a real drawing, which does no harm: the refusal comes before any file is read as one.
    kestrin::testing::WriteFileBytes(folder_ / "in" / "a.jww", "drawing a");
    const std::string drawing = platform::PathToUtf8(folder_ / "in" / "a.jww");
    list({drawing});
    // With the output folder equal to the source folder and an empty affix, the new name of a.jww
    // is a.jww itself, although the mode is still the new name.
    ASSERT_TRUE(window->setOutputFolder(folder_ / "in"));
    ::SetWindowTextW(control(kAffixText), L"");
    click(LayerBoxId(0, 0));

    // Not `runAndWait`, which waits for a finished run; a refused one never counts as finished.
    click(kRunButton);
    EXPECT_TRUE(controller->running());
    // A press and a release by way of `deliver`, where the window turns input away while a run is
    // on. BM_CLICK would go straight to the button and show nothing about that.
    MSG press{control(kClearAllButton), WM_LBUTTONDOWN, MK_LBUTTON, 0, 0, {}};
    MSG release{control(kClearAllButton), WM_LBUTTONUP, 0, 0, 0, {}};
    window->deliver(press);
    window->deliver(release);
    EXPECT_EQ(window->targetEntries().size(), 1u) << "ALL クリア was taken while the run was checked";
    ASSERT_TRUE(pumpUntil([&] { return !controller->running(); })) << "the check did not end";

    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
    EXPECT_EQ(prompter.prompts[0].text, messages::WrittenOverItselfMessage(drawing));
    EXPECT_EQ(kestrin::testing::ReadFileBytes(folder_ / "in" / "a.jww"), "drawing a");
    // One entry in the folder means that neither an output nor a temporary file or backup folder
    // was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "in"), fs::directory_iterator()), 1);
    EXPECT_EQ(finished, 0);
    click(kClearAllButton);
    EXPECT_TRUE(window->targetEntries().empty()) << "input is taken again after the refusal";
}

TEST_F(Win32Window, RunWithoutFilesIsRefusedWithTheFileButtonFocused) {
    // A layer is marked, so the empty list is the only thing missing for a run.
    click(LayerBoxId(0, 0));
    click(kRunButton);
    // The prompt is there without pumping: this refusal happens within the click. The focus then
    // stands on the button that adds files.
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
    EXPECT_EQ(::GetFocus(), control(kFileButton));
    EXPECT_EQ(finished, 0);
}


std::wstring MenuText(HMENU menu, UINT position) {
    // Filled with zeros, so an item without text, or a position that does not exist, gives an
    // empty string. Texts beyond 255 characters would be cut.
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return text;
}

// The menu bar is the window core's table; its items are enabled as the core says when a menu
// opens, and a chosen one reaches the controller, which shows a preset in the system's controls.
TEST_F(Win32Window, TheMenuBarComesFromTheCoreAndHandsItsChoicesOn) {
    const HMENU bar = ::GetMenu(window->handle());
    ASSERT_NE(bar, nullptr);
    const std::vector<desk::MenuEntry> menus = desk::WindowMenus();
    // An assertion, as the loop below uses the core's index for both sides.
    ASSERT_EQ(::GetMenuItemCount(bar), static_cast<int>(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        EXPECT_EQ(MenuText(bar, static_cast<UINT>(m)), WideFromUtf8(menus[m].caption));
        const HMENU menu = ::GetSubMenu(bar, static_cast<int>(m));
        ASSERT_NE(menu, nullptr);
        std::vector<std::wstring> items, wanted;
        for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
            // A separator has the id 0 and is left out, since the core's items are compared by
            // caption and order alone.
            if (::GetMenuItemID(menu, position) != 0) items.push_back(MenuText(menu, static_cast<UINT>(position)));
        }
        for (const desk::MenuItemEntry& item : menus[m].items) wanted.push_back(WideFromUtf8(item.caption));
        EXPECT_EQ(items, wanted) << m;
    }

    const HMENU settings = ::GetSubMenu(bar, 0);
    // Asks by command id and not by position, so separators between the items do not matter.
    const auto state = [&](desk::MenuRole role) {
        return ::GetMenuState(settings, static_cast<UINT>(MenuItemId(static_cast<int>(role))), MF_BYCOMMAND);
    };
    ::SendMessageW(window->handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(settings), 0);
    // Items are enabled or greyed when the menu is about to open. The message above stands in for
    // that, and the state read before it would not count.
    EXPECT_NE(state(desk::MenuRole::lastRunSettings) & MF_GRAYED, 0u) << "no run has been kept";
    EXPECT_EQ(state(desk::MenuRole::loadPreset) & MF_GRAYED, 0u);

    const fs::path folder = fs::temp_directory_path() / L"kestrin-menu-test";
    fs::create_directories(folder);
    // Values unlike the window's defaults in each part checked below, so a part that is not taken
    // over shows.
    preset::RunSettings preset;
    preset.boxes.layer[8][4] = true;
    preset.boxes.group[2] = true;
    // The group box and its layers are kept separately in the settings, so a marked group is
    // written with its whole row.
    for (bool& box : preset.boxes.layer[2]) box = true;
    preset.boxes.option[kExcludeWriteLayer] = true;
    // There is no value for the suffix: a new name without a prefix means a suffix, which the
    // suffix box has to show.
    preset.save.prefix = false;
    preset.save.text = "_提出";
    const std::string path = platform::PathToUtf8(folder / L"週次.kestrin");
    ASSERT_TRUE(preset::SavePresetFile(path, preset));
    // The fake's answer to the open dialog. It is kept for both loads, while the file's contents
    // change in between.
    prompter.fileToOpen = path;
    const auto choose = [&](desk::MenuRole role) {
        ::SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(MenuItemId(static_cast<int>(role)), 0), 0);
    };
    choose(desk::MenuRole::loadPreset);
    EXPECT_EQ(prompter.dialogTitle, "設定の読込");
    EXPECT_TRUE(Checked(control(LayerBoxId(8, 4))));
    EXPECT_TRUE(Checked(control(GroupBoxId(2))));
    for (int l = 0; l < kLayersPerGroup; ++l) EXPECT_TRUE(Checked(control(LayerBoxId(2, l)))) << l;
    EXPECT_TRUE(Checked(control(OptionBoxId(kExcludeWriteLayer))));
    EXPECT_TRUE(Checked(control(kSuffixBox)));
    EXPECT_FALSE(Checked(control(kPrefixBox)));
    EXPECT_EQ(TextOf(control(kAffixText)), L"_提出");
    // Neither a question nor a complaint came up for a file that could be read.
    EXPECT_TRUE(prompter.prompts.empty());

    // The same file again with the same-name mode. Loading must also disable the affix field, as a
    // click on the box would.
    preset.save.newName = false;
    ASSERT_TRUE(preset::SavePresetFile(path, preset));
    choose(desk::MenuRole::loadPreset);
    EXPECT_TRUE(Checked(control(kSameNameBox)));
    EXPECT_FALSE(Checked(control(kNewNameBox)));
    EXPECT_FALSE(::IsWindowEnabled(control(kAffixText)));

    prompter.fileToSave = platform::PathToUtf8(folder / L"again.kestrin");
    choose(desk::MenuRole::savePreset);
    const auto saved = preset::LoadPresetFile(prompter.fileToSave);
    // Not const, because its folder is changed below before the comparison.
    auto loaded = preset::LoadPresetFile(path);
    ASSERT_TRUE(saved && loaded);
    // The preset was written without a folder being set, while the window saves the one it shows.
    // Setting both equal leaves every other setting to be compared.
    loaded->settings.save.folder = window->saveSettings().folder;
    EXPECT_TRUE(saved->settings == loaded->settings);
    // With an error code the removal reports instead of throwing, so a file still in use does not
    // fail the test.
    std::error_code error;
    fs::remove_all(folder, error);
}

// The last run in the system's window: "上書保存" with the backup box, then the menu "実行結果"
// enabled as the core says, the report saved, the output folder handed to the prompter, and the
// run undone from the kept files, a drawing edited since left alone.
TEST_F(Win32Run, TheLastRunsMenuSavesItsReportOpensItsFolderAndUndoesIt) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const std::vector<std::string> names = {copy(0, "a.jww"), copy(1, "b.jww")};
    // Read before the run, which writes over the file in place. The undo is measured against these
    // bytes.
    const std::string original = kestrin::testing::ReadFileBytes(names[0]);
    list(names);
    ASSERT_TRUE(window->setOutputFolder(folder_ / "in"));
    click(kSameNameBox);
    click(kBackupBox);
    click(GroupBoxId(0));
    runAndWait();
    // The backup box puts the kept files into a folder of their own inside the output folder, and
    // the undo below draws on it.
    ASSERT_TRUE(fs::is_directory(folder_ / "in" / "Kestrin-backup"));

    const HMENU lastRun = ::GetSubMenu(::GetMenu(window->handle()), 1);
    ASSERT_NE(lastRun, nullptr);
    // An unknown id makes GetMenuState return all bits set, so a missing item reads as disabled
    // and not as enabled.
    const auto enabled = [&](desk::MenuRole role) {
        return (::GetMenuState(lastRun, static_cast<UINT>(MenuItemId(static_cast<int>(role))), MF_BYCOMMAND) & MF_GRAYED) == 0;
    };
    const auto choose = [&](desk::MenuRole role) {
        ::SendMessageW(window->handle(), WM_COMMAND, MAKEWPARAM(MenuItemId(static_cast<int>(role)), 0), 0);
    };
    ::SendMessageW(window->handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(lastRun), 1);
    EXPECT_TRUE(enabled(desk::MenuRole::saveReport));
    EXPECT_TRUE(enabled(desk::MenuRole::openOutputFolder));
    EXPECT_TRUE(enabled(desk::MenuRole::undoLastRun));

    prompter.fileToSave = platform::PathToUtf8(folder_ / "report.json");
    choose(desk::MenuRole::saveReport);
    const std::string report = kestrin::testing::ReadFileBytes(folder_ / "report.json");
    EXPECT_NE(report.find("Kestrin-backup"), std::string::npos) << report.substr(0, 200);
    choose(desk::MenuRole::openOutputFolder);
    ASSERT_EQ(prompter.opened.size(), 1u);
    EXPECT_EQ(prompter.opened[0], folder_ / "in");

    // Changes b.jww after the run. Undoing it would lose this edit, so the run may only be taken
    // back for a.jww.
    kestrin::testing::WriteFileBytes(names[1], "edited");
    // The run has already prompted, so the undo's prompts are counted from here.
    const std::size_t prompts = prompter.prompts.size();
    choose(desk::MenuRole::undoLastRun);
    // Two prompts belong to this undo, and both must be in with the work ended. The second is the
    // warning that names the drawing left alone.
    ASSERT_TRUE(pumpUntil([&] { return !controller->running() && prompter.prompts.size() == prompts + 2; }));
    EXPECT_EQ(prompter.prompts[prompts + 1].kind, Prompt::Kind::warn);
    EXPECT_NE(prompter.prompts[prompts + 1].text.find(names[1]), std::string::npos);
    EXPECT_EQ(kestrin::testing::ReadFileBytes(names[0]), original);
    EXPECT_EQ(kestrin::testing::ReadFileBytes(names[1]), "edited");
    ::SendMessageW(window->handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(lastRun), 1);
    // The menu is opened once more so that the state is fresh. The kept run is used up, also when
    // one of its files was left out.
    EXPECT_FALSE(enabled(desk::MenuRole::undoLastRun)) << "undone once";
}

}  // namespace
}  // namespace kestrin::win32
