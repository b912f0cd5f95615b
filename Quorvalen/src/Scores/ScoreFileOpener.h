#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"
#include "Scores/DocumentReading.h"
#include "Scores/DocumentRoutes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class DocumentOpeningDialogs;
class ScoreLibrary;

// Opens document files into a score library: presets and backing tracks go to
// their own importers, scores are added to the library. A score whose identifier
// is taken with other contents asks whether to keep both or replace (never
// replace while it is being edited). A score is compared and written off the main
// thread, once the library has read its folder.
// [main thread]
class ScoreFileOpener {
public:
    // The score as the library now holds it; none when the file was not a score, was
    // refused or the user cancelled.
    using Opened = std::function<void(std::optional<Score>)>;

    ScoreFileOpener(ScoreLibrary& library, DocumentOpeningDialogs& dialogs, DocumentRoutes routes = {});

    // Hands the files chosen in the open panel to the application's file inbox, like the
    // files the desktop hands over: its receiver reads them off the main thread, so that a
    // large document never stops the window, and opens each score in a reader.
    void openWithPanel();
    // Each file opened in turn, waiting for the library's work.
    std::vector<Score> openFiles(const QStringList& paths);
    std::optional<Score> openFile(const QString& path);
    // Reads the file and learns its kind (a score is decoded there and then), without a
    // dialog: the reading half of openFile, for a worker thread. [any thread]
    static DocumentReading read(const QString& path);
    // The rest of openFile, from what read found: `opened` is called once, at once or
    // when the library's work for it is done. [main thread]
    void open(const DocumentReading& reading, Opened opened);
    // Tells the user that a file handed over is no document of this application.
    void refuseNonDocument(const QString& path);
    // Tells the user, in one alert, that files handed over do not exist.
    void refuseMissing(const QStringList& paths);

private:
    // `work`, called only while the opener lives: the library may answer after it has gone.
    template <typename Work> auto whileAlive(Work work) const
    {
        return
            [alive = std::weak_ptr<const bool>(alive_), work = std::move(work)](auto&&... arguments) mutable {
                if (alive.lock())
                    work(std::forward<decltype(arguments)>(arguments)...);
            };
    }
    void addScore(const Score& incoming, Opened opened);
    void askConflict(const Score& incoming, Opened opened);
    void save(const Score& score, Opened opened);

    ScoreLibrary& library_;
    DocumentOpeningDialogs& dialogs_;
    DocumentRoutes routes_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// The "kind" a document declares ("quorvalen.backtrack" …); empty for a score,
// which declares none, and for bytes that are no document.
std::string documentKind(const Bytes& bytes);

} // namespace qv
