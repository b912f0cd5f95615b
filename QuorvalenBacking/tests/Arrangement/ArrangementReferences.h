#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Percussion/PercussionInstrument.h"

#include "Arrangement/ArrangementHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {

/// The events of one bar as they are now, a line each: tick, instrument, pitch, velocity, length.
inline std::string barEventsText(const BackingArrangement& a, std::size_t bar)
{
    std::ostringstream text;
    const auto row = [&](std::int64_t tick, const char* instrument, const std::string& pitch, int velocity,
                         std::int64_t length) {
        if (barAt(a, tick) == bar) {
            text << "  " << tick << '\t' << instrument << '\t' << pitch << '\t' << velocity << '\t' << length
                 << '\n';
        }
    };
    const auto midiList = [](const std::vector<int>& notes) {
        std::string list;
        for (const int note : notes) {
            list += (list.empty() ? "" : ",") + std::to_string(note);
        }
        return list;
    };
    for (const DrumHit& hit : a.drums) {
        row(hit.tick, "drums", std::to_string(hit.note) + " " + std::string(rawValue(hit.voice)),
            hit.velocity, 0);
    }
    for (const ChordEvent& event : a.comping) {
        row(event.tick, "keys", event.symbol + " " + midiList(event.midi), event.velocity, event.duration);
    }
    for (const GuitarStrum& strum : a.guitar) {
        std::string frets = strum.symbol;
        for (const GuitarNote& note : strum.notes) {
            frets += " " + std::to_string(note.string) + ":" + std::to_string(note.fret);
        }
        row(strum.tick, "guitar", frets, strum.velocity, strum.duration);
    }
    for (const NoteEvent& note : a.bass) {
        row(note.tick, "bass", std::to_string(note.midi), note.velocity, note.duration);
    }
    for (const NoteEvent& note : a.countInNotes) {
        row(note.tick, "count-in", std::to_string(note.midi), note.velocity, note.duration);
    }
    for (const PercussionNote& note : a.percussion) {
        row(note.tick, "percussion",
            std::string(rawValue(note.instrument)) + " " + std::to_string(note.stroke), note.velocity, 0);
    }
    for (const BrassNote& note : a.brass) {
        row(note.tick, "brass", std::to_string(note.midi), note.velocity, note.duration);
    }
    for (const StringNote& note : a.strings) {
        row(note.tick, "strings", std::to_string(note.midi), note.velocity, note.duration);
    }
    return text.str();
}

/// Whole arrangements checked against a committed reference file, case by case in a fixed
/// order. A line holds the case's name, the arrangement's hash, its counts and a hash per bar;
/// a case that changed is reported with the first bar whose hash differs and that bar's events
/// as they are now. With the environment variable `writeVariable` set, `finish` writes the file
/// instead and skips: a reference changes only on purpose. Built with `picked`, it checks a
/// few of the file's cases, each against the line of its name, and never writes the file.
class ArrangementReferences {
public:
    enum class Cases { all, picked };

    ArrangementReferences(std::filesystem::path path, const char* writeVariable, Cases cases = Cases::all)
        : path_(std::move(path)), writing_(std::getenv(writeVariable) != nullptr),
          picked_(cases == Cases::picked)
    {
        std::ifstream in(path_);
        for (std::string each; !writing_ && std::getline(in, each);) {
            expected_.push_back(each);
        }
    }

    /// A line that is not an arrangement, such as a refusal, compared as it is.
    void checkLine(const std::string& line)
    {
        const std::string was = expectedFor(line.substr(0, line.find('\t')));
        if (!writing_ && was != line) {
            ADD_FAILURE() << "reference line " << lines_.size() + 1 << " is now\n  " << line << "\nwas\n  "
                          << was;
        }
        lines_.push_back(line);
    }

    void check(const std::string& name, const BackingArrangement& a)
    {
        const std::string line = ArrangementHash::line(name, a) + '\t' + ArrangementHash(a).barsText();
        const std::string was = expectedFor(name);
        if (!writing_ && was != line) {
            ADD_FAILURE() << name << " changed:\n  now " << summary(line) << "\n  was " << summary(was)
                          << '\n'
                          << firstChangedBar(a, line, was);
        }
        lines_.push_back(line);
    }

    void finish()
    {
        if (writing_ && picked_) {
            GTEST_SKIP() << "the references are being written by the check of every case";
        }
        if (picked_) {
            return;
        }
        if (writing_) {
            std::ofstream out(path_);
            for (const std::string& each : lines_) {
                out << each << '\n';
            }
            ASSERT_TRUE(out.good()) << path_;
            GTEST_SKIP() << "references written";
        }
        EXPECT_EQ(lines_.size(), expected_.size()) << path_;
    }

private:
    /// The next line in file order, or with `picked` the line of that name; empty when there is none.
    std::string expectedFor(const std::string& name) const
    {
        if (!picked_) {
            return lines_.size() < expected_.size() ? expected_[lines_.size()] : "";
        }
        const auto found = std::find_if(expected_.begin(), expected_.end(), [&](const std::string& line) {
            return line.size() > name.size() && line.compare(0, name.size(), name) == 0
                   && line[name.size()] == '\t';
        });
        return found != expected_.end() ? *found : "";
    }

    /// The line without its bar hashes.
    static std::string summary(const std::string& line) { return line.substr(0, line.rfind('\t')); }

    static std::vector<std::string> barHashes(const std::string& line)
    {
        std::istringstream words(line.substr(line.rfind('\t') + 1));
        std::vector<std::string> hashes;
        for (std::string each; words >> each;) {
            hashes.push_back(each);
        }
        return hashes;
    }

    static std::string firstChangedBar(const BackingArrangement& a, const std::string& now,
                                       const std::string& was)
    {
        const auto nowBars = barHashes(now);
        const auto wasBars = barHashes(was);
        for (std::size_t bar = 0; bar < nowBars.size(); ++bar) {
            if (bar >= wasBars.size() || nowBars[bar] != wasBars[bar]) {
                return "  first bar that differs: " + std::to_string(bar + 1) + " of "
                       + std::to_string(nowBars.size()) + ", starting at tick "
                       + std::to_string(a.bars[bar].start)
                       + "; its events now (tick, instrument, pitch, velocity, length):\n"
                       + barEventsText(a, bar);
            }
        }
        return "  every bar as it was; the arrangement's own values or list sizes differ";
    }

    std::filesystem::path path_;
    bool writing_;
    bool picked_;
    std::vector<std::string> expected_;
    std::vector<std::string> lines_;
};

} // namespace qv::test
