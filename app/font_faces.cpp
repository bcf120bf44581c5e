/*
 * Converts the UTF-8 face lists of the window core to Qt strings and picks from such a list the
 * first face that is installed.
 */
#include "app/font_faces.h"

#include "desk/font_faces.h"

namespace kestrin::app {

namespace {

std::vector<FaceNames> QtFaces(const std::vector<desk::FaceNames>& faces) {
    std::vector<FaceNames> qtFaces;
    for (const desk::FaceNames& names : faces) {
        FaceNames& qtNames = qtFaces.emplace_back();
        // A string_view need not end in a null character, so its length is passed along.
        for (std::string_view name : names) qtNames.append(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    return qtFaces;
}

}  // namespace

std::vector<FaceNames> JapaneseUiFaces() { return QtFaces(desk::JapaneseUiFaces()); }

std::vector<FaceNames> NarrowFigureFaces() { return QtFaces(desk::NarrowFigureFaces()); }

// The order of `faces` decides, not that of `installed`. Case is ignored, and the database's own
// spelling is returned.
QString FirstInstalledFace(const std::vector<FaceNames>& faces, const QStringList& installed) {
    for (const FaceNames& names : faces) {
        for (const QString& name : names) {
            for (const QString& family : installed) {
                if (family.compare(name, Qt::CaseInsensitive) == 0) return family;
            }
        }
    }
    return {};
}

}  // namespace kestrin::app
