// Drops on List1 through OLE, driven as the system drives a registered target: DragEnter and Drop
// with a data object like those Explorer and older programs hand over (a wide or a narrow file
// list, the shell's items, text only), into a window with its controller.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shlobj.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desk/main_window_controller.h"
#include "platform/file_access.h"
#include "platform/wide_text_win.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"
#include "win32/main_window_layout.h"
#include "win32/target_list_drop.h"
#include "win32/win32_main_window.h"

namespace kestrin::win32 {
namespace {

using platform::windows::WideFromUtf8;

// A data object holding fixed bytes in some formats, each handed out as a fresh HGLOBAL.
class FixedDataObject final : public IDataObject {
public:
    void add(CLIPFORMAT format, std::string bytes) { formats_.push_back({format, std::move(bytes)}); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the test's stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
        const std::string* bytes = find(*format);
        if (bytes == nullptr) return DV_E_FORMATETC;
        const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes->size());
        std::memcpy(::GlobalLock(memory), bytes->data(), bytes->size());
        ::GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
        return find(*format) != nullptr ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Format {
        CLIPFORMAT format;
        std::string bytes;
    };
    const std::string* find(const FORMATETC& format) const {
        if ((format.tymed & TYMED_HGLOBAL) == 0) return nullptr;
        for (const Format& held : formats_) {
            if (held.format == format.cfFormat) return &held.bytes;
        }
        return nullptr;
    }
    std::vector<Format> formats_;
};

// DROPFILES and the names, each closed by a NUL, one more at the end: wide as Explorer writes
// them, or narrow in the system's code page as older programs do.
std::string FileList(const std::vector<std::wstring>& paths, bool wide) {
    DROPFILES header{};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = wide ? TRUE : FALSE;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof(header));
    for (const std::wstring& path : paths) {
        if (wide) {
            bytes.append(reinterpret_cast<const char*>(path.c_str()), (path.size() + 1) * sizeof(wchar_t));
        } else {
            bytes.append(std::string(path.begin(), path.end()));  // ASCII paths only
            bytes.push_back('\0');
        }
    }
    // The list ends with an empty name; a list of no names is that empty name and its end, or the
    // system's reader runs past the block looking for the end.
    bytes.append((paths.empty() ? 2 : 1) * (wide ? sizeof(wchar_t) : 1), '\0');
    return bytes;
}

// The shell's item list (CIDA): the desktop as the folder, each item by its full item list.
std::string ShellItemList(const std::vector<std::wstring>& paths) {
    std::vector<std::string> items;
    for (const std::wstring& path : paths) {
        PIDLIST_ABSOLUTE item = nullptr;
        if (FAILED(::SHParseDisplayName(path.c_str(), nullptr, &item, 0, nullptr))) continue;
        items.emplace_back(reinterpret_cast<const char*>(item), ::ILGetSize(item));
        ::CoTaskMemFree(item);
    }
    const std::string desktop(2, '\0');  // the empty item list
    std::vector<UINT> offsets;
    UINT at = static_cast<UINT>(sizeof(UINT) * (items.size() + 2));
    offsets.push_back(at);
    at += static_cast<UINT>(desktop.size());
    for (const std::string& item : items) {
        offsets.push_back(at);
        at += static_cast<UINT>(item.size());
    }
    const auto count = static_cast<UINT>(items.size());
    std::string bytes(reinterpret_cast<const char*>(&count), sizeof(count));
    bytes.append(reinterpret_cast<const char*>(offsets.data()), offsets.size() * sizeof(UINT));
    bytes += desktop;
    for (const std::string& item : items) bytes += item;
    return bytes;
}

std::string UnicodeText(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
}

CLIPFORMAT ShellItemsFormat() { return static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(CFSTR_SHELLIDLIST)); }

TEST(DroppedPaths, ReadsEachFormOfFileList) {
    ::OleInitialize(nullptr);
    kestrin::testing::TemporaryFolder folder;
    const std::wstring drawing = (folder.path() / L"平面図 R5.4.1.jww").wstring();
    const std::wstring notes = (folder.path() / L"notes.txt").wstring();
    kestrin::testing::WriteFileBytes(std::filesystem::path(drawing), "x");
    kestrin::testing::WriteFileBytes(std::filesystem::path(notes), "x");
    const std::wstring narrowPath = L"C:\\Drawings\\plan a.jww";
    struct Case {
        const char* name;
        CLIPFORMAT format;
        std::string bytes;
        std::vector<std::wstring> paths;
    };
    const std::vector<Case> cases = {
        {"wide file list", CF_HDROP, FileList({drawing, notes}, true), {drawing, notes}},
        {"narrow file list", CF_HDROP, FileList({narrowPath}, false), {narrowPath}},
        {"shell items", ShellItemsFormat(), ShellItemList({drawing, notes}), {drawing, notes}},
        {"text only", CF_UNICODETEXT, UnicodeText(drawing), {}},
        {"empty file list", CF_HDROP, FileList({}, true), {}},
    };
    for (const Case& c : cases) {
        FixedDataObject data;
        data.add(c.format, c.bytes);
        const auto paths = DroppedPaths(&data);
        if (c.paths.empty()) {
            EXPECT_FALSE(paths) << c.name;
        } else {
            EXPECT_EQ(paths.value_or(std::vector<std::wstring>{}), c.paths) << c.name;
        }
    }
}

