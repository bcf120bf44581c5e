// What the window starts with: the output folder and the names the command line gave.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kestrin::app {

struct StartupState {
    QString outputFolder;     // the folder the run writes into until the user picks another
    QStringList targetNames;  // the command-line names that pass the "JWW" test, as given
};

// The program's own folder, or the user's home folder where the program's folder cannot be
// written (an installed program); the current folder where there is no home folder either.
QString InitialOutputFolder(const QString& programFolder, const QString& homeFolder);

// The command line's tokens: the argument text split by GetCommandLine where the system hands the
// program one string (Windows), otherwise every argument as it was handed over, one token each.
QStringList CommandLineTokens(const std::optional<QString>& argumentText, const QStringList& arguments);

// Every argument is one token, as the platform handed it over separately; names that fail the
// "JWW" test are dropped without a message.
StartupState StartupFromArguments(const QStringList& arguments, const QString& programFolder,
                                  const QString& homeFolder);

}  // namespace kestrin::app
