// The window speaks Japanese whatever the user's locale says: Qt's own Japanese translation for
// the standard buttons and dialogs (はい／いいえ, the file dialog), Japanese number and date
// formats, and one proportional Japanese face for every window, message box and tooltip, so that
// captions fit the same under C.UTF-8 and ja_JP.UTF-8.
#pragma once

#include <QString>
#include <QStringList>

class QApplication;

namespace kestrin::app {

// What the set-up found; the program runs either way, in English buttons or in a fallback face.
struct JapaneseUiSetup {
    QString translationFile;  // the Qt translation loaded; empty when none was found
    QString fontFamily;       // the face every window uses; empty when no Japanese face is installed
};

// Where Qt's translations are looked for: beside the program (a deployed Windows program
// carries them in "translations"), then where Qt itself was installed.
QStringList TranslationFolders(const QString& programFolder);

// Loads Qt's Japanese translation into `application`, makes Japanese the default locale and sets
// the application's font: 9 points of the first of JapaneseUiFaces() installed.
JapaneseUiSetup SetUpJapaneseUi(QApplication& application);

}  // namespace kestrin::app
