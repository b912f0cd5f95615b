#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace qv {

// Keeps one running instance per user: the first instance listens on a local
// socket; a later one forwards its file arguments to it and exits.
// [main thread]
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The per-user socket name of the application.
    static QString defaultName();

    explicit SingleInstance(QString name = defaultName(), QObject* parent = nullptr);

    // Hands the paths (made absolute) to a running instance; false when none answers.
    bool forwardToRunningInstance(const QStringList& paths, int timeoutMs = 1000) const;
    // Starts listening as the first instance (a stale socket left by a crash is
    // removed first). False when the socket cannot be made.
    bool listen();

signals:
    // Another instance was started with these files (possibly none).
    void filesReceived(const QStringList& paths);

private:
    void receive();

    QString name_;
    QLocalServer* server_ = nullptr;
};

} // namespace qv
