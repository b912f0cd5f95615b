#pragma once

#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Score/Score.h"
#include "Scores/DocumentOpeningDialogs.h"
#include "Scores/ScoreLibrary.h"
#include "TestSupport/TemporaryFolder.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace qv::test {

// A score with one quarter note, or none.
inline Score makeScore(const std::string& title, int notes = 1, double bpm = 120,
                       Timestamp modified = Timestamp(std::chrono::hours(24 * 365 * 50)))
{
    ScoreContent content;
    content.title = title;
    content.tempo = Tempo(bpm, TimeSignature());
    for (int i = 0; i < notes; ++i) {
        TranscribedNote::Fields note;
        note.id = Uuid::random();
        note.midiNote = 40;
        note.onset = i * 0.5;
        note.duration = 0.5;
        content.notes.emplace_back(note);
    }
    content.created = modified;
    content.modified = modified;
    return Score(Uuid::random(), std::move(content));
}

// The alert that tells that a score is too large for the memory left, while it shows.
inline QMessageBox* shownTooLargeAlert()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box != nullptr && box->objectName() == QLatin1String("scoreTooLargeAlert") && box->isVisible())
            return box;
    }
    return nullptr;
}

// A clock that moves one second at each reading, so that every save is later.
class SteppingClock {
public:
    ScoreLibrary::Clock clock()
    {
        return [this] { return now_ += std::chrono::seconds(1); };
    }

private:
    Timestamp now_ = Timestamp(std::chrono::hours(24 * 365 * 51));
};

// Answers the opening questions from a script and records what was shown.
class ScriptedOpeningDialogs final : public DocumentOpeningDialogs {
public:
    QStringList chooseDocuments() override { return panel; }
    ConflictChoice askConflict(const Score& score, bool isEdited) override
    {
        asked.push_back({score.title, isEdited});
        return answers.empty() ? ConflictChoice::cancel : answers.front();
    }
    void showOpenFailure(const QString& message) override { failures << message; }

    struct Question {
        std::string title;
        bool isEdited;
    };
    QStringList panel;
    std::deque<ConflictChoice> answers;
    std::vector<Question> asked;
    QStringList failures;
};

} // namespace qv::test
