// Win32 front-end: the main window's side of the preview window. The button opens it; the
// highlight, the loader's answers (the same read that gives the grid its insight) and every box
// click are handed on to it while it exists.
#include "win32/win32_main_window.h"

#include <commctrl.h>

#include "desk/main_window_controller.h"
#include "desk/preview_state.h"
#include "messages/preview_texts.h"
#include "platform/wide_text_win.h"
#include "win32/main_window_layout.h"
#include "win32/window_font.h"

namespace kestrin::win32 {

using platform::windows::WideFromUtf8;

// TTF_SUBCLASS lets the tool tip watch the button's mouse messages itself, so nothing has to relay
// them. With TTF_IDISHWND the tool is identified by the button's handle, so the button must
// already exist here.
void Win32MainWindow::createPreviewToolTip() {
    previewToolTipText_ = WideFromUtf8(messages::PreviewButtonToolTip());
    previewToolTip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                        ::GetModuleHandleW(nullptr), nullptr);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control(kPreviewButton));
    tool.lpszText = previewToolTipText_.data();
    ::SendMessageW(previewToolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// While a preview exists, another click only presents it again; placing and filling happen once,
// on creation.
void Win32MainWindow::openPreview() {
    if (!preview_) {
        preview_ = std::make_unique<PreviewWindow>(window_);
        POINT gridLeft{0, 0};
        ::ClientToScreen(window_, &gridLeft);
        // UnionRect ignores an empty rectangle, so the zeroed start adds nothing. At 96 dpi the
        // result spans both buttons, client x 196 to 392, in screen coordinates.
        RECT runButtons{};
        for (const int id : {kRunButton, kEndButton}) {
            RECT button{};
            ::GetWindowRect(control(id), &button);
            ::UnionRect(&runButtons, &runButtons, &button);
        }
        preview_->placeBeside(gridLeft.x + Scaled(GroupBoxPlace(0).x, dpi_), runButtons);
        // Clicks made without a preview were not recorded by boxesChanged, so the state is read
        // afresh from the boxes here.
        previewBoxes_.emplace(selectionBoxes());
        preview_->setMarks(previewBoxes_->marks(nameMarks_));
        showInPreview();
    }
    preview_->present();
}

// Shows the follower's current state rather than a passed one, so openPreview can use it for a
// drawing highlighted earlier.
void Win32MainWindow::showInPreview() {
    if (!preview_) return;
    using Status = desk::HighlightedDrawing::Status;
    const desk::HighlightedDrawing& shown = follower_->shown();
    switch (shown.status) {
    case Status::none: preview_->showNothing(); break;
    case Status::reading: preview_->showNothing(true); break;
    case Status::loaded: preview_->showDrawing(shown.path, shown.drawing); break;
    case Status::failed: preview_->showFailure(shown.path, shown.message); break;
    }
}

void Win32MainWindow::boxesChanged(int id) {
    if (!preview_ || !previewBoxes_) return;
    if (id >= kLayerBoxBase && id < kLayerBoxBase + kLayerCount) {
        // Undoes LayerBoxId: with sixteen layers a group, id 435 is offset 35, giving group 2,
        // layer 3.
        const int g = (id - kLayerBoxBase) / kLayersPerGroup;
        previewBoxes_->layerBoxChanged(g, (id - kLayerBoxBase) % kLayersPerGroup, checked(id));
    } else if (id >= kGroupBoxBase && id < kGroupBoxBase + kGroupCount) {
        const int g = id - kGroupBoxBase;
        std::array<bool, kLayersPerGroup> row{};
        // The row is read as the boxes stand now, so layer boxes that change along with their
        // group must be set before this call.
        for (int l = 0; l < kLayersPerGroup; ++l) row[l] = checked(LayerBoxId(g, l));
        previewBoxes_->groupBoxChanged(g, checked(id), row);
    } else if (id >= kOptionBoxBase && id < kOptionBoxBase + kExcludeOptionCount) {
        previewBoxes_->optionBoxChanged(id - kOptionBoxBase, checked(id));
    }
    preview_->setMarks(previewBoxes_->marks(nameMarks_));
}

// The boxes whose mark comes or goes are drawn again, the others left as they are.
void Win32MainWindow::nameChecksChanged() {
    if (controller_ == nullptr) return;
    const desk::NameMarks marks = controller_->nameMarksIn(marked_ ? &marked_->header : nullptr);
    // Equal marks end here, sparing the grid and the preview a needless redraw.
    if (marks == nameMarks_) return;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            const auto at = static_cast<std::size_t>(LayerIndex(g, l));
            if (marks.layers[at] != nameMarks_.layers[at]) ::InvalidateRect(control(LayerBoxId(g, l)), nullptr, FALSE);
        }
    }
    // Replaced only after the loop, which needs the old marks to find the differences, and before
    // the preview is given the new ones.
    nameMarks_ = marks;
    if (preview_ && previewBoxes_) preview_->setMarks(previewBoxes_->marks(nameMarks_));
}

}  // namespace kestrin::win32
