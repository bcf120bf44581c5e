// The glyphs of a drawing's texts for the GDI+ painter: for each font name of the drawing, the
// first font family of scene::FontFamiliesFor that the system has, and each character's outline
// and advance at a reference size, from which the painter scales it into its cell. Shaping a
// glyph is slow under Wine, so a window keeps one GlyphFonts for all its paints.
#pragma once

#include <windows.h>
// gdiplus.h needs windows.h and, where the build leaves Windows' headers lean, objidl.h.
#include <objidl.h>
#include <gdiplus.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrin::render_gdiplus {

// Glyphs are shaped at this pixel size and scaled into their cells.
inline constexpr double kReferencePixels = 100.0;

// A glyph's outline as GDI+ path data (points and their PathPointType bytes), with its origin
// on the baseline at the glyph's left edge, y down. Every glyph's outer contours turn the same
// way (their signed area is positive, y down), whatever the font's convention, so that glyphs
// filled together with the winding rule add up where they overlap instead of cancelling out.
struct GlyphOutline {
    std::vector<Gdiplus::PointF> points;
    std::vector<BYTE> types;
    bool empty() const { return points.empty(); }
};

struct Glyph {
    // Empty for a character the font draws nothing for.
    GlyphOutline outline;
    // The same contours walked the other way round: what a mirrored placement fills, so that
    // the placed contours turn as every other glyph's do.
    GlyphOutline reversed;
    double advance = kReferencePixels;  // pixels at kReferencePixels, more than 0
};

class GlyphFont {
public:
    // `measure` is a graphics the advances are measured on; it outlives the font.
    GlyphFont(const std::string& fontName, Gdiplus::Graphics& measure);

    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    double cellHeight() const { return ascent_ + descent_; }
    const Glyph& glyph(char32_t character);

    // The family the texts are drawn in, as the system names it; empty when GDI+ has none.
    const std::wstring& familyName() const { return familyName_; }

private:
    std::unique_ptr<Gdiplus::FontFamily> family_;
    std::unique_ptr<Gdiplus::Font> font_;
    std::wstring familyName_;
    Gdiplus::Graphics& measure_;
    double ascent_ = kReferencePixels * 0.88, descent_ = kReferencePixels * 0.12;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

// The fonts of the texts painted, by the drawing's font name; kept from paint to paint by whoever
// paints more than once. Needs a live GdiplusSession.
class GlyphFonts {
public:
    GlyphFonts();
    GlyphFont& fontFor(const std::string& fontName);

private:
    Gdiplus::Bitmap pixel_;
    Gdiplus::Graphics measure_;
    std::map<std::string, std::unique_ptr<GlyphFont>> fonts_;
};

}  // namespace kestrin::render_gdiplus
