#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "Scores/ScoreImporters.h"

#include <QString>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv {

class ScoreLibrary;

// The questions of an import; the application shows a panel and an alert.
class ScoreImportDialogs {
public:
    struct TrackAnswer {
        int track = 0;
        bool keepDrums = false;
    };
    virtual ~ScoreImportDialogs() = default;
    // The file to import; none when cancelled.
    virtual std::optional<QString> chooseImportFile() = 0;
    // `titles` name the offered tracks in order; none when cancelled.
    virtual std::optional<TrackAnswer> askTrack(const std::vector<GuitarProTrack>& offered,
                                                bool hasDrums) = 0;
};

// Turns a file of another score format into a new score of the library.
// [main thread]
class ScoreImport {
public:
    struct Imported {
        Score score;
        // What the reader cut to make the score, told to the user; empty when nothing was.
        QString warning;
    };
    struct Refused {
        QString message;
    };
    struct Cancelled {};
    using Outcome = std::variant<Imported, Refused, Cancelled>;

    ScoreImport(ScoreLibrary& library, ScoreImportDialogs& dialogs, ScoreImporters importers);

    Outcome importScore();
    // The import of one chosen file.
    Outcome importFile(const QString& path);

    // The labels of a file mapped onto the application's own section names:
    // "verse 2" gives "Verse 2"; a label of no known section comes back trimmed.
    static std::string canonicalSectionLabel(std::string_view label);
    // The tracks offered in the track choice: bass tracks first, then the others,
    // never a percussion track.
    static std::vector<GuitarProTrack> offeredTracks(const std::vector<GuitarProTrack>& tracks);
    // How a track is listed: its name (else its number from 1) and its strings.
    static QString trackTitle(const GuitarProTrack& track);

private:
    using Read = std::variant<ImportedScore, QString, Cancelled>;
    Read readGuitarPro(const Bytes& data, const std::string& title);
    Read readMusicXML(const Bytes& data, const std::string& title);

    ScoreLibrary& library_;
    ScoreImportDialogs& dialogs_;
    ScoreImporters importers_;
};

} // namespace qv
