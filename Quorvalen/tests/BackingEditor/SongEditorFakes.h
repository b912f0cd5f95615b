#pragma once

#include "BackingEditor/SongEditorPorts.h"
#include "Backing/SongKeys.h"

#include "ChartFixtures.h"

#include <vector>

namespace qv::test {

inline BackingSong songWithChart(const char* title, const std::string& text)
{
    BackingSong song = makeBlankSong(Timestamp{std::chrono::seconds(1'700'000'000)});
    song.title = title;
    song.chart = chartOf(text);
    return song;
}

struct FakeSession : SongEditorSession {
    BackingSong song = songWithChart("Playing", "| C | F | G | C |");
    bool playing = true;
    bool modified = false;
    int writes = 0;
    std::vector<BackingSong> loaded;

    BackingSong currentSong() const override { return song; }
    void setWritten(const ChordChart& chart, const KeySignature& key) override
    {
        song.chart = chart;
        song.key = key;
        ++writes;
    }
    void setTitle(const std::string& title) override { song.title = title; }
    bool isPlaying() const override { return playing; }
    bool isModified() const override { return modified; }
    bool showsPlayer = false;
    void loadSong(const BackingSong& next, bool showPlayer) override
    {
        song = next;
        showsPlayer = showPlayer;
        playing = false;
        loaded.push_back(next);
    }
};

struct FakeLibrary : SongEditorLibrary {
    bool fails = false;
    std::vector<BackingSong> saved;
    std::optional<BackingSong> save(const BackingSong& song) override
    {
        if (fails)
            return std::nullopt;
        BackingSong stored = song;
        stored.modified = song.modified + std::chrono::seconds(60);
        saved.push_back(stored);
        return stored;
    }
};

struct FakeQuestions : SongEditorQuestions {
    bool answer = false;
    int asked = 0;
    bool replaceSessionEdits() override
    {
        ++asked;
        return answer;
    }
};

} // namespace qv::test
