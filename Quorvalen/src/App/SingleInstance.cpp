#include "App/SingleInstance.h"

#include "QuorvalenPlatform/Paths/PrivateFolder.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr quint32 maximumMessageSize = 1024 * 1024;
// The longest path the system itself takes (PATH_MAX), in UTF-16 units.
constexpr quint32 maximumPathLength = 4096;
// What the first instance answers once it has a whole message.
const QByteArray acknowledgement("A");

// A message starts with its length; a sender announcing more than a list of paths
// can need is cut off before anything is buffered.
bool announcesTooMuch(QLocalSocket& socket)
{
    QByteArray head = socket.peek(sizeof(quint32));
    if (head.size() < static_cast<qsizetype>(sizeof(quint32)))
        return false;
    QDataStream reader(head);
    quint32 length = 0;
    reader >> length;
    return length != 0xFFFFFFFFu && length > maximumMessageSize;
}

// The list of paths a message carries, read with every count and length checked against
// the bytes there are before anything is reserved: a list claiming four billion paths in
// eight bytes, or a path claiming gigabytes, is no message of ours. Paths beyond
// `maximumPaths` are dropped; none when the message is malformed.
std::optional<QStringList> readPaths(const QByteArray& message, int maximumPaths)
{
    QDataStream reader(message);
    quint32 count = 0;
    reader >> count;
    // Each path takes at least its own four-byte length.
    if (reader.status() != QDataStream::Ok || count > static_cast<quint64>(message.size()) / sizeof(quint32))
        return std::nullopt;
    QStringList paths;
    paths.reserve(std::min<qsizetype>(count, maximumPaths));
    for (quint32 i = 0; i < count; ++i) {
        QIODevice& bytes = *reader.device();
        quint32 length = 0;
        reader >> length;
        // A null string is marked by all bits set; any other length is in bytes of UTF-16.
        const bool fits =
            length == 0xFFFFFFFFu || (length <= bytes.bytesAvailable() && length / 2 <= maximumPathLength);
        if (reader.status() != QDataStream::Ok || !fits)
            return std::nullopt;
        bytes.seek(bytes.pos() - static_cast<qint64>(sizeof(quint32)));
        QString path;
        reader >> path;
        if (i < static_cast<quint32>(maximumPaths))
            paths << path;
    }
    if (reader.status() != QDataStream::Ok)
        return std::nullopt;
    return paths;
}

void closeConnection(QLocalSocket* socket)
{
    socket->abort();
    socket->deleteLater();
}

// Whether the process at the other end of the connection runs as this user, as the kernel
// says; the socket file's rights alone do not tell (root, a file made open by mistake).
bool isOwnUser(const QLocalSocket& socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size)
               == 0
           && size == sizeof peer && peer.uid == ::geteuid();
}

// Where a socket name lies: as given when absolute, else in the temporary folder, as Qt puts it.
QString socketPath(const QString& name)
{
    return QDir::isAbsolutePath(name) ? name : QDir::tempPath() + QLatin1Char('/') + name;
}

// Something another user made stands at the socket's place.
bool isOthersSocket(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && status.st_uid != ::geteuid();
}

} // namespace

SingleInstance::Place SingleInstance::defaultPlace()
{
    return placeIn(qEnvironmentVariable("XDG_RUNTIME_DIR"), PrivateFolder::temporaryFolder());
}

SingleInstance::Place SingleInstance::placeIn(const QString& runtimeFolder,
                                              const std::filesystem::path& fallbackFolder)
{
    const QString socketName = QStringLiteral("com.quorvalen.Quorvalen");
    const QFileInfo runtime(runtimeFolder);
    if (!runtimeFolder.isEmpty() && runtime.isAbsolute()
        && !PrivateFolder::check(runtime.absoluteFilePath().toStdString()))
        return {runtime.absoluteFilePath() + QLatin1Char('/') + socketName, {}, std::nullopt};
    const QString fallback = QString::fromStdString(fallbackFolder.string());
    if (const auto refusal = PrivateFolder::ensure(fallbackFolder))
        return {{}, fallback, refusal};
    return {fallback + QLatin1Char('/') + socketName, {}, std::nullopt};
}

