// Win32 front-end: the error report window "Kestrin_err_mes": "読込みエラーのファイル" (List1)
// over "書込みエラーのファイル" (List2) and "閉じる" (Command1). It stays in front of the main
// window, which owns it; it has no close button of its own. A double-click on an entry, or Enter
// on it, hands the entry to `fileActivated`.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "desk/main_window_view.h"
#include "win32/gdi_objects.h"
#include "win32/window_base.h"

namespace kestrin::win32 {

inline constexpr wchar_t kErrorReportClass[] = L"Kestrin_err_mes";

class ErrorReportWindow final : public WindowBase {
public:
    enum ControlId : int { kReadErrorLabel = 10, kReadErrorList, kWriteErrorLabel, kWriteErrorList, kCloseButton };

    struct Callbacks {
        std::function<void()> closeClicked;
        std::function<void(const std::string& path)> fileActivated;
    };

    // Made hidden, owned by `owner`, at the owner's dpi, with the window's font at that dpi; it follows its own monitor's dpi
    // from then on.
    ErrorReportWindow(HWND owner, Callbacks callbacks);

    void addReadError(const desk::ReportedFile& entry);
    void addWriteError(const desk::ReportedFile& output);
    bool isEmpty() const;
    // Shows it over the middle of its owner, titled `caption`.
    void present(const std::wstring& caption);

    // Each list's entries and their reasons, as shown.
    const std::vector<desk::ReportedFile>& readErrors() const { return readErrors_; }
    const std::vector<desk::ReportedFile>& writeErrors() const { return writeErrors_; }

private:
    LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void dpiChanged() override;
    void add(int list, const desk::ReportedFile& entry);
    void activate(int list);

    HWND owner_;
    UniqueFont font_;
    HWND tooltip_ = nullptr;
    Callbacks callbacks_;
    std::vector<desk::ReportedFile> readErrors_;
    std::vector<desk::ReportedFile> writeErrors_;
    std::wstring tooltipText_;  // the tooltip's text while it shows
};

}  // namespace kestrin::win32