class TargetListDrop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::OleInitialize(nullptr);
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
    }

    void SetUp() override {
        window = std::make_unique<Win32MainWindow>();
        controller = std::make_unique<desk::MainWindowController>(*window, prompter, *window->dispatcher(),
                                                                  desk::MainWindowController::Callbacks{}, 1);
        window->attach(*controller);
        window->show(SW_SHOWNOACTIVATE);
        drawing = (folder.path() / L"平面図 R5.4.1.jww").wstring();
        notes = (folder.path() / L"notes.txt").wstring();
        kestrin::testing::WriteFileBytes(std::filesystem::path(drawing), "x");
        kestrin::testing::WriteFileBytes(std::filesystem::path(notes), "x");
    }

    void TearDown() override {
        controller.reset();
        window.reset();
    }

    // What the target answers to a drag over List1 and then a drop, with `allowed` effects.
    DWORD dragAndDrop(IDataObject& data, DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK) {
        IDropTarget* target = window->targetListDropTarget();
        EXPECT_NE(target, nullptr);
        if (target == nullptr) return DROPEFFECT_NONE;
        RECT list{};
        ::GetWindowRect(window->control(kTargetList), &list);
        const POINTL point{list.left + 10, list.top + 10};
        DWORD entered = allowed;
        target->DragEnter(&data, MK_LBUTTON, point, &entered);
        DWORD over = allowed;
        target->DragOver(MK_LBUTTON, point, &over);
        EXPECT_EQ(over, entered);
        DWORD dropped = allowed;
        target->Drop(&data, 0, point, &dropped);
        EXPECT_EQ(dropped, entered);
        return dropped;
    }

    // Runs the thread's messages for a moment: what the drop posted to the window.
    void pump() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (std::chrono::steady_clock::now() < until) {
            MSG message{};
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) window->deliver(message);
            ::Sleep(5);
        }
    }

    kestrin::testing::TemporaryFolder folder;
    std::wstring drawing;
    std::wstring notes;
    desk::testing::FakePrompter prompter;
    std::unique_ptr<Win32MainWindow> window;
    std::unique_ptr<desk::MainWindowController> controller;
};

// The drawings of a drop are listed once the drop has returned; other files are not.
TEST_F(TargetListDrop, ListsTheDrawingsOfADrop) {
    FixedDataObject data;
    data.add(CF_HDROP, FileList({drawing, notes}, true));
    EXPECT_EQ(dragAndDrop(data), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_TRUE(window->targetEntries().empty()) << "listed inside the drop, while the source waits";
    pump();
    EXPECT_EQ(window->targetEntries(), (std::vector<std::string>{platform::windows::Utf8FromWide(drawing)}));
}

// A source that offers no copy gets a link, and one that offers only a move is refused: a move
// would let it delete its files.
TEST_F(TargetListDrop, NeverAcceptsAMove) {
    struct Case {
        DWORD allowed;
        DWORD answered;
    };
    for (const Case& c : {Case{DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY},
                          Case{DROPEFFECT_LINK | DROPEFFECT_MOVE, DROPEFFECT_LINK},
                          Case{DROPEFFECT_MOVE, DROPEFFECT_NONE}}) {
        FixedDataObject data;
        data.add(CF_HDROP, FileList({drawing}, true));
        EXPECT_EQ(dragAndDrop(data, c.allowed), c.answered) << c.allowed;
    }
    pump();
    EXPECT_EQ(window->targetEntries().size(), 1u);
}

TEST_F(TargetListDrop, RefusesWhatCarriesNoFiles) {
    FixedDataObject data;
    data.add(CF_UNICODETEXT, UnicodeText(drawing));
    EXPECT_EQ(dragAndDrop(data), static_cast<DWORD>(DROPEFFECT_NONE));
    pump();
    EXPECT_TRUE(window->targetEntries().empty());
}

// While a run works the pointer says "no drop" and a drop lists nothing.
TEST_F(TargetListDrop, RefusedWhileARunWorks) {
    window->setRunning(true);
    FixedDataObject data;
    data.add(CF_HDROP, FileList({drawing}, true));
    EXPECT_EQ(dragAndDrop(data), static_cast<DWORD>(DROPEFFECT_NONE));
    window->setRunning(false);
    pump();
    EXPECT_TRUE(window->targetEntries().empty());
}

}  // namespace
}  // namespace kestrin::win32
