// The font families a drawing's text is drawn in.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrin::render {

// scene::FontFamiliesFor, the drawing's own font left out where the system does not have it.
QStringList FamiliesFor(const QString& fontName);

}  // namespace kestrin::render
