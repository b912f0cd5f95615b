/*
 * Passes file paths between processes of one user over a local socket. The sender serializes the
 * list into a byte array and writes that array with its length in front. The receiver checks the
 * length, waits until the whole array has arrived, then decodes it and emits filesReceived.
 * Forwarding is tried first; listen() is for the process that got false.
 */
#include "Shell/App/SingleInstance.h"

#include <QDataStream>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace qv {

namespace {

constexpr quint32 maximumMessageSize = 1024 * 1024;

// A message starts with its length; a sender announcing more than a list of paths
// can need is cut off before anything is buffered.
bool announcesTooMuch(QLocalSocket& socket)
{
    // Peeking leaves the length in the socket for the real read. With fewer than four bytes there
    // is nothing to judge yet.
    QByteArray head = socket.peek(sizeof(quint32));
    if (head.size() < static_cast<qsizetype>(sizeof(quint32)))
        return false;
    QDataStream reader(head);
    quint32 length = 0;
    reader >> length;
    // 0xFFFFFFFF is how QDataStream writes a null byte array, which has no payload to limit. A
    // length of 2097152 is refused.
    return length != 0xFFFFFFFFu && length > maximumMessageSize;
}

} // namespace

QString SingleInstance::defaultName()
{
    return QStringLiteral("com.quorvalen.Quorvalen-%1").arg(static_cast<qulonglong>(::getuid()));
}

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

bool SingleInstance::forwardToRunningInstance(const QStringList& paths, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QStringList absolute;
    // Relative paths would be resolved against the receiver's working directory, which may differ.
    for (const QString& path : paths)
        absolute << QFileInfo(path).absoluteFilePath();
    QByteArray message;
    QDataStream writer(&message, QIODevice::WriteOnly);
    writer << absolute;
    QDataStream framing(&socket);
    framing << message;
    socket.flush();
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    if (server_ != nullptr)
        return true;
    server_ = new QLocalServer(this);
    // Access rights are applied when the socket is created, so the option must precede listen().
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_))
            return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::receive);
    return true;
}

void SingleInstance::receive()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (announcesTooMuch(*socket)) {
                socket->abort();
                return;
            }
            QDataStream stream(socket);
            // An incomplete read is rolled back, so the next readyRead starts again at the length.
            stream.startTransaction();
            QByteArray message;
            stream >> message;
            if (!stream.commitTransaction())
                return; // wait for the rest
            QStringList paths;
            QDataStream reader(message);
            reader >> paths;
            emit filesReceived(paths);
        });
    }
}

} // namespace qv
