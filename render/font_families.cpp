#include "render/font_families.h"

#include <QFontDatabase>
#include <string>
#include <vector>

#include "scene/font_choice.h"

namespace kestrin::render {

QStringList FamiliesFor(const QString& fontName) {
    const std::string name = fontName.toStdString();
    QStringList families;
    for (const std::string& family : scene::FontFamiliesFor(name)) families << QString::fromStdString(family);
    // The drawing's own font only where the system has it: Qt would otherwise stand in for it
    // with a font of its choice, before the Japanese ones are tried.
    const std::string own = scene::DrawingFontName(name);
    if (!own.empty() && !QFontDatabase::hasFamily(QString::fromStdString(own))) families.removeFirst();
    return families;
}

}  // namespace kestrin::render
