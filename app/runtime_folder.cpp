#include "app/runtime_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrin::app {

void NameRuntimeFolderWhereUnset() {
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    // The folder Qt itself would fall back to.
    const uid_t user = ::geteuid();
    const passwd* account = ::getpwuid(user);
    const QString name = account != nullptr ? QString::fromLocal8Bit(account->pw_name) : QString::number(user);
    const QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/runtime-") + name);
    ::mkdir(folder.constData(), S_IRWXU);  // fails harmlessly where it is there already
    // Only a folder this user owns and no one else may enter holds the lock: another account
    // could otherwise take it, or read the names handed over.
    struct stat found {};
    if (::lstat(folder.constData(), &found) != 0 || !S_ISDIR(found.st_mode) || found.st_uid != user ||
        (found.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return;
    }
    qputenv("XDG_RUNTIME_DIR", folder);
#endif
}

}  // namespace kestrin::app