SingleInstance::SingleInstance(QString name, SingleInstanceLimits limits, QObject* parent)
    : QObject(parent), name_(std::move(name)), limits_(limits)
{
    connect(&listeningCheck_, &QTimer::timeout, this, &SingleInstance::listenAgain);
}

SingleInstance::Forwarding SingleInstance::forwardToRunningInstance(const QStringList& paths,
                                                                    int timeoutMs) const
{
    // The paths of the files this user opens go to no other user: a socket another user made
    // is not even connected to.
    if (isOthersSocket(socketPath(name_)))
        return Forwarding::foreign;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) {
        // A socket file that refuses, or none at all, is no running instance; one that
        // does not answer in time belongs to an instance too busy to take the paths.
        return socket.error() == QLocalSocket::SocketTimeoutError ? Forwarding::notDelivered
                                                                  : Forwarding::noInstance;
    }
    if (!isOwnUser(socket)) {
        socket.abort();
        return Forwarding::foreign;
    }
    QStringList absolute;
    for (const QString& path : paths)
        absolute << QFileInfo(path).absoluteFilePath();
    QByteArray message;
    QDataStream writer(&message, QIODevice::WriteOnly);
    writer << absolute;
    QDataStream framing(&socket);
    framing << message;
    socket.flush();
    socket.waitForBytesWritten(timeoutMs);
    // The instance answers once it has the whole list; a connection it closed at once
    // for want of room, or that stays silent, delivered nothing.
    const bool acknowledged = (socket.bytesAvailable() > 0 || socket.waitForReadyRead(timeoutMs))
                              && socket.read(1) == acknowledgement;
    socket.abort();
    return acknowledged ? Forwarding::delivered : Forwarding::notDelivered;
}

bool SingleInstance::listen()
{
    if (server_ != nullptr)
        return true;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) {
            delete server_;
            server_ = nullptr;
            return false;
        }
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::receive);
    listeningCheck_.start(limits_.listeningCheckMs);
    return true;
}

bool SingleInstance::isListening() const
{
    return server_ != nullptr && server_->isListening();
}

// Qt closes the server, and deletes its socket file, when accepting a connection
// fails; the next launch would then believe no instance runs.
void SingleInstance::listenAgain()
{
    if (server_ == nullptr || server_->isListening())
        return;
    if (answersElsewhere()) {
        listeningCheck_.stop(); // the other instance receives the files from now on
        return;
    }
    if (!server_->listen(name_)) {
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
}

// An instance started while this one was not listening owns the name now.
bool SingleInstance::answersElsewhere() const
{
    QLocalSocket probe;
    probe.connectToServer(name_);
    const bool answered = probe.waitForConnected(limits_.connectionTimeoutMs);
    probe.abort();
    return answered;
}

void SingleInstance::receive()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Only this user's own launches hand files over.
        if (connections_ >= limits_.maximumConnections || !isOwnUser(*socket)) {
            closeConnection(socket);
            continue;
        }
        ++connections_;
        connect(socket, &QObject::destroyed, this, [this] { --connections_; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(*socket); });
        // Idle and half-sent connections alike are closed when the time is up.
        QTimer::singleShot(limits_.connectionTimeoutMs, socket, [socket] { closeConnection(socket); });
    }
}

void SingleInstance::read(QLocalSocket& socket)
{
    if (announcesTooMuch(socket)) {
        closeConnection(&socket);
        return;
    }
    QDataStream stream(&socket);
    stream.startTransaction();
    QByteArray message;
    stream >> message;
    if (!stream.commitTransaction())
        return; // wait for the rest
    std::optional<QStringList> paths = readPaths(message, limits_.maximumPathsPerMessage);
    if (!paths) {
        closeConnection(&socket);
        return;
    }
    // One message per connection, acknowledged before the connection closes, and before
    // the files are looked at: the launch that sent them waits for nothing else.
    socket.write(acknowledgement);
    socket.flush();
    socket.disconnectFromServer();
    paths->removeDuplicates();
    emit filesReceived(*paths);
}

} // namespace qv
