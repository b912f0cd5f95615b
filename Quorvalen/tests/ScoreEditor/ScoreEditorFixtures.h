#pragma once

#include "Scores/ScoreFixtures.h"

#include "ScoreEditor/ScoreClipboard.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePlayer/ScorePlayerControl.h"

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

namespace qv::test {

// Plays until stopped and tells which score it plays.
class EditorFakePlayer final : public ScorePlayerControl {
public:
    bool isPlaying() const override { return playing; }
    double position() const override { return at; }
    void play(const Score& score, double from, std::optional<double>, std::optional<double>) override
    {
        playing = true;
        at = from;
        playingID = score.id();
    }
    void stop() override
    {
        playing = false;
        ++stops;
    }
    std::optional<Uuid> playingScore() const override { return playingID; }
    void previewNote(const TranscribedNote& note) override { previews.push_back(note.id()); }

    bool playing = false;
    std::vector<Uuid> previews;
    double at = 0;
    int stops = 0;
    std::optional<Uuid> playingID;
};

// A library in a temporary folder, one clipboard and one player shared by the editors
// a test opens.
class ScoreEditorTest : public TemporaryFolderTest {
protected:
    std::filesystem::path scores() const { return folder / "Partitions"; }

    ScoreLibrary& library()
    {
        if (!library_)
            library_ = std::make_unique<ScoreLibrary>(scores(), std::nullopt, clock.clock());
        return *library_;
    }

    std::unique_ptr<ScoreEditorController> open(const Score& score)
    {
        return std::make_unique<ScoreEditorController>(
            ScoreEditorController::Services{library(), clipboard, &player}, score, std::nullopt,
            std::set<Uuid>{}, false, true);
    }

    // A score saved in the library first, then opened as the library lists it.
    std::unique_ptr<ScoreEditorController> openStored(const Score& score)
    {
        EXPECT_TRUE(library().save(score));
        return open(*library().score(score.id()));
    }

    std::unique_ptr<ScoreEditorController> openNew(std::optional<Uuid> id = std::nullopt)
    {
        return std::make_unique<ScoreEditorController>(
            ScoreEditorController::Services{library(), clipboard, &player}, std::nullopt, id,
            std::set<Uuid>{}, true, true);
    }

    // The ids of the editor's notes in list order, and a set of them picked by index.
    static std::vector<Uuid> noteIDs(const ScoreEditorController& editor)
    {
        std::vector<Uuid> ids;
        for (const TranscribedNote& note : editor.score().notes)
            ids.push_back(note.id());
        return ids;
    }
    static std::set<Uuid> pick(const std::vector<Uuid>& ids, std::initializer_list<int> indices)
    {
        std::set<Uuid> chosen;
        for (int index : indices)
            chosen.insert(ids[static_cast<std::size_t>(index)]);
        return chosen;
    }

    SteppingClock clock;
    ScoreClipboard clipboard;
    EditorFakePlayer player;

private:
    std::unique_ptr<ScoreLibrary> library_;
};

} // namespace qv::test
