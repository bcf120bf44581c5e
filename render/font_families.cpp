#include "render/font_families.h"

#include <QFontDatabase>

namespace kestrin::render {

QStringList FamiliesFor(const QString& fontName) {
    QString name = fontName.trimmed();
    if (name.startsWith(u'@')) name.remove(0, 1);  // the vertical-writing form of a font
    QStringList families;
    if (!name.isEmpty() && QFontDatabase::hasFamily(name)) families << name;
    const bool mincho = name.contains(QStringLiteral("明朝")) || name.contains(QStringLiteral("mincho"), Qt::CaseInsensitive);
    const bool proportional = name.contains(QStringLiteral("Ｐ")) || name.contains(QStringLiteral(" P"));
    if (mincho) {
        families << (proportional ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAMincho"))
                 << QStringLiteral("IPAexMincho") << QStringLiteral("Noto Serif CJK JP") << QStringLiteral("Noto Serif JP")
                 << QStringLiteral("MS Mincho") << QStringLiteral("Yu Mincho");
    }
    families << (proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic"))
             << QStringLiteral("IPAexGothic") << QStringLiteral("Noto Sans CJK JP") << QStringLiteral("Noto Sans JP")
             << QStringLiteral("TakaoGothic") << QStringLiteral("VL Gothic") << QStringLiteral("MS Gothic")
             << QStringLiteral("Yu Gothic") << QStringLiteral("Meiryo") << QStringLiteral("Hiragino Sans");
    return families;
}

}  // namespace kestrin::render
