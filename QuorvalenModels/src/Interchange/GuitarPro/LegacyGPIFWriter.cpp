/*
 * Builds a GPIF document tree from a Song. Bars, voices, beats, notes and rhythms go into flat
 * sibling lists that refer to each other by numeric id. Control runs bar by bar, and within a bar
 * track by track: the beats are written first, then the voice and bar that list them, and at last
 * the master bar that lists the bars. Each track has a memory of tied frets and the last dynamic
 * that carries on across bars, so the measures must be visited in song order.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProLegacy.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <map>

namespace qv::GuitarProLegacy {

namespace {

// The tree is built where it stays: each element is appended to its parent's children and
// filled there, so that no subtree is moved or copied on its way into the document. A
// reference returned here holds until the next element is appended to the same siblings.
XMLTree& add(std::vector<XMLTree>& siblings, std::string_view name, std::string text = {})
{
    XMLTree& tree = siblings.emplace_back();
    tree.name = name;
    tree.text = std::move(text);
    return tree;
}

// A number's decimal text, written where it is needed instead of into a string of its own.
struct DecimalText {
    std::array<char, 24> digits{};
    std::size_t size = 0;

    // The longest 64-bit number, the lowest negative one, takes 20 characters, so the buffer can't
    // run out and the result's error code needs no test.
    explicit DecimalText(std::int64_t n)
    {
        size = static_cast<std::size_t>(std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr
                                        - digits.data());
    }
    // Points into this object, so a view of a temporary holds only to the end of the full
    // expression that uses it.
    std::string_view view() const { return {digits.data(), size}; }
};

// The child count is a capacity and not a limit: adding more children works, but moves those
// already there and ends any reference to them.
XMLTree& addIdentified(std::vector<XMLTree>& siblings, std::string_view name, std::int64_t id,
                       std::size_t childCount)
{
    XMLTree& tree = add(siblings, name);
    tree.attributes.emplace("id", DecimalText(id).view());
    tree.children.reserve(childCount);
    return tree;
}

// Writes a Property element that carries the name as an attribute and one child, called valueName,
// that holds the value as text.
void addProperty(std::vector<XMLTree>& properties, std::string_view name, std::string_view valueName,
                 std::string value = {})
{
    XMLTree& property = add(properties, "Property");
    property.attributes.emplace("name", name);
    property.children.reserve(1);
    add(property.children, valueName, std::move(value));
}

void addEnabled(std::vector<XMLTree>& properties, std::string_view name)
{
    addProperty(properties, name, "Enable");
}

// Texts of another program's file keep what a document may hold: the control characters
// XML 1.0 cannot hold (all below U+0020 but tab and the line ends) are left out.
std::string plainText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The cast matters where char is signed: the bytes of UTF-8 text from 0x80 up would be
        // negative and would be left out with the control characters.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            out.push_back(c);
        }
    }
    return out;
}

// Separates the numbers with single spaces: 3, 4, 7 give "3 4 7", and an empty list gives an empty
// text. Six characters a number is only a first reservation, and longer numbers still fit.
template <typename Numbers> std::string joined(const Numbers& numbers)
{
    std::string text;
    text.reserve(numbers.size() * 6);
    for (const auto n : numbers) {
        if (!text.empty()) {
            text += ' ';
        }
        text += DecimalText(static_cast<std::int64_t>(n)).view();
    }
    return text;
}

constexpr std::int64_t thirtySecondCode = 3;

// Code 0 has no case of its own: it shares the default with the codes that name no value. rhythmID
// relies on this to give them all one rhythm.
std::string_view noteValueName(std::int64_t code)
{
    switch (code) {
    case -2:
        return "Whole";
    case -1:
        return "Half";
    case 1:
        return "Eighth";
    case 2:
        return "16th";
    case 3:
        return "32nd";
    case 4:
        return "64th";
    default:
        return "Quarter";
    }
}

// Gives the number of plain notes in whose time n notes are played: 3 in 2, 5 to 7 in 4, 9 to 13
// in 8. Any other count, such as 4 or 8, gives nothing, and the rhythm is then written without a
// tuplet.
std::optional<std::int64_t> tupletDen(std::optional<std::int64_t> n)
{
    if (!n) {
        return std::nullopt;
    }
    if (*n == 3) {
        return 2;
    }
    if (*n >= 5 && *n <= 7) {
        return 4;
    }
    if (*n >= 9 && *n <= 13) {
        return 8;
    }
    return std::nullopt;
}

// Indexed by the dynamic's code less one, so codes 1 to 8 are valid and 5 is "MF".
constexpr std::array<std::string_view, 8> dynamicNames{"PPP", "PP", "P", "MP", "MF", "F", "FF", "FFF"};

// What one track carries from beat to beat: the fret last written on each string, for ties to
// repeat, and the last valid dynamic code, for beats that state none.
struct TrackMemory {
    std::map<std::int64_t, std::int64_t> tieFrets;
    std::optional<std::int64_t> dynamic;
};

class GPIFWriter {
public:
    explicit GPIFWriter(const Song& song) : song_(song), memories_(song.tracks.size()) {}

    // Serves one call per writer: the ids count on from it, and the list pointers lead into the
    // tree it returns.
    XMLTree write()
    {
        XMLTree root;
        root.name = "GPIF";
        // Score, MasterTrack and the seven lists make nine. An element added here needs a larger
        // number, or the root's children could move and leave the stored list pointers dangling.
        root.children.reserve(9);
        writeScore(add(root.children, "Score").children);
        writeMasterTrack(add(root.children, "MasterTrack").children);
        // The root's children are reserved, so these lists stay where they are while the
        // bars fill them.
        for (auto& [name, list] : {std::pair{"Tracks", &tracks_},
                                   {"MasterBars", &masterBars_},
                                   {"Bars", &bars_},
                                   {"Voices", &voices_},
                                   {"Beats", &beats_},
                                   {"Notes", &notes_},
                                   {"Rhythms", &rhythms_}}) {
            *list = &add(root.children, name).children;
        }
        // Needs the list pointers, so it comes after the loop that sets them and before anything
        // is written into the lists.
        reserveLists();
        for (const Track& track : song_.tracks) {
            writeTrack(track);
        }
        for (std::size_t g = 0; g < song_.headers.size(); ++g) {
            writeMasterBar(g);
        }
        return root;
    }

private:
    // The lists are sized once, to what they will hold: growing one past its size moves
    // every element and doubles its memory, which costs a large song more than building it.
    // A beat writes at most one grace note, as a beat and a note of its own.
    void reserveLists()
    {
        std::size_t beats = 0;
        std::size_t notes = 0;
        std::size_t graces = 0;
        for (const auto& measure : song_.measures) {
            for (const auto& trackBeats : measure) {
                beats += trackBeats.size();
                for (const Beat& beat : trackBeats) {
                    notes += beat.notes.size();
                    graces += std::any_of(beat.notes.begin(), beat.notes.end(),
                                          [](const Note& note) { return note.grace.has_value(); })
                                  ? 1
                                  : 0;
                }
            }
        }
        // Every header gets one bar per track even where the song has no measure for it, so the
        // headers set the count and not the measures.
        const std::size_t bars = song_.headers.size() * song_.tracks.size();
        tracks_->reserve(song_.tracks.size());
        beats_->reserve(beats + graces);
        notes_->reserve(notes + graces);
        bars_->reserve(bars);
        voices_->reserve(bars);
        // The rhythms are left out: how many distinct ones there are is known only once the beats
        // are written.
        masterBars_->reserve(song_.headers.size());
    }

    void writeScore(std::vector<XMLTree>& score) const
    {
        score.reserve(6);
        add(score, "Title", plainText(song_.title));
        add(score, "Artist", plainText(song_.artist));
        add(score, "Album", plainText(song_.album));
        add(score, "Words", plainText(song_.words));
        add(score, "Music", plainText(song_.music));
        add(score, "WordsAndMusic", plainText(song_.wordsAndMusic));
    }

    void writeMasterTrack(std::vector<XMLTree>& masterTrack) const
    {
        std::vector<XMLTree>& automations = add(masterTrack, "Automations").children;
        std::vector<XMLTree>& automation = add(automations, "Automation").children;
        automation.reserve(3);
        // A single automation, at bar 0, holds the song's tempo; a tempo of 120 gives the value
        // "120 2".
        add(automation, "Type", "Tempo");
        add(automation, "Bar", "0");
        add(automation, "Value", std::to_string(song_.tempo) + " 2");
    }

    void writeTrack(const Track& track)
    {
        std::vector<XMLTree>& content = add(*tracks_, "Track").children;
        content.reserve(2);
        add(content, "Name", plainText(track.name));
        if (track.isPercussion) {
            add(content, "Instrument").attributes.emplace("ref", "drums");
        } else if (!track.tuning.empty()) {
            // The song keeps string 1 first, while the output starts from the other end: a tuning
            // of 64 59 55 50 45 40 is written as "40 45 50 55 59 64". The string numbers of the
            // notes are turned round to match.
            std::vector<std::int64_t> lowestFirst(track.tuning.rbegin(), track.tuning.rend());
            addProperty(add(content, "Properties").children, "Tuning", "Pitches", joined(lowestFirst));
        }
    }

    void writeMasterBar(std::size_t g)
    {
        std::vector<std::int64_t> barIDs;
        barIDs.reserve(song_.tracks.size());
        for (std::size_t k = 0; k < song_.tracks.size(); ++k) {
            beatIDs_.clear();
            // A missing measure leaves the beat list empty, but the voice and bar below are still
            // written, so each master bar lists exactly one bar per track, in track order.
            if (g < song_.measures.size() && k < song_.measures[g].size()) {
                for (const Beat& beat : song_.measures[g][k]) {
                    writeBeat(beat, k);
                }
            }
            // One number is the id of both voice and bar, as each bar has a single voice of its
            // own; the other three places in the bar are filled with -1.
            const std::int64_t n = barCounter_++;
            add(addIdentified(*voices_, "Voice", n, 1).children, "Beats", joined(beatIDs_));
            add(addIdentified(*bars_, "Bar", n, 1).children, "Voices", std::to_string(n) + " -1 -1 -1");
            barIDs.push_back(n);
        }
        std::vector<XMLTree>& content = add(*masterBars_, "MasterBar").children;
        writeMasterBarContent(content, song_.headers[g], g == 0);
        // Comes last because the bar ids are complete only after the loop over the tracks.
        add(content, "Bars", joined(barIDs));
    }

    void writeMasterBarContent(std::vector<XMLTree>& content, const Header& header, bool isFirst) const
    {
        // Room for Key, Time, Repeat, AlternateEndings, Section and Directions, and for the Bars
        // element that writeMasterBar adds afterwards.
        content.reserve(7);
        if (isFirst) {
            std::vector<XMLTree>& key = add(content, "Key").children;
            key.reserve(2);
            // The key is written on the first master bar only, and values beyond seven flats or
            // sharps are cut to that range.
            add(key, "AccidentalCount", std::to_string(std::clamp<std::int64_t>(song_.key, -7, 7)));
            add(key, "Mode", "Major");
        }
        add(content, "Time", std::to_string(header.numerator) + "/" + std::to_string(header.denominator));
        if (header.repeatStart || header.repeatPlays > 0) {
            auto& attributes = add(content, "Repeat").attributes;
            attributes.emplace("start", header.repeatStart ? "true" : "false");
            attributes.emplace("end", header.repeatPlays > 0 ? "true" : "false");
            // The count is at least 2, even where a repeat only starts: 0 plays give end "false"
            // and count "2", while 4 plays give end "true" and count "4".
            attributes.emplace("count", std::to_string(header.repeatPlays >= 3 ? header.repeatPlays : 2));
        }
        if (!header.endings.empty()) {
            add(content, "AlternateEndings", joined(header.endings));
        }
        if (header.marker && !header.marker->empty()) {
            add(add(content, "Section").children, "Text", plainText(*header.marker));
        }
        if (!header.targets.empty() || header.jump) {
            std::vector<XMLTree>& directions = add(content, "Directions").children;
            directions.reserve(header.targets.size() + (header.jump ? 1 : 0));
            for (const std::string& target : header.targets) {
                add(directions, "Target", target);
            }
            if (header.jump) {
                add(directions, "Jump", *header.jump);
            }
        }
    }

    // Returns the id of the rhythm for this beat and writes the rhythm the first time it is met.
    // Beats that look the same in the output share one element.
    std::int64_t rhythmID(const Beat& beat, bool isGrace)
    {
        const std::int64_t written = isGrace ? thirtySecondCode : beat.value;
        const std::string_view value = noteValueName(written);
        const bool dotted = !isGrace && beat.dotted;
        const std::optional<std::int64_t> den = isGrace ? std::nullopt : tupletDen(beat.tuplet);
        // A tuplet count without a denominator is dropped from the identity too, so a beat with
        // tuplet 8 shares the rhythm of a plain one.
        const std::optional<std::int64_t> num = den ? beat.tuplet : std::nullopt;
        // A grace note is a 32nd whatever its beat says; the codes of no value are quarters.
        const auto identity = std::tuple(value == noteValueName(0) ? 0 : written, dotted, num, den);
        // Codes that read as a quarter were brought to 0 in the identity, so codes 0 and 9 find
        // the same entry and no second quarter is written.
        if (const auto found = rhythmIDs_.find(identity); found != rhythmIDs_.end()) {
            return found->second;
        }
        // The size before the insertion is the next free id, so the ids run 0, 1, 2 in the order
        // of the list.
        const auto id = static_cast<std::int64_t>(rhythmIDs_.size());
        rhythmIDs_.emplace(identity, id);
        std::vector<XMLTree>& content =
            addIdentified(*rhythms_, "Rhythm", id, 1 + (dotted ? 1 : 0) + (den ? 1 : 0)).children;
        add(content, "NoteValue", std::string(value));
        if (dotted) {
            add(content, "AugmentationDot").attributes.emplace("count", "1");
        }
        if (den) {
            auto& attributes = add(content, "PrimaryTuplet").attributes;
            attributes.emplace("num", std::to_string(*num));
            attributes.emplace("den", std::to_string(*den));
        }
        return id;
    }

    static void addRhythmReference(std::vector<XMLTree>& content, std::int64_t id)
    {
        add(content, "Rhythm").attributes.emplace("ref", std::to_string(id));
    }

    // Writes a grace note as a note and a beat of its own, ahead of the beat it belongs to. The
    // caller must make sure that note.grace is set, as it is read without a test.
    void writeGrace(const Note& note, const Beat& beat, std::int64_t strings)
    {
        const GraceValues& grace = *note.grace;
        const std::int64_t noteID = noteCounter_++;
        std::vector<XMLTree>& properties =
            add(addIdentified(*notes_, "Note", noteID, 1).children, "Properties").children;
        properties.reserve(2 + (grace.transition == 1 || grace.transition == 3 ? 1 : 0)
                           + (grace.fret < 0 ? 1 : 0));
        // Counts strings from the other end, as the written tuning does: with six strings, string
        // 1 becomes 5 and string 6 becomes 0.
        addProperty(properties, "String", "String", std::to_string(strings - note.string));
        addProperty(properties, "Fret", "Fret", std::to_string(std::max<std::int64_t>(0, grace.fret)));
        if (grace.transition == 1) {
            addProperty(properties, "Slide", "Flags", "2");
        } else if (grace.transition == 3) {
            addEnabled(properties, "HopoOrigin");
        }
        // A negative grace fret is written as fret 0 above and marked as muted here.
        if (grace.fret < 0) {
            addEnabled(properties, "Muted");
        }
        const std::int64_t rhythm = rhythmID(beat, true);
        const std::int64_t beatID = beatCounter_++;
        std::vector<XMLTree>& content = addIdentified(*beats_, "Beat", beatID, 3).children;
        add(content, "GraceNotes", "BeforeBeat");
        addRhythmReference(content, rhythm);
        add(content, "Notes", std::to_string(noteID));
        // Pushed before writeBeat pushes the main beat, which puts the grace beat first in the
        // voice.
        beatIDs_.push_back(beatID);
    }

    // The fret is passed on its own because a tied note may sound another fret than note.fret
    // holds.
    void writeNote(std::int64_t id, const Note& note, const Beat& beat, std::int64_t fret,
                   std::int64_t strings, bool isPercussion)
    {
        const bool vibrato = note.vibrato || beat.vibrato;
        const bool accented = note.accent || note.heavyAccent || note.staccato;
        // The middle is the largest of all points as readBend fills it, so this also covers a bend
        // that rises only at its last point. A bend that never goes above zero is not written.
        const bool bended = note.bend && (note.bend->origin > 0 || note.bend->middle > 0);
        std::vector<XMLTree>& content = addIdentified(*notes_, "Note", id,
                                                      1 + (note.isTie ? 1 : 0) + (vibrato ? 1 : 0)
                                                          + (accented ? 1 : 0) + (note.ghost ? 1 : 0))
                                            .children;
        if (note.isTie) {
            auto& attributes = add(content, "Tie").attributes;
            attributes.emplace("origin", "false");
            attributes.emplace("destination", "true");
        }
        if (vibrato) {
            add(content, "Vibrato", "Slight");
        }
        if (accented) {
            // The accents add up as separate bits: accent and staccato together give 9.
            add(content, "Accent",
                std::to_string((note.accent ? 8 : 0) + (note.heavyAccent ? 4 : 0) + (note.staccato ? 1 : 0)));
        }
        if (note.ghost) {
            add(content, "AntiAccent", "Normal");
        }
        // One table serves both the reservation and the loop that writes the switches, so a new
        // switch needs only an entry here.
        const std::pair<bool, std::string_view> switches[] = {
            {note.isDead, "Muted"}, {note.palmMute, "PalmMuted"}, {note.hammer, "HopoOrigin"}};
        std::vector<XMLTree>& properties = add(content, "Properties").children;
        properties.reserve(2 + (isPercussion ? 1 : 0)
                           + static_cast<std::size_t>(std::count_if(std::begin(switches), std::end(switches),
                                                                    [](const auto& s) { return s.first; }))
                           + (note.slide ? 1 : 0) + (note.harmonic ? 1 : 0) + (bended ? 4 : 0));
        addProperty(properties, "String", "String", std::to_string(strings - note.string));
        addProperty(properties, "Fret", "Fret", std::to_string(std::max<std::int64_t>(0, fret)));
        // On a percussion track the fret number also names the sound, and is written as the MIDI
        // number.
        if (isPercussion) {
            addProperty(properties, "Midi", "Number", std::to_string(fret));
        }
        for (const auto& [on, name] : switches) {
            if (on) {
                addEnabled(properties, name);
            }
        }
        if (note.slide) {
            addProperty(properties, "Slide", "Flags", std::to_string(*note.slide));
        }
        if (note.harmonic) {
            addProperty(properties, "HarmonicType", "HType", *note.harmonic);
        }
        if (bended) {
            addEnabled(properties, "Bended");
            addProperty(properties, "BendOriginValue", "Float", std::to_string(note.bend->origin));
            addProperty(properties, "BendMiddleValue", "Float", std::to_string(note.bend->middle));
            addProperty(properties, "BendDestinationValue", "Float", std::to_string(note.bend->destination));
        }
    }

    // Resolves the tied frets, orders the notes by pitch, then writes the grace beat, the notes,
    // the rhythm and the beat itself. The order fixes the ids, and the grace note must come before
    // the notes it leads into.
    void writeBeat(const Beat& beat, std::size_t trackIndex)
    {
        const Track& track = song_.tracks[trackIndex];
        TrackMemory& memory = memories_[trackIndex];
        // A track without a tuning has no strings, and all its notes are skipped below; its beats
        // are still written with their rhythms.
        const auto strings = static_cast<std::int64_t>(track.tuning.size());
        // A tied note sounds the fret of the note it holds, whatever its own fret says.
        ordered_.clear();
        for (const Note& note : beat.notes) {
            // Leaving ordered_ empty drops a rest's notes, grace note and dynamic in one go, while
            // the beat still takes up its time.
            if (beat.isRest) {
                break;
            }
            std::int64_t fret = note.fret;
            if (note.isTie && note.string >= 1 && note.string <= strings) {
                // Reads the memory before this beat updates it, so the fret comes from an earlier
                // beat. With nothing remembered for the string, the note's own fret stays.
                if (const auto found = memory.tieFrets.find(note.string); found != memory.tieFrets.end()) {
                    fret = found->second;
                }
            }
            ordered_.emplace_back(&note, fret);
        }
        // The lowest note first, as the line keeps it from a chord (and its grace note and
        // dynamic with it); the newer files list a chord in no such order.
        const auto pitch = [&](const std::pair<const Note*, std::int64_t>& entry) {
            const std::int64_t string = entry.first->string;
            // With string 1 tuned to 64 and string 2 to 59, fret 0 on string 1 is 64 and fret 7 on
            // string 2 is 66, so the note on string 1 goes first. A note on a string the track
            // lacks sorts last.
            return string >= 1 && string <= strings
                       ? track.tuning[static_cast<std::size_t>(string - 1)] + entry.second
                       : std::numeric_limits<std::int64_t>::max();
        };
        // Most beats hold one note: sorting them would only take and free a buffer.
        if (ordered_.size() > 1) {
            // Stable, so that notes of equal pitch keep the order they have in the beat.
            std::stable_sort(ordered_.begin(), ordered_.end(),
                             [&](const auto& a, const auto& b) { return pitch(a) < pitch(b); });
        }
        if (!ordered_.empty() && ordered_.front().first->grace && strings >= 1) {
            writeGrace(*ordered_.front().first, beat, strings);
        }
        noteIDs_.clear();
        for (const auto& [note, fret] : ordered_) {
            // Skipped notes take no id, so the beat lists only notes that were written.
            if (strings == 0 || note->string > strings) {
                continue;
            }
            // Stores the fret that sounds and not the one the note states, so a chain of ties
            // carries it on: fret 5 followed by two tied notes is written as 5 three times.
            memory.tieFrets[note->string] = fret;
            const std::int64_t id = noteCounter_++;
            writeNote(id, *note, beat, fret, strings, track.isPercussion);
            noteIDs_.push_back(id);
        }
        const std::int64_t rhythm = rhythmID(beat, false);
        std::optional<std::string_view> dynamic;
        if (!ordered_.empty()) {
            const Note& kept = *ordered_.front().first;
            // The lowest note's own code comes first, then the track's last valid one. A stated
            // code outside 1 to 8 gives this beat no dynamic and leaves the memory as it was.
            const std::optional<std::int64_t> code = kept.dynamic ? kept.dynamic : memory.dynamic;
            if (code && *code >= 1 && *code <= 8) {
                dynamic = dynamicNames[static_cast<std::size_t>(*code - 1)];
                memory.dynamic = code;
            }
        }
        // Slap codes other than 2 and 3 are ignored.
        const bool slapped = beat.slap == 2 || beat.slap == 3;
        const std::int64_t id = beatCounter_++;
        std::vector<XMLTree>& content =
            addIdentified(*beats_, "Beat", id,
                          1 + (noteIDs_.empty() ? 0 : 1) + (dynamic ? 1 : 0) + (slapped ? 1 : 0))
                .children;
        addRhythmReference(content, rhythm);
        if (!noteIDs_.empty()) {
            add(content, "Notes", joined(noteIDs_));
        }
        if (dynamic) {
            add(content, "Dynamic", std::string(*dynamic));
        }
        if (slapped) {
            addEnabled(add(content, "Properties").children, beat.slap == 2 ? "Slapped" : "Popped");
        }
        beatIDs_.push_back(id);
    }

    // Held by reference, and ordered_ holds pointers to its notes, so the song must outlive the
    // writer and stay unchanged while it runs.
    const Song& song_;
    std::vector<TrackMemory> memories_;
    // Null until write sets them.
    std::vector<XMLTree>*tracks_ = nullptr, *masterBars_ = nullptr, *bars_ = nullptr, *voices_ = nullptr,
    *beats_ = nullptr, *notes_ = nullptr, *rhythms_ = nullptr;
    // Rhythms by value code, dot and tuplet.
    std::map<std::tuple<std::int64_t, bool, std::optional<std::int64_t>, std::optional<std::int64_t>>,
             std::int64_t>
        rhythmIDs_;
    // Lists of the beat and bar being written, kept to spare an allocation per beat.
    std::vector<std::pair<const Note*, std::int64_t>> ordered_;
    // Cleared for each beat.
    std::vector<std::int64_t> noteIDs_;
    // Cleared for each track's bar, and collects the ids of all its beats, grace beats included.
    std::vector<std::int64_t> beatIDs_;
    // The counters run on through all tracks and bars. Each element is appended as its number is
    // taken, so an id is also the element's position in its list.
    std::int64_t noteCounter_ = 0;
    std::int64_t beatCounter_ = 0;
    std::int64_t barCounter_ = 0;
};

} // namespace

XMLTree gpifTree(const Song& song)
{
    return GPIFWriter(song).write();
}

} // namespace qv::GuitarProLegacy
