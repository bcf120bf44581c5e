/*
 * Turns a scene into the text of an SVG document. SceneToSvg writes the header, title and
 * background, chooses the frame and hands the scene to an SvgWriter, which visits the items in
 * their order and appends to the same output string. Positions are mapped to pixels before they
 * are written, so line widths and dashes keep their pixel sizes at any zoom; texts carry a matrix
 * per character instead. Numbers, colours and characters go through the small Append helpers.
 */
#include "render_svg/svg_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <variant>

#include "scene/elliptic_arc.h"
#include "scene/font_choice.h"
#include "scene/paint_rules.h"

namespace kestrin::render_svg {

using namespace kestrin::scene;

namespace {

// Glyphs are set at this size and scaled into their cells; a font's ascent and descent are
// taken as these parts of its height, as for a font whose metrics are unknown.
constexpr double kGlyphSize = 100.0;
constexpr double kDescent = 0.12;

// Writes fixed notation whatever the locale, with a point as the decimal sign: 1600 becomes
// "1600.000000" and then "1600", 0.5 becomes "0.5". NaN and infinities come out as 0.
void AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) value = 0;
    if (std::abs(value) < 5e-7) value = 0;  // no "-0" and no exponents for what is nothing
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    // 6 decimals, less the trailing zeros: exact enough for any picture, short for the usual ones.
    if (text.find('.') != std::string_view::npos) {
        while (text.back() == '0') text.remove_suffix(1);
        // The point goes only after the zeros behind it, so a whole number keeps the zeros of its
        // integer part.
        if (text.back() == '.') text.remove_suffix(1);
    }
    out += text;
}

void AppendColor(std::string& out, Rgb c) {
    constexpr char kHex[] = "0123456789abcdef";
    out += '#';
    for (const std::uint8_t v : {c.red, c.green, c.blue}) {
        out += kHex[v >> 4];
        out += kHex[v & 0xF];
    }
}

// Works byte by byte. The bytes of a multi-byte UTF-8 character are 0x80 or more and pass
// unchanged; the cast to unsigned char matters there, since a signed char would make them negative
// and drop them.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // Control characters other than tab, line feed and carriage return are not XML.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
        }
    }
}

// Splits the code point into six-bit groups from the top, the lead byte telling the length: U+3042
// is below 0x10000 and gives E3 81 82.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Holds references to the scene and the options, so both must outlive it; the transform is copied
// because the caller passes a temporary.
class SvgWriter {
public:
    SvgWriter(const Scene& scene, const SvgPictureOptions& options, const Affine& toDevice)
        : scene_(scene), options_(options), toDevice_(toDevice) {}

    // Sets out_ before anything is drawn, as the other methods write through it. Overload
    // resolution picks the draw for the item's type, and later items cover earlier ones.
    void write(std::string& out) {
        out_ = &out;
        for (const SceneItem& item : scene_.items) std::visit([this](const auto& i) { draw(i); }, item);
    }

private:
    void point(Point p) {
        const Point d = toDevice_.map(p);
        AppendNumber(*out_, d.x);
        *out_ += ',';
        AppendNumber(*out_, d.y);
    }

    // Closes no element: the caller has opened the tag and ends it. Dash lengths are written as
    // they stand in the scene, not multiplied by the width factor.
    void strokeAttributes(const Stroke& stroke) {
        const double width = options_.lineWidth * stroke.widthFactor;
        *out_ += " fill=\"none\" stroke=\"";
        AppendColor(*out_, stroke.color);
        *out_ += "\" stroke-width=\"";
        AppendNumber(*out_, width);
        *out_ += '"';
        const std::vector<double>& dashes = scene_.dashesOf(stroke);
        // An empty list means a solid line. Dashes need butt caps, because square ones would
        // lengthen each dash by half the pen width at both ends and eat up the gaps.
        if (dashes.empty()) {
            *out_ += " stroke-linecap=\"square\"";
        } else {
            *out_ += " stroke-linecap=\"butt\" stroke-dasharray=\"";
            for (std::size_t i = 0; i < dashes.size(); ++i) {
                if (i > 0) *out_ += ' ';
                AppendNumber(*out_, dashes[i]);
            }
            *out_ += '"';
        }
    }

    void draw(const SceneLine& line) {
        *out_ += "<polyline points=\"";
        point(line.from);
        *out_ += ' ';
        point(line.to);
        *out_ += '"';
        strokeAttributes(line.stroke);
        *out_ += "/>\n";
    }

