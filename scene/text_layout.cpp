/*
 * Lays a text out by decoding its UTF-8, giving each character a nominal width and spacing, and
 * scaling the whole row to the distance between the text's end points. Script marks are consumed
 * while the nominal cells are built. Blanks keep their place in the row but are dropped from the
 * result, so the cells that remain can have gaps between them.
 */
#include "scene/text_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

namespace kestrin::scene {
namespace {

// The characters of UTF-8 text; a byte that starts no well-formed sequence stands for U+FFFD.
std::u32string DecodeUtf8(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // Stays 0 for a byte that cannot lead a sequence, such as a stray continuation byte, which
        // makes it malformed below.
        int length = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1, c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07, least = 0x10000;
        }
        bool wellFormed = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
        for (int k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) wellFormed = false;
            // Each continuation byte adds six bits: E3 81 82 becomes 3, then 0xC1, then 0x3042.
            c = (c << 6) | (next & 0x3F);
        }
        // `least` rejects overlong forms, such as C0 80 for 0; surrogates and values past U+10FFFF
        // are rejected too.
        if (wellFormed && (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) wellFormed = false;
        if (!wellFormed) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a good character right after a broken sequence is still
            // decoded.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Characters that show nothing: Unicode's white space.
bool IsBlank(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool IsHalfWidth(char32_t c) {
    // What code page 932 stores in one byte: ASCII (with the yen sign and overline some tables
    // give for 0x5C and 0x7E) and the half-width katakana.
    return c < 0x80 || c == 0xA5 || c == 0x203E || (c >= 0xFF61 && c <= 0xFF9F);
}

std::array<Point, 4> TextLayout::box() const {
    const Point along{std::cos(angle), std::sin(angle)};
    // `along` turned a quarter anticlockwise.
    const Point up{-along.y, along.x};
    const Point end{start.x + along.x * length, start.y + along.y * length};
    return {start, end, Point{end.x + up.x * height, end.y + up.y * height},
            Point{start.x + up.x * height, start.y + up.y * height}};
}

bool LayoutText(const CDataMoji& text, TextLayout& layout) {
    // Cleared first, so a layout used before keeps no old cells when this returns false.
    layout = TextLayout{};
    if (text.text.isEmpty()) return false;
    const double length = std::hypot(text.endX - text.startX, text.endY - text.startY);
    if (!std::isfinite(length) || length <= 0 || !std::isfinite(text.sizeY) || !std::isfinite(text.angle)) {
        return false;
    }
    const std::u32string characters = DecodeUtf8(text.text.utf8());

    // Cells at their nominal widths first, then stretched to the line's length.
    struct Nominal {
        char32_t character;
        double width, spacing;
        TextCell::Script script;
    };
    std::vector<Nominal> nominal;
    nominal.reserve(characters.size());
    const double sizeX = std::isfinite(text.sizeX) ? std::max(0.0, text.sizeX) : 0.0;
    const double spacing = std::isfinite(text.spacing) ? text.spacing : 0.0;
    TextCell::Script script = TextCell::Script::normal;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // A mark needs a character after it; "^u" at the very end of a text is laid out as two
        // ordinary characters.
        if (characters[i] == U'^' && i + 2 < characters.size() && (characters[i + 1] == U'u' || characters[i + 1] == U'd')) {
            script = characters[i + 1] == U'u' ? TextCell::Script::super : TextCell::Script::sub;
            // Steps onto the letter, and the loop's own step then passes it.
            ++i;
            continue;
        }
        const double factor = IsHalfWidth(characters[i]) ? 0.5 : 1.0;
        nominal.push_back({characters[i], sizeX * factor, spacing * factor, script});
        // A mark holds for one character only.
        script = TextCell::Script::normal;
    }
    if (nominal.empty()) return false;
    double total = 0;
    for (const Nominal& n : nominal) total += n.width + n.spacing;
    // The last character's spacing is taken off so that its cell, not the space after it, ends at
    // the end point.
    total -= nominal.back().spacing;
    // With `sizeX` 4 and spacing 1, "Aあ" totals 2 + 0.5 + 4 = 6.5; over a length of 13 the stretch
    // is 2, and "あ" runs from 5 to 13. Negative spacing can bring the total to 0 or less, which
    // selects the even split.
    const double stretch = total > 0 ? length / total : 0;

    layout.start = {text.startX, text.startY};
    layout.angle = text.angle * std::numbers::pi / 180.0;
    layout.length = length;
    layout.height = text.sizeY;
    double offset = 0;
    // Must stay a reference: the even split finds the character's index from the address of `n`.
    for (const Nominal& n : nominal) {
        TextCell cell;
        cell.character = n.character;
        cell.script = n.script;
        if (stretch > 0) {
            cell.offset = offset * stretch;
            cell.width = n.width * stretch;
        } else {  // no nominal width: the characters share the line evenly
            cell.width = length / static_cast<double>(nominal.size());
            cell.offset = cell.width * static_cast<double>(&n - nominal.data());
        }
        // Advances for blanks as well, in nominal units; the stretch is applied only when a cell
        // is set.
        offset += n.width + n.spacing;
        if (!IsBlank(cell.character)) layout.cells.push_back(cell);
    }
    return !layout.cells.empty();
}

}  // namespace kestrin::scene
