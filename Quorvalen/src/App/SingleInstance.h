#pragma once

#include "QuorvalenPlatform/Paths/PrivateFolder.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <filesystem>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace qv {

// How the first instance guards its socket against clients that connect and never
// finish, or that flood it.
struct SingleInstanceLimits {
    // A connection that has not delivered its whole message by then is closed.
    int connectionTimeoutMs = 3000;
    // Connections beyond this many at once are closed as they arrive.
    int maximumConnections = 16;
    // How often the instance checks that it still listens, and listens again if not.
    int listeningCheckMs = 2000;
    // Paths of one message beyond this many are dropped.
    int maximumPathsPerMessage = 1000;
};

// Keeps one running instance per user: the first instance listens on a local
// socket; a later one forwards its file arguments to it and exits. Both ends ask the
// kernel who is at the other end: nothing passes between two users.
// [main thread]
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // Where the socket lives: the session's runtime folder, which only its user can reach, or
    // this user's own folder in the shared temporary folder when the session has none.
    struct Place {
        QString name;          // the socket's path; empty when there is no safe place for it
        QString refusedFolder; // then, the folder that is not this user's alone
        std::optional<PrivateFolder::Refusal> refusal; // and why
    };
    static Place defaultPlace();
    // The socket in `runtimeFolder`; one that is missing, not a folder or open to other users
    // is passed over for `fallbackFolder`, made for this user alone when missing and refused
    // when it is another user's or open to others.
    static Place placeIn(const QString& runtimeFolder, const std::filesystem::path& fallbackFolder);

    explicit SingleInstance(QString name, SingleInstanceLimits limits = {}, QObject* parent = nullptr);

    enum class Forwarding {
        delivered,    // the running instance acknowledged the paths
        noInstance,   // nothing listens on the name: this process is the first
        notDelivered, // an instance runs but did not take the paths (busy, flooded)
        foreign,      // another user owns the socket or listens on it: nothing was sent
    };
    // Hands the paths (made absolute) to a running instance of this user's and waits for its
    // acknowledgement. Blocks for at most about twice `timeoutMs`.
    Forwarding forwardToRunningInstance(const QStringList& paths, int timeoutMs = 1000) const;
    // Starts listening as the first instance (a stale socket left by a crash is
    // removed first). False when the socket cannot be made. Once listening, the
    // instance listens again by itself if the server ever closes (as Qt's does when
    // the process runs out of file descriptors).
    bool listen();
    bool isListening() const;
    // Connections open at the moment.
    int connectionCount() const { return connections_; }

signals:
    // Another instance was started with these files (possibly none).
    void filesReceived(const QStringList& paths);

private:
    void receive();
    void read(QLocalSocket& socket);
    void listenAgain();
    bool answersElsewhere() const;

    QString name_;
    SingleInstanceLimits limits_;
    QLocalServer* server_ = nullptr;
    QTimer listeningCheck_;
    int connections_ = 0;
};

} // namespace qv
