#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace qv {

// Files handed to the application by the desktop (command line, a second
// instance, a file manager), waiting for the score library to open them. Only
// files with the document extension are kept; the score library takes them.
// [main thread]
class ScoreFileInbox : public QObject {
    Q_OBJECT

public:
    static constexpr const char* documentExtension = "quorvalen";
    // Paths waiting beyond this many are dropped: no one opens more scores at once.
    static constexpr qsizetype maximumPending = 1000;

    static ScoreFileInbox& shared();

    // Keeps, in order, the paths whose lower-cased extension is the document
    // extension and appends them to the pending list; drops the others, the paths
    // already pending, and those beyond the pending limit.
    void accept(const QStringList& paths);
    const QStringList& pending() const { return pending_; }
    // Empties the pending list and gives what it held.
    QStringList takePending();

signals:
    void pendingChanged();

private:
    QStringList pending_;
};

} // namespace qv
