/*
 * Sets the default locale, installs the translators and chooses the font, and returns what it
 * found. Each step stands alone except one: the extra file dialog texts are installed only when
 * Qt's own translation was loaded. A missing translation or face leaves Qt's default in place and
 * is reported as an empty string.
 */
#include "app/japanese_ui_setup.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <array>
#include <utility>

#include "app/font_faces.h"

namespace kestrin::app {
namespace {

constexpr int kUiPointSize = 9;

// The file dialog's texts that Qt's Japanese translation leaves in English: the kind of each entry
// (the dialog's "タイプ" column).
class FileDialogTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    // No file is loaded into this translator, so the base class would call it empty although
    // translate() has texts to give.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // A null string tells Qt that this translator has no text, and the next one is asked.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static constexpr std::array<std::pair<const char*, const char16_t*>, 5> kTexts = {{
            {"Folder", u"フォルダー"},
            {"File", u"ファイル"},
            {"%1 File", u"%1 ファイル"},
            {"Drive", u"ドライブ"},
            {"Shortcut", u"ショートカット"},
        }};
        for (const auto& [english, japanese] : kTexts) {
            if (qstrcmp(sourceText, english) == 0) return QString::fromUtf16(japanese);
        }
        return {};
    }
};

}  // namespace

// The order matters: the first folder with a fitting file wins, so a translation beside the
// program goes before the installed one.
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
        // Tries names from the most specific to the more general, such as qtbase_ja_JP.qm and then
        // qtbase_ja.qm.
        if (translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            setup.translationFile = translator->filePath();
            break;
        }
    }
    // The path is filled only after a successful load, so it also tells whether the translator is
    // in use and must be kept.
    if (setup.translationFile.isEmpty()) {
        delete translator;
    } else {
        // Qt asks the translator installed last first, so these texts go before those of the file
        // loaded above.
        QCoreApplication::installTranslator(new FileDialogTexts(&application));
    }

    setup.fontFamily = FirstInstalledFace(JapaneseUiFaces(), QFontDatabase::families());
    if (!setup.fontFamily.isEmpty()) {
        QApplication::setFont(QFont(setup.fontFamily, kUiPointSize));
    }
    return setup;
}

}  // namespace kestrin::app
