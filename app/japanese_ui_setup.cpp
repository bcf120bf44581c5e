#include "app/japanese_ui_setup.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kestrin::app {
namespace {

constexpr int kUiPointSize = 9;

}  // namespace

QStringList JapaneseUiFamilies() {
    return {QStringLiteral("Meiryo UI"),        QStringLiteral("Yu Gothic UI"), QStringLiteral("MS UI Gothic"),
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),   QStringLiteral("IPAexGothic")};
}

QString ChooseJapaneseUiFamily(const QStringList& installed) {
    for (const QString& family : JapaneseUiFamilies()) {
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    }
    return {};
}

QStringList TranslationFolders(const QString& programFolder) {
    return {QDir(programFolder).filePath(QStringLiteral("translations")), programFolder,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

JapaneseUiSetup SetUpJapaneseUi(QApplication& application) {
    JapaneseUiSetup setup;
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);

    auto* translator = new QTranslator(&application);
    for (const QString& folder : TranslationFolders(QCoreApplication::applicationDirPath())) {
        if (translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            setup.translationFile = translator->filePath();
            break;
        }
    }
    if (setup.translationFile.isEmpty()) delete translator;

    setup.fontFamily = ChooseJapaneseUiFamily(QFontDatabase::families());
    if (!setup.fontFamily.isEmpty()) {
        QApplication::setFont(QFont(setup.fontFamily, kUiPointSize));
    }
    return setup;
}

}  // namespace kestrin::app
