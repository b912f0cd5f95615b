/*
 * Stands in for the real player in tests: requests are appended to a log stamped with a manually
 * advanced clock, and nothing is heard. A scale run sets its first note at once and queues one
 * clock callback per beat, which moves the sounding note on and finally ends the run. Stopping or
 * starting again makes callbacks from earlier runs void. Chords, sequences and note lists are
 * logged only and leave the playing state as it was.
 */
#pragma once

#include "Audio/FakeScheduler.h"
#include "MusicTheory/Chord.h"
#include "Scales/ScalesPlayer.h"

#include <string>
#include <vector>

namespace qv::test {

// Records what the tab asks of the players, on a clock the test moves: a scale
// plays one note per beat and ends by itself; a stop silences it at once.
class FakeScalesPlayer final : public ScalesPlayer {
public:
    struct Call {
        double time;
        std::string action;
        std::vector<int> notes;
    };

    void playScale(const std::vector<int>& midiNotes, double tempo) override
    {
        calls.push_back({clock.now(), "playScale", midiNotes});
        // An empty scale is logged but starts nothing, and front() below needs at least one note.
        if (midiNotes.empty())
            return;
        // The callbacks keep this number and return once it no longer matches; otherwise a stopped
        // or replaced run would go on changing the sounding note.
        const auto generation = ++generation_;
        playing_ = true;
        sounding_ = {midiNotes.front()};
        emit changed();
        const double beat = 60.0 / tempo;
        // Note 0 already sounds, so the last pass is the end of the run: three notes at tempo 100
        // change at 0.6 and 1.2 s and end at 1.8 s.
        for (std::size_t i = 1; i <= midiNotes.size(); ++i) {
            clock.after(beat * static_cast<double>(i), [this, generation, i, midiNotes] {
                if (generation != generation_)
                    return;
                if (i == midiNotes.size()) {
                    playing_ = false;
                    sounding_.clear();
                } else {
                    sounding_ = {midiNotes[i]};
                }
                emit changed();
            });
        }
    }
    void stopScale() override
    {
        calls.push_back({clock.now(), "stopScale", {}});
        ++generation_;
        playing_ = false;
        sounding_.clear();
        emit changed();
    }
    bool isScalePlaying() const override { return playing_; }
    void playSequence(const std::vector<int>& midiNotes, double, double, double) override
    {
        calls.push_back({clock.now(), "playSequence", midiNotes});
    }
    void playChord(const Chord& chord, ChordStyle style) override
    {
        // The log holds the chord's pitch classes here, not MIDI notes as in the other calls.
        const auto classes = chord.pitchClasses();
        calls.push_back({clock.now(), style == ChordStyle::block ? "playChord block" : "playChord arpeggio",
                         std::vector<int>(classes.begin(), classes.end())});
    }
    void playNotes(const std::vector<int>& midiNotes, ChordStyle style) override
    {
        calls.push_back(
            {clock.now(), style == ChordStyle::block ? "playNotes block" : "playNotes arpeggio", midiNotes});
    }
    std::set<int> soundingMidis() const override { return sounding_; }

    // Sets the sounding notes directly, without a log entry and without starting a run; a run in
    // progress would overwrite them at its next beat.
    void sound(std::set<int> midis)
    {
        sounding_ = std::move(midis);
        emit changed();
    }

    FakeScheduler clock;
    std::vector<Call> calls;

private:
    std::uint64_t generation_ = 0;
    bool playing_ = false;
    std::set<int> sounding_;
};

} // namespace qv::test
