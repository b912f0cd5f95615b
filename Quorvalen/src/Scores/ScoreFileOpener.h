#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"
#include "Scores/DocumentReading.h"
#include "Scores/DocumentRoutes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv {

class DocumentOpeningDialogs;
class ScoreLibrary;

// Opens document files into a score library: presets and backing tracks go to
// their own importers, scores are added to the library. A score whose identifier
// is taken with other contents asks whether to keep both or replace (never
// replace while it is being edited).
// [main thread]
class ScoreFileOpener {
public:
    ScoreFileOpener(ScoreLibrary& library, DocumentOpeningDialogs& dialogs, DocumentRoutes routes = {});

    // Hands the files chosen in the open panel to the application's file inbox, like the
    // files the desktop hands over: its receiver reads them off the main thread, so that a
    // large document never stops the window, and opens each score in a reader.
    void openWithPanel();
    std::vector<Score> openFiles(const QStringList& paths);
    // The score as the library now holds it; none when the file was not a score,
    // was refused or the user cancelled.
    std::optional<Score> openFile(const QString& path);
    // Reads the file and learns its kind (a score is decoded there and then), without a
    // dialog: the reading half of openFile, for a worker thread. [any thread]
    static DocumentReading read(const QString& path);
    // The rest of openFile, from what read found. [main thread]
    std::optional<Score> open(const DocumentReading& reading);
    // Tells the user that a file handed over is no document of this application.
    void refuseNonDocument(const QString& path);
    // Tells the user, in one alert, that files handed over do not exist.
    void refuseMissing(const QStringList& paths);

private:
    std::optional<Score> addScore(const Score& incoming);
    std::optional<Score> saved(const Score& score);

    ScoreLibrary& library_;
    DocumentOpeningDialogs& dialogs_;
    DocumentRoutes routes_;
};

// The "kind" a document declares ("quorvalen.backtrack" …); empty for a score,
// which declares none, and for bytes that are no document.
std::string documentKind(const Bytes& bytes);

} // namespace qv
