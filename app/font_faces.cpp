#include "app/font_faces.h"

namespace kestrin::app {

std::vector<FaceNames> JapaneseUiFaces() {
    return {
        {QStringLiteral("Meiryo UI")},
        {QStringLiteral("Yu Gothic UI")},
        {QStringLiteral("MS UI Gothic")},
        {QStringLiteral("Noto Sans CJK JP")},
        {QStringLiteral("IPAPGothic"), QStringLiteral(u"IPA Pゴシック")},
        {QStringLiteral("IPAexGothic"), QStringLiteral(u"IPAexゴシック")},
    };
}

std::vector<FaceNames> NarrowFigureFaces() {
    return {
        {QStringLiteral("MS Gothic"), QStringLiteral(u"ＭＳ ゴシック")},
        {QStringLiteral("IPAGothic"), QStringLiteral(u"IPAゴシック")},
        {QStringLiteral("Noto Sans Mono CJK JP")},
    };
}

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
