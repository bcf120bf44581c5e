// Japanese font faces by every name the system's font database may list them under: fontconfig
// lists a face by its Japanese name under a Japanese locale ("IPA Pゴシック") and by its English
// one otherwise ("IPAPGothic"), and Japanese Windows does the same for its own faces.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kestrin::app {

// One face: its names, the English one first.
using FaceNames = QStringList;

// The window core's lists (desk/font_faces.h) as Qt strings.
std::vector<FaceNames> JapaneseUiFaces();
std::vector<FaceNames> NarrowFigureFaces();

// The name under which the first of `faces` is listed in `installed` (the font database's
// families); empty when none of them is installed.
QString FirstInstalledFace(const std::vector<FaceNames>& faces, const QStringList& installed);

}  // namespace kestrin::app
