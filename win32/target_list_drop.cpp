/*
 * Takes files dragged onto a list window through OLE and hands their paths on as UTF-8. Entering
 * the list records whether the data object offers a file list or shell items; each move then
 * recomputes the effect from that flag, the owner's answer and what the source allows. The drop
 * checks the formats again, reads the paths, ends the drag picture and calls the owner last. The
 * registration object holds the target's first reference and gives it up after revoking.
 */
#include "win32/target_list_drop.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include "platform/wide_text_win.h"

namespace kestrin::win32 {
namespace {

using Microsoft::WRL::ComPtr;

FORMATETC FileListFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// This format has no fixed number: registering its name yields the same id each time, so it is
// asked for once and kept.
FORMATETC ShellItemsFormat() {
    static const CLIPFORMAT shellItems = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(CFSTR_SHELLIDLIST));
    return {shellItems, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// DragQueryFileW reads a narrow list (an older program's) in the system's code page as well.
std::vector<std::wstring> FileListPaths(IDataObject* data) {
    FORMATETC format = FileListFormat();
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) return {};
    std::vector<std::wstring> paths;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal != nullptr) {
        const auto drop = static_cast<HDROP>(medium.hGlobal);
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        paths.reserve(count);
        for (UINT i = 0; i < count; ++i) {
            const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
            if (length == 0) continue;
            // The length leaves out the terminating null, which DragQueryFileW still writes: a
            // path of 12 characters needs a buffer of 13, and resizing to the returned count drops
            // the null again.
            std::wstring path(length + 1, L'\0');
            path.resize(::DragQueryFileW(drop, i, path.data(), length + 1));
            paths.push_back(std::move(path));
        }
    }
    ::ReleaseStgMedium(&medium);
    return paths;
}

// Items without a file system path (a phone, a zip folder's contents) are left out.
std::vector<std::wstring> ShellItemPaths(IDataObject* data) {
    ComPtr<IShellItemArray> items;
    if (FAILED(::SHCreateShellItemArrayFromDataObject(data, IID_PPV_ARGS(&items)))) return {};
    DWORD count = 0;
    if (FAILED(items->GetCount(&count))) return {};
    std::vector<std::wstring> paths;
    for (DWORD i = 0; i < count; ++i) {
        ComPtr<IShellItem> item;
        PWSTR path = nullptr;
        if (FAILED(items->GetItemAt(i, &item)) || FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) continue;
        paths.emplace_back(path);
        ::CoTaskMemFree(path);
    }
    return paths;
}

// Compared with S_OK instead of tested with SUCCEEDED, because S_FALSE is a success code too and
// does not mean yes.
bool Offers(IDataObject* data, FORMATETC format) { return data != nullptr && data->QueryGetData(&format) == S_OK; }

}  // namespace

std::optional<std::vector<std::wstring>> DroppedPaths(IDataObject* data) {
    if (data == nullptr) return std::nullopt;
    std::vector<std::wstring> paths = FileListPaths(data);
    // The shell's items only where the source offers them: an empty file list is a drop of
    // nothing, not a cue to ask the shell what else the source might stand for.
    if (paths.empty() && Offers(data, ShellItemsFormat())) paths = ShellItemPaths(data);
    // Unreadable data and an empty list come out alike, so a caller that gets a value has at least
    // one path.
    if (paths.empty()) return std::nullopt;
    return paths;
}

TargetListDropTarget::TargetListDropTarget(HWND list, Callbacks callbacks)
    : list_(list), callbacks_(std::move(callbacks)) {
    // The picture of what is dragged, as Explorer shows it over its own windows; none under
    // systems without the helper.
    if (FAILED(::CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&imageHelper_)))) {
        imageHelper_ = nullptr;
    }
}

TargetListDropTarget::~TargetListDropTarget() {
    if (imageHelper_ != nullptr) imageHelper_->Release();
}

HRESULT TargetListDropTarget::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// Called on the window's thread only, as OLE calls a registered target.
ULONG TargetListDropTarget::AddRef() { return ++references_; }

