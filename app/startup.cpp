/*
 * Builds the window's first state from the caller's values, consulting the file system only to
 * choose the folder.
 */
#include "app/startup.h"

#include <QDir>
#include <QFileInfo>

#include "app/command_line.h"
#include "app/target_names.h"

namespace kestrin::app {

QString InitialOutputFolder(const QString& programFolder, const QString& homeFolder) {
    const QFileInfo folder(programFolder);
    // isDir is needed as well, since a writable plain file would pass isWritable alone.
    if (folder.isDir() && folder.isWritable()) return programFolder;
    if (QFileInfo(homeFolder).isDir()) return homeFolder;
    return QDir::currentPath();  // an account without a home folder
}

QStringList CommandLineTokens(const std::optional<QString>& argumentText, const QStringList& arguments) {
    // A text that is present but empty still goes to GetCommandLine; only nullopt selects the
    // arguments.
    if (argumentText) return GetCommandLine(*argumentText);
    return arguments;
}

StartupState StartupFromArguments(const QStringList& arguments, const QString& programFolder,
                                  const QString& homeFolder) {
    return StartupState{InitialOutputFolder(programFolder, homeFolder), ListedNames(arguments)};
}

}  // namespace kestrin::app
