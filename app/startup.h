// What the window starts with: the output folder and the names the command line gave.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrin::app {

struct StartupState {
    QString outputFolder;     // the folder the run writes into until the user picks another
    QStringList targetNames;  // the command-line names that pass the "JWW" test, as given
};

// The program's own folder, or the user's home folder where the program's folder cannot be
// written (an installed program).
QString InitialOutputFolder(const QString& programFolder, const QString& homeFolder);

// Every argument is one token, as the platform handed it over separately; names that fail the
// "JWW" test are dropped without a message.
StartupState StartupFromArguments(const QStringList& arguments, const QString& programFolder,
                                  const QString& homeFolder);

}  // namespace kestrin::app