ULONG TargetListDropTarget::Release() {
    // The count is kept in a local because references_ is gone once the object has deleted itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

// Picks one effect from the set the source allows; a missing takesDrops callback counts as
// consent. Copy goes before link: copy and move give copy, link and move give link, move alone
// gives none.
DWORD TargetListDropTarget::effectFor(DWORD allowed) const {
    if (!carriesFiles_ || (callbacks_.takesDrops && !callbacks_.takesDrops())) return DROPEFFECT_NONE;
    if ((allowed & DROPEFFECT_COPY) != 0) return DROPEFFECT_COPY;
    if ((allowed & DROPEFFECT_LINK) != 0) return DROPEFFECT_LINK;
    return DROPEFFECT_NONE;
}

HRESULT TargetListDropTarget::DragEnter(IDataObject* data, DWORD, POINTL point, DWORD* effect) {
    if (effect == nullptr) return E_INVALIDARG;
    // Remembered for DragOver, which is not given the data object. On entry *effect holds what the
    // source allows, and the answer then overwrites it.
    carriesFiles_ = Offers(data, FileListFormat()) || Offers(data, ShellItemsFormat());
    *effect = effectFor(*effect);
    if (imageHelper_ != nullptr) {
        POINT at{point.x, point.y};
        imageHelper_->DragEnter(list_, data, &at, *effect);
    }
    return S_OK;
}

HRESULT TargetListDropTarget::DragOver(DWORD, POINTL point, DWORD* effect) {
    if (effect == nullptr) return E_INVALIDARG;
    *effect = effectFor(*effect);
    if (imageHelper_ != nullptr) {
        POINT at{point.x, point.y};
        imageHelper_->DragOver(&at, *effect);
    }
    return S_OK;
}

HRESULT TargetListDropTarget::DragLeave() {
    carriesFiles_ = false;
    if (imageHelper_ != nullptr) imageHelper_->DragLeave();
    return S_OK;
}

HRESULT TargetListDropTarget::Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect) {
    if (effect == nullptr) return E_INVALIDARG;
    // A drop may come without DragEnter (a program that drives the target itself).
    carriesFiles_ = Offers(data, FileListFormat()) || Offers(data, ShellItemsFormat());
    *effect = effectFor(*effect);
    std::optional<std::vector<std::wstring>> paths;
    if (*effect != DROPEFFECT_NONE) paths = DroppedPaths(data);
    // A source can offer a format and still deliver no path; it is then told that nothing was
    // taken.
    if (!paths) *effect = DROPEFFECT_NONE;
    if (imageHelper_ != nullptr) {
        POINT at{point.x, point.y};
        imageHelper_->Drop(data, &at, *effect);
    }
    carriesFiles_ = false;
    // By now the drag picture has ended and the flag is cleared, so the callback finds no drag
    // state left over. It is not called for a refused or empty drop, and it receives the names as
    // its own.
    if (paths && callbacks_.dropped) {
        std::vector<std::string> names;
        names.reserve(paths->size());
        for (const std::wstring& path : *paths) names.push_back(platform::windows::Utf8FromWide(path));
        callbacks_.dropped(std::move(names));
    }
    return S_OK;
}

DropRegistration::DropRegistration(HWND list, TargetListDropTarget::Callbacks callbacks)
    : list_(list), target_(new TargetListDropTarget(list, std::move(callbacks))) {
    // OLE takes a reference of its own on success. After a failure the target stays alive through
    // the one held here, and target() answers null.
    registered_ = SUCCEEDED(::RegisterDragDrop(list, target_));
}

DropRegistration::~DropRegistration() {
    // Revoking comes first, while the target still exists, and makes OLE drop its reference; the
    // Release after it gives up the one from construction. A default-made object has neither and
    // skips both.
    if (registered_) ::RevokeDragDrop(list_);
    if (target_ != nullptr) target_->Release();
}

}  // namespace kestrin::win32