    void draw(const SceneArc& arc) {
        const std::vector<Point> points = ArcPolyline(arc, toDevice_);
        if (points.empty()) return;
        *out_ += "<polyline points=\"";
        // ArcPolyline was given toDevice_, so these points are already in pixels; sending them
        // through point() would map them twice.
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (k > 0) *out_ += ' ';
            AppendNumber(*out_, points[k].x);
            *out_ += ',';
            AppendNumber(*out_, points[k].y);
        }
        *out_ += '"';
        strokeAttributes(arc.stroke);
        *out_ += "/>\n";
    }

    void draw(const SceneSolid& solid) {
        *out_ += "<polygon points=\"";
        for (std::size_t i = 0; i < solid.corners.size(); ++i) {
            if (i > 0) *out_ += ' ';
            point(solid.corners[i]);
        }
        *out_ += "\" fill=\"";
        AppendColor(*out_, solid.color);
        *out_ += "\" stroke=\"";
        // The outline in the fill's own colour keeps a solid visible when its corners fall on one
        // line or closer together than a pixel.
        AppendColor(*out_, solid.color);
        *out_ += "\" stroke-width=\"";
        AppendNumber(*out_, options_.lineWidth);
        *out_ += "\" stroke-linejoin=\"miter\"/>\n";
    }

    void draw(const SceneDot& dot) {
        const Point d = toDevice_.map(dot.at);
        *out_ += "<circle cx=\"";
        AppendNumber(*out_, d.x);
        *out_ += "\" cy=\"";
        AppendNumber(*out_, d.y);
        *out_ += "\" r=\"";
        // The size comes from the pen width and the dot's factor alone, so a dot does not grow
        // with the zoom. SVG wants the radius, hence the half.
        AppendNumber(*out_, scene::DotDiameter(options_.lineWidth, dot.widthFactor) / 2);
        *out_ += "\" fill=\"";
        AppendColor(*out_, dot.color);
        *out_ += "\"/>\n";
    }

    void draw(const SceneText& text) {
        const TextLayout& layout = text.layout;
        const Affine full = text.placement.then(toDevice_);
        // The root of the determinant is the mean scale: 2 across and 8 up give 16 and so 4. The
        // absolute value is needed because a mirroring transform has a negative determinant.
        if (!scene::TextShows(std::sqrt(std::abs(full.determinant())), layout.height)) return;
        // Takes the layout's straight, unrotated row of cells to pixels: turned about the origin,
        // moved to the text's start, then placed and fitted. Turning after the move would swing
        // the start away.
        const Affine along = Affine::Rotation(layout.angle).then(Affine::Translation(layout.start.x, layout.start.y)).then(full);
        *out_ += "<g fill=\"";
        AppendColor(*out_, text.color);
        *out_ += "\" font-family=\"";
        // Each name brings its own comma, so the list stays well formed with sans-serif at its
        // end, even if there are no names.
        const std::vector<std::string> families = FontFamiliesFor(text.fontName);
        for (const std::string& family : families) {
            *out_ += '\'';
            AppendEscaped(*out_, family);
            *out_ += "', ";
        }
        *out_ += "sans-serif\" font-size=\"";
        AppendNumber(*out_, kGlyphSize);
        *out_ += "\">\n";
        for (const TextCell& cell : layout.cells) {
            const scene::GlyphBox box = scene::GlyphBoxOf(cell, layout.height);
            // The glyph's own frame: y down, its height kGlyphSize, its advance that of a Japanese
            // font's full-width or half-width character, which textLength holds it to where the
            // viewer heeds it.
            const double advance = IsHalfWidth(cell.character) ? kGlyphSize / 2 : kGlyphSize;
            // Scales the glyph to its cell and flips it, as SVG text has y down and the layout y
            // up. The baseline lies kDescent of the glyph's height above the cell's bottom: with
            // height 3 and size 1 the vertical scale is -0.03 and the baseline 0.36 up.
            const Affine glyph = Affine::Scaling(box.width / advance, -layout.height * box.size / kGlyphSize)
                                     .then(Affine::Translation(box.left, box.bottom + kDescent * layout.height * box.size))
                                     .then(along);
            *out_ += "<text transform=\"matrix(";
            // SVG reads matrix(a,b,c,d,e,f) as x' = ax + cy + e and y' = bx + dy + f, so the order
            // of these values matters.
            const double values[] = {glyph.m11, glyph.m12, glyph.m21, glyph.m22, glyph.dx, glyph.dy};
            for (std::size_t i = 0; i < std::size(values); ++i) {
                if (i > 0) *out_ += ',';
                AppendNumber(*out_, values[i]);
            }
            *out_ += ")\" textLength=\"";
            AppendNumber(*out_, advance);
            *out_ += "\" lengthAdjust=\"spacingAndGlyphs\">";
            std::string character;
            AppendUtf8(character, cell.character);
            AppendEscaped(*out_, character);
            *out_ += "</text>\n";
        }
        *out_ += "</g>\n";
    }

    const Scene& scene_;
    const SvgPictureOptions& options_;
    Affine toDevice_;
    std::string* out_ = nullptr;
};

}  // namespace

// The viewBox equals the width and height, which makes one user unit one pixel; the positions and
// widths that SvgWriter writes rely on that.
std::string SceneToSvg(const Scene& scene, const SvgPictureOptions& options) {
    std::string out;
    const auto number = [&out](double v) { AppendNumber(out, v); };
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
    number(options.width);
    out += "\" height=\"";
    number(options.height);
    out += "\" viewBox=\"0 0 ";
    number(options.width);
    out += ' ';
    number(options.height);
    out += "\">\n<title>";
    AppendEscaped(out, options.title);
    out += "</title>\n<desc>Jw_cad drawing</desc>\n<rect width=\"";
    number(options.width);
    out += "\" height=\"";
    number(options.height);
    out += "\" fill=\"";
    AppendColor(out, scene.background);
    out += "\"/>\n";
    // An explicit frame wins over the scene's bounds. With neither, the document holds just the
    // background.
    const std::optional<Box> frame = options.frame ? options.frame : scene.bounds;
    if (frame) {
        const Box target{0, 0, static_cast<double>(options.width), static_cast<double>(options.height)};
        SvgWriter(scene, options, DrawingToDevice(*frame, target, options.margin, options.view)).write(out);
    }
    out += "</svg>\n";
    return out;
}

}  // namespace kestrin::render_svg
