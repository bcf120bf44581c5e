// Benchmark of the Windows preview: how soon the pane shows a layer box's click. The drawing is
// highlighted in the real main window, the preview opened beside it, then the box of its fullest
// layer is clicked over and over; each time is measured from the click to the end of the pane's
// repaint (the scene built again for the new marks, painted by GDI+ into the back buffer and put
// on the screen). Prints the median and the longest, and the pane's size.
//   kestrin-win32-preview-follow.exe DRAWING [CLICKS]
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "desk/main_window_controller.h"
#include "platform/wide_text_win.h"
#include "render_gdiplus/gdiplus_fonts.h"
#include "render_gdiplus/gdiplus_scene_painter.h"
#include "scene/build_scene.h"
#include "win32/main_window_layout.h"
#include "win32/win32_main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

class SilentPrompter : public kestrin::desk::Prompter {
public:
    void warn(const std::string&, const std::string&) override {}
    void inform(const std::string&, const std::string&) override {}
    bool ask(const std::string&, const std::string&) override { return false; }
    std::vector<std::string> chooseFiles(const std::string&, const std::string&) override { return {}; }
    kestrin::Result<void, std::string> openFile(const std::filesystem::path&) override { return {}; }
};

// Runs the thread's messages through the window until `done`, for at most 30 s.
template <class Done>
bool Pump(kestrin::win32::Win32MainWindow& window, Done done) {
    const Clock::time_point until = Clock::now() + std::chrono::seconds(30);
    MSG message{};
    while (!done()) {
        if (Clock::now() > until) return false;
        if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            window.deliver(message);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace kestrin;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: kestrin-win32-preview-follow DRAWING [CLICKS]\n");
        return 2;
    }
    const int clicks = argc == 3 ? std::max(1, static_cast<int>(std::wcstol(argv[2], nullptr, 10))) : 20;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    const render_gdiplus::GdiplusSession gdiplus;
    win32::Win32MainWindow window;
    SilentPrompter prompter;
    desk::MainWindowController controller(window, prompter, *window.dispatcher(), {[] {}, {}});
    window.attach(controller);
    controller.load(desk::StartupState{{}, {platform::windows::Utf8FromWide(argv[1])}});
    window.show(SW_SHOWNORMAL);
    ::SendMessageW(window.control(win32::kTargetList), LB_SETCURSEL, 0, 0);
    ::SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(win32::kTargetList, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(window.control(win32::kTargetList)));
    if (!Pump(window, [&] { return window.insight() != nullptr; })) {
        std::fprintf(stderr, "the drawing was not read\n");
        return 1;
    }
    ::SendMessageW(window.control(win32::kPreviewButton), BM_CLICK, 0, 0);
    win32::PreviewWindow& preview = *window.preview();
    const HWND pane = preview.control(win32::PreviewWindow::kPreviewCanvas);
    Pump(window, [&] { return preview.paintCount() > 0 && !::GetUpdateRect(pane, nullptr, FALSE); });

    const auto& objects = window.insight()->objects;
    const auto fullest = static_cast<int>(std::max_element(objects.begin(), objects.end()) - objects.begin());
    const LayerAddress layer = LayerAddress::AtIndex(fullest);
    const HWND box = window.control(win32::LayerBoxId(layer.layerGroup, layer.layer));

    // Each click: its handling (the boxes read, the marks counted), then the pane painted anew,
    // then the picture on the screen.
    std::vector<double> handled, painted, shown;
    for (int i = 0; i < clicks; ++i) {
        const std::uint64_t paints = preview.paintCount();
        const Clock::time_point clicked = Clock::now();
        ::SendMessageW(box, BM_CLICK, 0, 0);
        handled.push_back(Milliseconds(Clock::now() - clicked));
        const bool done = Pump(window, [&] { return preview.paintCount() > paints; });
        painted.push_back(Milliseconds(Clock::now() - clicked));
        if (!done || !Pump(window, [&] { return !::GetUpdateRect(pane, nullptr, FALSE); })) {
            std::fprintf(stderr, "the pane was not painted again\n");
            return 1;
        }
        shown.push_back(Milliseconds(Clock::now() - clicked));
    }
    const auto median = [](std::vector<double> times) {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };

    // The painting on its own, into a bitmap of the pane's size: the whole scene, the scene
    // without its texts, and the shaping of the texts' glyphs, which every paint does again.
    const std::shared_ptr<const JwwData> drawing = preview.state().drawing();
    scene::SceneOptions options;
    options.selection = preview.state().selection() ? &*preview.state().selection() : nullptr;
    Clock::time_point start = Clock::now();
    const scene::Scene built = scene::BuildScene(*drawing, options);
    const double buildTime = Milliseconds(Clock::now() - start);
    const win32::PanePicture picture = preview.picture();
    const scene::Box target{0, 0, static_cast<double>(picture.width), static_cast<double>(picture.height)};
    Gdiplus::Bitmap bitmap(picture.width, picture.height, PixelFormat32bppPARGB);
    // With glyphs shaped for the paint alone, as kestrin-cli.exe paints, and with glyphs kept
    // from the paint before, as the preview paints.
    render_gdiplus::GlyphFonts kept;
    const auto paint = [&](const scene::Scene& scene, render_gdiplus::GlyphFonts* glyphs) {
        Gdiplus::Graphics graphics(&bitmap);
        const Clock::time_point begun = Clock::now();
        if (glyphs) {
            render_gdiplus::PaintScene(graphics, scene, *built.bounds, target, {}, {}, *glyphs);
        } else {
            render_gdiplus::PaintScene(graphics, scene, *built.bounds, target, {}, {});
        }
        return Milliseconds(Clock::now() - begun);
    };
    const double paintTime = paint(built, nullptr);
    paint(built, &kept);
    const double keptPaintTime = paint(built, &kept);
    scene::Scene noTexts = built;
    std::erase_if(noTexts.items, [](const scene::SceneItem& item) { return std::holds_alternative<scene::SceneText>(item); });
    const double noTextTime = paint(noTexts, &kept);
    start = Clock::now();
    {
        render_gdiplus::GlyphFonts fonts;
        for (const scene::SceneItem& item : built.items) {
            if (const auto* text = std::get_if<scene::SceneText>(&item)) {
                render_gdiplus::GlyphFont& font = fonts.fontFor(text->fontName);
                for (const scene::TextCell& cell : text->layout.cells) font.glyph(cell.character);
            }
        }
    }
    const double glyphTime = Milliseconds(Clock::now() - start);
    // The texts' cells filled as the painter fills them, one path each, against all of them in
    // one path and one fill: the same glyphs at the same places, 12 pixels high.
    double oneByOne = 0, together = 0;
    std::size_t cells = 0;
    {
        render_gdiplus::GlyphFonts fonts;
        Gdiplus::Graphics graphics(&bitmap);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 0, 0));
        std::vector<std::unique_ptr<Gdiplus::GraphicsPath>> placed;
        for (const scene::SceneItem& item : built.items) {
            if (const auto* text = std::get_if<scene::SceneText>(&item)) {
                render_gdiplus::GlyphFont& font = fonts.fontFor(text->fontName);
                for (const scene::TextCell& cell : text->layout.cells) {
                    const render_gdiplus::Glyph& glyph = font.glyph(cell.character);
                    if (glyph.outline.empty()) continue;
                    auto path = std::make_unique<Gdiplus::GraphicsPath>(
                        glyph.outline.points.data(), glyph.outline.types.data(),
                        static_cast<INT>(glyph.outline.points.size()), Gdiplus::FillModeWinding);
                    Gdiplus::Matrix place(0.12f, 0, 0, 0.12f, static_cast<Gdiplus::REAL>(cells * 7 % picture.width),
                                          static_cast<Gdiplus::REAL>(12 + cells * 7 / picture.width * 14 % picture.height));
                    path->Transform(&place);
                    placed.push_back(std::move(path));
                    ++cells;
                }
            }
        }
        start = Clock::now();
        for (const auto& path : placed) graphics.FillPath(&brush, path.get());
        oneByOne = Milliseconds(Clock::now() - start);
        start = Clock::now();
        Gdiplus::GraphicsPath all(Gdiplus::FillModeWinding);
        for (const auto& path : placed) all.AddPath(path.get(), FALSE);
        graphics.FillPath(&brush, &all);
        together = Milliseconds(Clock::now() - start);
    }

    std::printf("%lld objects, box of layer %X-%X (%lld objects) clicked %d times, pane %d x %d\n",
                static_cast<long long>(drawing->store.entities.drawOrder.upperBound()), layer.layerGroup, layer.layer,
                static_cast<long long>(objects[static_cast<std::size_t>(fullest)]), clicks, picture.width,
                picture.height);
    std::printf("click to repainted pane: median %.1f ms, longest %.1f ms (click handled %.1f ms, painted %.1f ms)\n",
                median(shown), *std::max_element(shown.begin(), shown.end()), median(handled), median(painted));
    std::printf("alone: scene %.1f ms, GDI+ paint %.1f ms (glyphs kept %.1f ms), without the texts %.1f ms, "
                "glyphs shaped %.1f ms\n",
                buildTime, paintTime, keptPaintTime, noTextTime, glyphTime);
    std::printf("%zu glyphs filled one by one %.1f ms, in one path %.1f ms\n", cells, oneByOne, together);
    return 0;
}
