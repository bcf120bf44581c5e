// The running window's end of the handover: it listens where a second copy of the program looks
// (HandoverAddress), reads each connection's message with the window core's reader, answers a
// whole message with the receipt and hands its names on. A connection that brings something else,
// too much, or not a whole message in time is dropped; only so many are read at once.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "desk/handover_message.h"

namespace kestrin::app {

class QtHandoverServer final : public QObject {
    Q_OBJECT
public:
    using Receiver = std::function<void(const std::vector<std::string>& names)>;

    // To be made only by the copy that holds the instance lock: a socket left in `runtimeFolder`
    // by a copy that crashed is removed first. Only the user's own processes can connect.
    QtHandoverServer(const QString& runtimeFolder, Receiver receiver,
                     std::chrono::milliseconds connectionTime = desk::kHandoverConnectionTime,
                     QObject* parent = nullptr);

    bool isListening() const { return server_.isListening(); }
    // Why the server does not listen (a folder path too long for a socket, ...).
    QString errorString() const { return server_.errorString(); }
    QString address() const { return server_.fullServerName(); }
    // Connections being read now; a closed one counts until its socket is gone.
    int openConnections() const { return connections_; }

private:
    void acceptConnections();

    Receiver receiver_;
    std::chrono::milliseconds connectionTime_;
    int connections_ = 0;
    // Last, so that it goes first, with its connections, while the counts they keep are there.
    QLocalServer server_;
};

}  // namespace kestrin::app
