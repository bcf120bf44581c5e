// GDI+ started for the whole test program, as kestrin-cli.exe and the window start it.
#include <gtest/gtest.h>

#include "render_gdiplus/gdiplus_scene_painter.h"

int main(int argc, char** argv) {
    const kestrin::render_gdiplus::GdiplusSession gdiplus;
    if (!gdiplus.ok()) return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
