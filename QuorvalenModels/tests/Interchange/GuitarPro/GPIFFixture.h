/*
 * Builds the XML text of a GPIF document from parts that refer to each other by number. A caller
 * works from the inside out: the ids returned by the note, beat and bar methods are passed to the
 * next level up, and master bars list the finished bars. Each call appends to a string for its
 * section, and the text method joins these strings in a fixed order. Strings go in unescaped, so
 * arguments have to be valid XML content already.
 */
#pragma once

// A small GPIF document assembled piece by piece for the import tests. Rhythms 0 to 3 are
// a quarter, an eighth, a whole note and a quarter of a triplet.

#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"

#include <string>
#include <vector>

namespace qv::test {

class GPIFFixture {
public:
    std::string score;       ///< children of "Score"
    std::string masterTrack; ///< children of "MasterTrack"
    std::string tracks;

    // Empty pitches leave out the whole Properties element, giving a track that states no tuning
    // of its own.
    void track(const std::string& name, const std::string& pitches, const std::string& extra = "")
    {
        tracks += "<Track><Name>" + name + "</Name>" + extra;
        if (!pitches.empty()) {
            tracks += "<Properties><Property name=\"Tuning\"><Pitches>" + pitches
                      + "</Pitches></Property></Properties>";
        }
        tracks += "</Track>";
    }

    /// A note on a string (counted from the lowest) and fret, with more note content.
    int note(int string, int fret, const std::string& extra = "", const std::string& properties = "")
    {
        // Ids count up from 0 in call order, with separate counters for notes, beats and bars, so
        // note 0 and beat 0 can both exist.
        const int id = nextNote_++;
        notes_ += "<Note id=\"" + std::to_string(id) + "\">" + extra
                  + "<Properties><Property name=\"String\"><String>" + std::to_string(string)
                  + "</String></Property><Property name=\"Fret\"><Fret>" + std::to_string(fret)
                  + "</Fret></Property>" + properties + "</Properties></Note>";
        return id;
    }

    // A beat without notes gets no Notes element at all, rather than an empty one.
    int beat(const std::vector<int>& noteIDs, int rhythm = 0, const std::string& extra = "")
    {
        const int id = nextBeat_++;
        std::string ids;
        for (const int n : noteIDs) {
            ids += std::to_string(n) + " ";
        }
        beats_ += "<Beat id=\"" + std::to_string(id) + "\"><Rhythm ref=\"" + std::to_string(rhythm) + "\"/>"
                  + (ids.empty() ? "" : "<Notes>" + ids + "</Notes>") + extra + "</Beat>";
        return id;
    }

    /// A bar of one voice holding these beats; returns the bar id.
    int bar(const std::vector<int>& beatIDs)
    {
        const int id = nextBar_++;
        std::string ids;
        for (const int b : beatIDs) {
            ids += std::to_string(b) + " ";
        }
        voices_ += "<Voice id=\"" + std::to_string(id) + "\"><Beats>" + ids + "</Beats></Voice>";
        // The voice shares the id of its bar and sits between two -1 slots, so a reader has to
        // skip empty slots to find it.
        bars_ +=
            "<Bar id=\"" + std::to_string(id) + "\"><Voices>-1 " + std::to_string(id) + " -1</Voices></Bar>";
        return id;
    }

    /// A bar whose voices are all empty slots.
    int emptyBar()
    {
        // This takes a bar id but writes no voice, so voice ids have a gap here and still match
        // their bars.
        const int id = nextBar_++;
        bars_ += "<Bar id=\"" + std::to_string(id) + "\"><Voices>-1 -1</Voices></Bar>";
        return id;
    }

    // An empty time leaves out the Time element; barIDs are written in the order given.
    void masterBar(const std::string& time, const std::vector<int>& barIDs, const std::string& extra = "")
    {
        std::string ids;
        for (const int b : barIDs) {
            ids += std::to_string(b) + " ";
        }
        masterBars_ += "<MasterBar>" + (time.empty() ? "" : "<Time>" + time + "</Time>") + extra + "<Bars>"
                       + ids + "</Bars></MasterBar>";
    }

    std::string text() const
    {
        return "<GPIF><Score>" + score + "</Score><MasterTrack>" + masterTrack + "</MasterTrack><Tracks>"
               + tracks + "</Tracks><MasterBars>" + masterBars_ + "</MasterBars><Bars>" + bars_
               + "</Bars><Voices>" + voices_ + "</Voices><Beats>" + beats_ + "</Beats><Notes>" + notes_
               + "</Notes><Rhythms>" + R"(<Rhythm id="0"><NoteValue>Quarter</NoteValue></Rhythm>)"
               + R"(<Rhythm id="1"><NoteValue>Eighth</NoteValue></Rhythm>)"
               + R"(<Rhythm id="2"><NoteValue>Whole</NoteValue></Rhythm>)"
               + R"(<Rhythm id="3"><NoteValue>Quarter</NoteValue><PrimaryTuplet num="3" den="2"/></Rhythm>)"
               + "</Rhythms></GPIF>";
    }

    GPIF document() const
    {
        // The text is parsed anew on each call, so parts added later show up in the next document.
        const std::string t = text();
        return GPIF::init(std::vector<std::uint8_t>(t.begin(), t.end())).value();
    }

private:
    std::string masterBars_, bars_, voices_, beats_, notes_;
    int nextNote_ = 0, nextBeat_ = 0, nextBar_ = 0;
};

} // namespace qv::test
