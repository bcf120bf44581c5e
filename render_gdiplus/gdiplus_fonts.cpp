/*
 * Finds a GDI+ font family for a drawing's font name and turns characters into outlines and
 * advances at the reference size, keeping both for later calls. GlyphFonts holds one GlyphFont per
 * name and lends them all the same one-pixel graphics to measure on. Each glyph is built when
 * first asked for, its contours turned to a common direction and stored together with their
 * reverse. A name for which no family is found still gets a font, with default metrics and empty
 * outlines.
 */
#include "render_gdiplus/gdiplus_fonts.h"

#include <string_view>
#include <vector>

#include "platform/wide_text_win.h"
#include "scene/font_choice.h"

namespace kestrin::render_gdiplus {
namespace {

std::wstring Utf16Of(char32_t c) {
    if (c < 0x10000) return std::wstring(1, static_cast<wchar_t>(c));
    const char32_t v = c - 0x10000;
    // U+20BB7 leaves v = 0x10BB7, whose upper bits 0x42 and lower bits 0x3B7 give the pair D842
    // DFB7.
    return {static_cast<wchar_t>(0xD800 + (v >> 10)), static_cast<wchar_t>(0xDC00 + (v & 0x3FF))};
}

GlyphOutline DataOf(Gdiplus::GraphicsPath& path) {
    GlyphOutline outline;
    const INT count = path.GetPointCount();
    if (count <= 0) return outline;
    outline.points.resize(static_cast<std::size_t>(count));
    outline.types.resize(static_cast<std::size_t>(count));
    // Points and types must match one to one, so if either call fails the outline is empty.
    if (path.GetPathPoints(outline.points.data(), count) != Gdiplus::Ok ||
        path.GetPathTypes(outline.types.data(), count) != Gdiplus::Ok) {
        return {};
    }
    return outline;
}

// The signed area of the path's contours, flattened, y down: positive where they run clockwise
// on the screen. Holes run against the outer contours, so the outer ones decide the sign.
double SignedArea(const Gdiplus::GraphicsPath& path) {
    std::unique_ptr<Gdiplus::GraphicsPath> flat(path.Clone());
    // Curves are flattened first because their control points do not lie on the contour. A failure
    // returns 0, which leaves the glyph's direction as it is.
    if (!flat || flat->Flatten(nullptr, 0.25f) != Gdiplus::Ok) return 0;
    const GlyphOutline data = DataOf(*flat);
    double twice = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < data.points.size(); ++i) {
        // A contour ends where the next point starts another one; the mask strips the flags, such
        // as the closing one, from the type. The last edge runs back to the contour's start.
        const bool last = i + 1 == data.points.size() ||
                          (data.types[i + 1] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart;
        const Gdiplus::PointF a = data.points[i], b = data.points[last ? start : i + 1];
        // Each edge adds twice its triangle with the origin: the square (0,0), (1,0), (1,1), (0,1)
        // sums to 2, an area of 1.
        twice += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
        if (last) start = i + 1;
    }
    return twice / 2;
}

}  // namespace

GlyphFont::GlyphFont(const std::string& fontName, Gdiplus::Graphics& measure) : measure_(measure) {
    for (const std::string& name : scene::FontFamiliesFor(fontName)) {
        auto family = std::make_unique<Gdiplus::FontFamily>(platform::windows::WideFromUtf8(name).c_str());
        // A family without a regular style is passed over, as the font and the outlines below ask
        // for that style.
        if (family->GetLastStatus() == Gdiplus::Ok && family->IsStyleAvailable(Gdiplus::FontStyleRegular)) {
            family_ = std::move(family);
            break;
        }
    }
    if (!family_) {
        const Gdiplus::FontFamily* generic = Gdiplus::FontFamily::GenericSansSerif();
        // The generic family belongs to GDI+, so a clone is taken for family_ to own and delete.
        if (generic && generic->GetLastStatus() == Gdiplus::Ok) family_.reset(generic->Clone());
    }
    if (!family_ || family_->GetLastStatus() != Gdiplus::Ok) {
        family_.reset();
        return;
    }
    WCHAR name[LF_FACESIZE] = {};
    if (family_->GetFamilyName(name) == Gdiplus::Ok) familyName_ = name;
    font_ = std::make_unique<Gdiplus::Font>(family_.get(), static_cast<Gdiplus::REAL>(kReferencePixels),
                                            Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    const double em = family_->GetEmHeight(Gdiplus::FontStyleRegular);
    const double ascent = family_->GetCellAscent(Gdiplus::FontStyleRegular);
    const double descent = family_->GetCellDescent(Gdiplus::FontStyleRegular);
    if (em > 0 && ascent + descent > 0) {
        // Design units become reference pixels: an ascent of 880 in an em of 1000 is 88.
        ascent_ = kReferencePixels * ascent / em;
        descent_ = kReferencePixels * descent / em;
    }
}

const Glyph& GlyphFont::glyph(char32_t character) {
    const auto found = glyphs_.find(character);
    if (found != glyphs_.end()) return found->second;
    // The entry is stored before it is filled, so a character that fails is remembered too and not
    // tried again. References to it stay valid as the map grows.
    Glyph& glyph = glyphs_[character];
    if (!family_ || !font_) return glyph;
    const std::wstring text = Utf16Of(character);
    // The default format pads the text at its sides, which would make the advance too wide.
    const Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
    Gdiplus::RectF box;
    if (measure_.MeasureString(text.c_str(), static_cast<INT>(text.size()), font_.get(), Gdiplus::PointF(0, 0), &format,
                               &box) == Gdiplus::Ok &&
        box.Width > 0) {
        glyph.advance = box.Width;
    }
    // The layout box's top is `ascent` above the baseline.
    Gdiplus::GraphicsPath outline;
    if (outline.AddString(text.c_str(), static_cast<INT>(text.size()), family_.get(), Gdiplus::FontStyleRegular,
                          static_cast<Gdiplus::REAL>(kReferencePixels),
                          Gdiplus::PointF(0, static_cast<Gdiplus::REAL>(-ascent_)), &format) != Gdiplus::Ok ||
        outline.GetPointCount() <= 0) {
        return glyph;
    }
    // TrueType outlines run one way round, PostScript ones the other.
    if (SignedArea(outline) < 0) outline.Reverse();
    glyph.outline = DataOf(outline);
    if (outline.Reverse() == Gdiplus::Ok) glyph.reversed = DataOf(outline);
    // Both directions are kept or neither: the painter tests only `outline` before it picks one of
    // the two.
    if (glyph.reversed.empty()) glyph.outline = {};
    return glyph;
}

// measure_ draws on pixel_, so pixel_ must be declared first and destroyed last.
GlyphFonts::GlyphFonts() : pixel_(1, 1, PixelFormat32bppARGB), measure_(&pixel_) {}

GlyphFont& GlyphFonts::fontFor(const std::string& fontName) {
    const auto found = fonts_.find(fontName);
    if (found != fonts_.end()) return *found->second;
    return *fonts_.emplace(fontName, std::make_unique<GlyphFont>(fontName, measure_)).first->second;
}

}  // namespace kestrin::render_gdiplus
