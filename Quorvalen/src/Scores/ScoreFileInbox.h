#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace qv {

// Files handed to the application by the desktop (command line, a second
// instance, a file manager), waiting for the score library to open them. Files
// with the document extension wait as pending; the others wait as refused, so
// that the user is told they are no documents of ours.
// [main thread]
class ScoreFileInbox : public QObject {
    Q_OBJECT

public:
    static constexpr const char* documentExtension = "quorvalen";
    // Paths waiting beyond this many are dropped: no one opens more scores at once.
    static constexpr qsizetype maximumPending = 1000;

    static ScoreFileInbox& shared();

    // Keeps, in order, the paths whose lower-cased extension is the document
    // extension and appends them to the pending list, the others to the refused
    // list; drops the paths already waiting and those beyond the limit.
    void accept(const QStringList& paths);
    const QStringList& pending() const { return pending_; }
    const QStringList& refused() const { return refused_; }
    // Empties the pending list and gives what it held.
    QStringList takePending();
    QStringList takeRefused();

signals:
    void pendingChanged();

private:
    QStringList pending_;
    QStringList refused_;
};

} // namespace qv
