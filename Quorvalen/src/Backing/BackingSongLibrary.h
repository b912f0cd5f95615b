#pragma once

#include <QuorvalenBacking/Library/BackingSongStore.h>

#include <QObject>
#include <QString>

#include <filesystem>
#include <optional>

namespace qv {

// The user's backing songs for the views: the folder store, with a signal after every
// change and its failures and last error in the user's words.
// [main thread]
class BackingSongLibrary : public QObject {
    Q_OBJECT

public:
    explicit BackingSongLibrary(std::filesystem::path directory, QObject* parent = nullptr);

    // The library of the songs folder in the application's support folder.
    static BackingSongLibrary& shared();

    const std::vector<BackingSong>& songs() const { return store_.songs(); }
    const std::vector<BackingSongStore::Failure>& failures() const { return store_.failures(); }
    // The message of the last failed save or delete; empty when there is none.
    QString errorText() const;
    void clearError();
    static QString failureReason(const BackingSongStore::Failure& failure);
    // The songs read from the folder with values that were replaced, until they are told.
    const std::vector<BackingSongStore::Adjusted>& adjusted() const { return store_.adjusted(); }
    void clearAdjusted();

    void reload();
    std::optional<BackingSong> save(const BackingSong& song);
    std::vector<BackingSong> saveAll(const std::vector<BackingSong>& songs);
    // Songs made ready to save away from the main thread; `saveAll` of them only writes
    // their files. [any thread]
    BackingSongStore::Prepared prepare(const std::vector<BackingSong>& songs) const
    {
        return store_.prepare(songs);
    }
    std::vector<BackingSong> saveAll(BackingSongStore::Prepared prepared);
    void remove(const std::vector<BackingSong>& songs);

    // Asks the notebook to show a song that arrived from outside, such as a document the
    // desktop opened.
    void requestReveal(const Uuid& id) { emit revealRequested(QString::fromStdString(id.toString())); }

signals:
    void songsChanged();
    void revealRequested(const QString& songID);
    void errorChanged();
    void adjustedChanged();

private:
    void publish(const std::optional<BackingSongStore::Error>& errorBefore);

    BackingSongStore store_;
};

} // namespace qv
