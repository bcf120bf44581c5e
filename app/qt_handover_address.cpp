/*
 * Turns the runtime folder into the local socket name that both ends of the handover must derive
 * alike.
 */
#include "app/qt_handover_address.h"

#include <QCryptographicHash>
#include <QDir>

namespace kestrin::app {

QString HandoverAddress(const QString& runtimeFolder) {
#ifdef Q_OS_WIN
    // Cleaned and lowercased before hashing, so that two spellings of one folder give the same
    // pipe name.
    const QByteArray folder = QDir::cleanPath(runtimeFolder).toLower().toUtf8();
    return QStringLiteral("kestrin-handover-") +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(32));
#else
    return QDir(runtimeFolder).filePath(QStringLiteral("kestrin.socket"));
#endif
}

}  // namespace kestrin::app
