#include "app/qt_handover_client.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>

#include "app/qt_handover_address.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kestrin::app {
namespace {

constexpr int kRetryPause = 50;  // milliseconds between attempts to reach a copy that is starting

int Remaining(const QDeadlineTimer& deadline) { return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)); }

bool Connect(QLocalSocket& socket, const QString& address, const QDeadlineTimer& deadline) {
    for (;;) {
        socket.connectToServer(address);
        if (socket.waitForConnected(Remaining(deadline))) return true;
        socket.abort();
        if (deadline.hasExpired()) return false;
        QThread::msleep(static_cast<unsigned long>(std::min(kRetryPause, Remaining(deadline))));
    }
}

bool Send(const std::string& message, const QString& address, const QDeadlineTimer& deadline) {
    QLocalSocket socket;
    if (!Connect(socket, address, deadline)) return false;
    socket.write(message.data(), static_cast<qint64>(message.size()));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(Remaining(deadline))) return false;
    }
    const std::string_view receipt = desk::HandoverReceipt();
    QByteArray answer;
    while (answer.size() < static_cast<qsizetype>(receipt.size())) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(Remaining(deadline))) return false;
        answer += socket.read(static_cast<qint64>(receipt.size()) - answer.size());
    }
    socket.abort();
    return answer.toStdString() == receipt;
}

}  // namespace

bool HandOverToRunningCopy(const QString& runtimeFolder, const std::vector<std::string>& names,
                           std::chrono::milliseconds wait) {
    if (runtimeFolder.isEmpty()) return false;
#ifdef Q_OS_WIN
    // The copy that runs is not the one the user started, so Windows would keep it from coming
    // to the front; the copy the user started may let it.
    AllowSetForegroundWindow(ASFW_ANY);
#endif
    const QDeadlineTimer deadline(wait);
    const QString address = HandoverAddress(runtimeFolder);
    for (const std::string& message : desk::EncodeHandover(names)) {
        if (!Send(message, address, deadline)) return false;
    }
    return true;
}

}  // namespace kestrin::app
