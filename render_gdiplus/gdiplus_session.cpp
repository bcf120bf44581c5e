/*
 * Starts GDI+ on construction and remembers whether that worked, so the destructor shuts down only
 * what was started.
 */
#include "render_gdiplus/gdiplus_scene_painter.h"

namespace kestrin::render_gdiplus {

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
}

GdiplusSession::~GdiplusSession() {
    if (started_) Gdiplus::GdiplusShutdown(token_);
}

}  // namespace kestrin::render_gdiplus
