// The font families a drawing's text is drawn in.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrin::render {

// The drawing's font itself where the system has it, then Japanese fonts of the same kind
// (mincho or gothic, proportional or not), so that Japanese text never falls back to a font
// without kana and kanji.
QStringList FamiliesFor(const QString& fontName);

}  // namespace kestrin::render
