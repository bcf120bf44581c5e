// Win32 front-end: List1 as an OLE drop target. Explorer, a 32-bit program such as Jw_cad's own
// file dialog, or any other source hands its files over as a data object: the file list
// (CF_HDROP), or else the shell's items (their file system paths). The system marshals the data
// object between processes of either bitness, which WM_DROPFILES' HDROP pointer does not survive.
//
// A drop only reads the paths and hands them on; the window lists them (which may walk folders or
// ask the user) after the drop has returned, so the source program never waits on it.
// The drop effect offered is a copy, or a link where the source allows no copy: never a move,
// which would let the source delete its files once they are "moved".
#pragma once

#include <windows.h>
#include <oleidl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct IDropTargetHelper;

namespace kestrin::win32 {

// The file system paths a data object carries, in its order; nothing when it carries none.
std::optional<std::vector<std::wstring>> DroppedPaths(IDataObject* data);

class TargetListDropTarget final : public IDropTarget {
public:
    struct Callbacks {
        // False while the window takes no drops (a run works): the pointer shows "no drop".
        std::function<bool()> takesDrops;
        // The paths of a drop, as UTF-8, called while the source waits for the drop to end: the
        // window lists them after it has returned.
        std::function<void(std::vector<std::string>)> dropped;
    };

    // Made with one reference, for the caller to Release.
    TargetListDropTarget(HWND list, Callbacks callbacks);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDropTarget
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

private:
    ~TargetListDropTarget();
    DWORD effectFor(DWORD allowed) const;

    ULONG references_ = 1;
    HWND list_;
    Callbacks callbacks_;
    bool carriesFiles_ = false;  // the data object being dragged over the list
    IDropTargetHelper* imageHelper_ = nullptr;  // the shell's drag image over the list, where there is one
};

// List1 registered as a drop target while it lives; the registration is revoked before the list
// goes. Registration needs OLE on the window's thread; without it the list still takes
// WM_DROPFILES.
class DropRegistration {
public:
    DropRegistration() = default;
    DropRegistration(HWND list, TargetListDropTarget::Callbacks callbacks);
    ~DropRegistration();
    DropRegistration(const DropRegistration&) = delete;
    DropRegistration& operator=(const DropRegistration&) = delete;

    // The target the system calls; null when the registration failed.
    IDropTarget* target() const { return registered_ ? target_ : nullptr; }

private:
    HWND list_ = nullptr;
    TargetListDropTarget* target_ = nullptr;
    bool registered_ = false;
};

}  // namespace kestrin::win32
