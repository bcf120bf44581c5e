// Win32 front-end: the preview window, opened from the main window's "プレビュー" button and
// owned by it: the highlighted drawing with what the current marks and options would delete in
// the highlight colour, a box that shows the drawing as it will be written instead, a button that
// fits the drawing to the pane again, the line that counts what would go and the line that names
// the hidden layers. What it shows and the rules it follows are the window core's PreviewState
// and PreviewView; this window draws them, the pane double-buffered with the GDI+ painter.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desk/preview_state.h"
#include "model/jww_data.h"
#include "scene/scene_items.h"
#include "win32/window_base.h"

namespace kestrin::render_gdiplus {
class GlyphFonts;
}

namespace kestrin::win32 {

inline constexpr wchar_t kPreviewWindowClass[] = L"KestrinPreview";
inline constexpr wchar_t kPreviewPaneClass[] = L"KestrinPreviewPane";

// The pane's picture as last painted: 32-bit pixels 0x00RRGGBB, rows from the top.
struct PanePicture {
    int width = 0;
    int height = 0;
    const std::uint32_t* pixels = nullptr;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; }
};

class PreviewWindow final : public WindowBase {
public:
    // The controls, by the object names the Qt window gives them.
    enum ControlId : int {
        kPreviewFileName = 10,
        kPreviewResultOnly,
        kPreviewFit,
        kPreviewCanvas,
        kPreviewStatus,
        kPreviewHiddenLayers,
    };

    // Made hidden, owned by `owner`, at its dpi. GDI+ must have been started (a GdiplusSession).
    explicit PreviewWindow(HWND owner);
    ~PreviewWindow();

    void showDrawing(const std::string& path, std::shared_ptr<const JwwData> drawing);
    void showFailure(const std::string& path, const std::string& message);
    void showNothing(bool reading = false);
    void setMarks(const desk::PreviewMarks& marks);

    // Places the window beside its owner, never over the layer grid that starts `gridLeft`
    // screen pixels from the left, where the screen has room (desk::PreviewPlacement).
    void placeBeside(int gridLeft);
    // Shows it in front with the pane focused.
    void present();

    const desk::PreviewState& state() const { return state_; }
    const scene::ViewTransform& view() const { return view_.transform(); }
    // The texts as the window shows them (the path line shortened only on the screen).
    std::wstring statusText() const;
    std::wstring pathText() const;
    std::wstring hiddenLayersText() const;

    // The pane painted now, as it is on the screen; counts one more paint when anything changed.
    PanePicture picture();
    // How often the pane's picture has been painted anew.
    std::uint64_t paintCount() const { return paintCount_; }

    // Tab and the keyboard between the window's controls; true when the message was handled.
    bool handleDialogMessage(MSG& message);

private:
    LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void dpiChanged() override;
    LRESULT handleWindow(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handlePane(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void placeControls();
    void updateTexts();
    void setPathText(const std::string& path);
    // What the pane draws changed: the scene is built again. The view changed: painted again.
    void sceneChanged();
    void viewChanged();
    scene::Box paneBox() const;
    void releaseBuffer();

    HWND owner_ = nullptr;
    HWND pane_ = nullptr;
    HWND tooltip_ = nullptr;
    HFONT font_ = nullptr;
    std::wstring fullPath_;  // the path line's tooltip
    std::wstring tooltipText_;  // a tooltip's text while it shows

    desk::PreviewState state_;
    desk::PreviewView view_;
    std::optional<scene::Box> frame_;      // the whole drawing, kept while the marks and the toggle change
    std::optional<scene::Scene> scene_;    // built when first painted, kept while the view moves
    // The texts' glyphs as shaped for the paints so far: shaping them is slow under Wine.
    std::unique_ptr<render_gdiplus::GlyphFonts> glyphs_;
    // The back buffer: the pane's last picture, drawn again until something changes.
    HDC bufferContext_ = nullptr;
    HBITMAP buffer_ = nullptr;
    HGDIOBJ bufferPrevious_ = nullptr;
    std::uint32_t* bufferPixels_ = nullptr;
    int bufferWidth_ = 0, bufferHeight_ = 0;
    bool bufferValid_ = false;
    std::uint64_t paintCount_ = 0;
    bool dragging_ = false;
    POINT dragFrom_{};
};

}  // namespace kestrin::win32
