/*
 * Listens at the handover address and turns each accepted connection into at most one call of the
 * receiver. A new connection leads to acceptConnections, which gives the socket its own reader, a
 * time limit and a read handler that feeds the reader until it completes or refuses. These hang on
 * the socket, so deleting it ends them and lowers the shared connection count.
 */
#include "app/qt_handover_server.h"

#include <QLocalSocket>
#include <QTimer>
#include <memory>

#include "app/qt_handover_address.h"

namespace kestrin::app {
namespace {

// What Qt reads ahead of the reader; the reader itself stops at the message's bound.
constexpr qint64 kReadAhead = 64 * 1024;

}  // namespace

QtHandoverServer::QtHandoverServer(const QString& runtimeFolder, Receiver receiver,
                                   std::chrono::milliseconds connectionTime, QObject* parent)
    : QObject(parent), receiver_(std::move(receiver)), connectionTime_(connectionTime) {
    if (runtimeFolder.isEmpty()) return;
    const QString address = HandoverAddress(runtimeFolder);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(desk::kHandoverConnectionLimit);
    // Has to come before listen, which on Unix fails while a socket file of that name exists.
    QLocalServer::removeServer(address);
    if (!server_.listen(address)) return;
    connect(&server_, &QLocalServer::newConnection, this, &QtHandoverServer::acceptConnections);
}

void QtHandoverServer::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // A connection turned away here was never counted, and the handler that lowers the count
        // is attached only further down.
        if (connections_ >= desk::kHandoverConnectionLimit) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        connect(socket, &QObject::destroyed, this, [this] { --connections_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->setReadBufferSize(kReadAhead);
        // Runs from acceptance and is not restarted by arriving bytes, so a slow sender gains no
        // time. With the socket as context it cannot fire once the socket is gone.
        QTimer::singleShot(connectionTime_, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        auto reader = std::make_shared<desk::HandoverMessageReader>();
        const auto read = [this, socket, reader] {
            using State = desk::HandoverMessageReader::State;
            // Whatever follows a finished message is ignored, so the receiver is not called twice
            // for one connection.
            if (reader->state() != State::incomplete) return;
            while (socket->bytesAvailable() > 0 && reader->state() == State::incomplete) {
                reader->take(socket->read(kReadAhead).toStdString());
            }
            if (reader->state() == State::refused) {
                socket->abort();
                socket->deleteLater();
            } else if (reader->state() == State::complete) {
                const std::string_view receipt = desk::HandoverReceipt();
                socket->write(receipt.data(), static_cast<qint64>(receipt.size()));
                socket->disconnectFromServer();  // once the receipt is written
                if (receiver_) receiver_(reader->names());
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        // For these bytes readyRead may have been emitted before the handler was connected.
        read();  // bytes that came with the connection
    }
}

}  // namespace kestrin::app
