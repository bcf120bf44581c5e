/*
 * Spreads a text over the distance between its start and end points and gives each visible
 * character a cell along that line. The string is first read into nominal cells, where ^u and ^d
 * set the script of the next character alone, and then one common factor stretches them to the
 * line's length. Offsets are measured along the line from its start, and box() gives the rectangle
 * the finished layout covers.
 */
#include "render/text_layout.h"

#include <QStringView>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrin::render::detail {

bool IsHalfWidth(char32_t c) {
    // What code page 932 stores in one byte: ASCII (with the yen sign and overline some tables
    // give for 0x5C and 0x7E) and the half-width katakana.
    return c < 0x80 || c == 0xA5 || c == 0x203E || (c >= 0xFF61 && c <= 0xFF9F);
}

QPolygonF TextLayout::box() const {
    const QPointF along(std::cos(angle), std::sin(angle));
    // `along` turned by a quarter: angle 0 gives (1, 0) and (0, 1). The corners run along the
    // baseline first, then back at full height.
    const QPointF up(-along.y(), along.x());
    return QPolygonF({start, start + along * length, start + along * length + up * height, start + up * height});
}

bool LayoutText(const CDataMoji& text, TextLayout& layout) {
    layout = TextLayout{};
    if (text.text.isEmpty()) return false;
    const QPointF start(text.startX, text.startY);
    const QPointF end(text.endX, text.endY);
    const double length = std::hypot(end.x() - start.x(), end.y() - start.y());
    // The layout has been reset by now, so a text refused here leaves it empty and not with an
    // earlier text's cells.
    if (!std::isfinite(length) || length <= 0 || !std::isfinite(text.sizeY) || !std::isfinite(text.angle)) {
        return false;
    }
    const std::string utf8 = text.text.utf8();
    const QString string = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));

    // Cells at their nominal widths first, then stretched to the line's length.
    struct Nominal {
        qsizetype from, count;
        double width, spacing;
        TextCell::Script script;
    };
    std::vector<Nominal> nominal;
    nominal.reserve(static_cast<std::size_t>(string.size()));
    const double sizeX = std::isfinite(text.sizeX) ? std::max(0.0, text.sizeX) : 0.0;
    const double spacing = std::isfinite(text.spacing) ? text.spacing : 0.0;
    TextCell::Script script = TextCell::Script::normal;
    for (qsizetype i = 0; i < string.size();) {
        // A mark counts only with a character after it. A closing ^u thus stays as text, and the
        // last character read always makes a cell, which nominal.back() below relies on.
        if (string.at(i) == u'^' && i + 2 < string.size() && (string.at(i + 1) == u'u' || string.at(i + 1) == u'd')) {
            script = string.at(i + 1) == u'u' ? TextCell::Script::super : TextCell::Script::sub;
            i += 2;
            continue;
        }
        const qsizetype count = string.at(i).isHighSurrogate() && i + 1 < string.size() ? 2 : 1;
        const char32_t c = count == 2 ? QChar::surrogateToUcs4(string.at(i), string.at(i + 1)) : string.at(i).unicode();
        const double factor = IsHalfWidth(c) ? 0.5 : 1.0;
        nominal.push_back({i, count, sizeX * factor, spacing * factor, script});
        script = TextCell::Script::normal;
        i += count;
    }
    double total = 0;
    for (const Nominal& n : nominal) total += n.width + n.spacing;
    // The spacing after the last character does not count. Two full-width characters of 10 with
    // spacing 2 total 22; on a line of 44 the stretch is 2, the second starts at 24 and ends at
    // 44.
    total -= nominal.back().spacing;
    const double stretch = total > 0 ? length / total : 0;

    layout.start = start;
    layout.angle = text.angle * std::numbers::pi / 180.0;
    layout.length = length;
    layout.height = text.sizeY;
    double offset = 0;
    for (const Nominal& n : nominal) {
        TextCell cell;
        cell.glyph = string.mid(n.from, n.count);
        cell.script = n.script;
        if (stretch > 0) {
            cell.offset = offset * stretch;
            cell.width = n.width * stretch;
        } else {  // no nominal width: the characters share the line evenly
            cell.width = length / static_cast<double>(nominal.size());
            cell.offset = cell.width * static_cast<double>(&n - nominal.data());
        }
        offset += n.width + n.spacing;
        // Blanks get no cell but have already moved the offset, so their gaps remain. A text of
        // blanks alone returns false.
        if (!cell.glyph.trimmed().isEmpty() && cell.glyph != QStringLiteral("\u3000")) layout.cells.push_back(cell);
    }
    return !layout.cells.empty();
}

}  // namespace kestrin::render::detail
