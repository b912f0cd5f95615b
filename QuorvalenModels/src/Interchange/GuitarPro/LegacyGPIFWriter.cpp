#include "QuorvalenModels/Interchange/GuitarPro/GuitarProLegacy.h"

#include <algorithm>
#include <limits>
#include <map>

namespace qv::GuitarProLegacy {

namespace {

XMLTree element(std::string name, std::string text = {})
{
    XMLTree tree;
    tree.name = std::move(name);
    tree.text = std::move(text);
    return tree;
}

XMLTree element(std::string name, std::vector<XMLTree> children)
{
    XMLTree tree = element(std::move(name));
    tree.children = std::move(children);
    return tree;
}

// Children moved into place: a braced list would copy every subtree once more.
template <typename... Trees> std::vector<XMLTree> list(Trees&&... trees)
{
    std::vector<XMLTree> children;
    children.reserve(sizeof...(trees));
    (children.push_back(std::forward<Trees>(trees)), ...);
    return children;
}

XMLTree withAttribute(XMLTree tree, std::string_view name, std::string value)
{
    tree.attributes.insert_or_assign(std::string(name), std::move(value));
    return tree;
}

XMLTree withAttributes(XMLTree tree, std::initializer_list<std::pair<std::string, std::string>> attributes)
{
    for (const auto& [name, value] : attributes) {
        tree.attributes.insert_or_assign(name, value);
    }
    return tree;
}

XMLTree identified(std::string name, std::int64_t id, std::vector<XMLTree> children)
{
    return withAttribute(element(std::move(name), std::move(children)), "id", std::to_string(id));
}

XMLTree property(std::string name, XMLTree content)
{
    return withAttribute(element("Property", list(std::move(content))), "name", std::move(name));
}

XMLTree enabled(std::string name)
{
    return property(std::move(name), element("Enable"));
}

// Texts of another program's file keep what a document may hold: the control characters
// XML 1.0 cannot hold (all below U+0020 but tab and the line ends) are left out.
std::string plainText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            out.push_back(c);
        }
    }
    return out;
}

template <typename Numbers> std::string joined(const Numbers& numbers)
{
    std::string text;
    for (const auto n : numbers) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(n);
    }
    return text;
}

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

constexpr std::array<std::string_view, 8> dynamicNames{"PPP", "PP", "P", "MP", "MF", "F", "FF", "FFF"};

struct TrackMemory {
    std::map<std::int64_t, std::int64_t> tieFrets;
    std::optional<std::int64_t> dynamic;
};

class GPIFWriter {
public:
    explicit GPIFWriter(const Song& song) : song_(song), memories_(song.tracks.size())
    {
        // The lists are sized once: growing them element by element moves every element
        // of a large song many times over.
        std::size_t beats = 0;
        std::size_t notes = 0;
        for (const auto& measure : song.measures) {
            for (const auto& trackBeats : measure) {
                beats += trackBeats.size();
                for (const Beat& beat : trackBeats) {
                    notes += beat.notes.size();
                }
            }
        }
        const std::size_t bars = song.headers.size() * song.tracks.size();
        beats_.reserve(beats + notes);
        notes_.reserve(notes);
        bars_.reserve(bars);
        voices_.reserve(bars);
        masterBars_.reserve(song.headers.size());
    }

    XMLTree write()
    {
        for (const Track& track : song_.tracks) {
            writeTrack(track);
        }
        for (std::size_t g = 0; g < song_.headers.size(); ++g) {
            writeMasterBar(g);
        }
        XMLTree root = element("GPIF");
        root.children.push_back(element("Score", {element("Title", plainText(song_.title)),
                                                  element("Artist", plainText(song_.artist)),
                                                  element("Album", plainText(song_.album)),
                                                  element("Words", plainText(song_.words)),
                                                  element("Music", plainText(song_.music)),
                                                  element("WordsAndMusic", plainText(song_.wordsAndMusic))}));
        root.children.push_back(element(
            "MasterTrack",
            {element("Automations",
                     {element("Automation", {element("Type", "Tempo"), element("Bar", "0"),
                                             element("Value", std::to_string(song_.tempo) + " 2")})})}));
        for (auto& [name, list] : {std::pair{"Tracks", &tracks_},
                                   {"MasterBars", &masterBars_},
                                   {"Bars", &bars_},
                                   {"Voices", &voices_},
                                   {"Beats", &beats_},
                                   {"Notes", &notes_},
                                   {"Rhythms", &rhythms_}}) {
            root.children.push_back(element(name, std::move(*list)));
        }
        return root;
    }

private:
    void writeTrack(const Track& track)
    {
        std::vector<XMLTree> content{element("Name", plainText(track.name))};
        if (track.isPercussion) {
            content.push_back(withAttribute(element("Instrument"), "ref", "drums"));
        } else if (!track.tuning.empty()) {
            std::vector<std::int64_t> lowestFirst(track.tuning.rbegin(), track.tuning.rend());
            content.push_back(
                element("Properties", {property("Tuning", element("Pitches", joined(lowestFirst)))}));
        }
        tracks_.push_back(element("Track", std::move(content)));
    }

    void writeMasterBar(std::size_t g)
    {
        std::vector<std::int64_t> barIDs;
        for (std::size_t k = 0; k < song_.tracks.size(); ++k) {
            std::vector<std::int64_t> beatIDs;
            if (g < song_.measures.size() && k < song_.measures[g].size()) {
                for (const Beat& beat : song_.measures[g][k]) {
                    writeBeat(beat, k, beatIDs);
                }
            }
            const std::int64_t n = barCounter_++;
            voices_.push_back(identified("Voice", n, list(element("Beats", joined(beatIDs)))));
            bars_.push_back(identified("Bar", n, list(element("Voices", std::to_string(n) + " -1 -1 -1"))));
            barIDs.push_back(n);
        }
        std::vector<XMLTree> content = masterBarContent(song_.headers[g], g == 0);
        content.push_back(element("Bars", joined(barIDs)));
        masterBars_.push_back(element("MasterBar", std::move(content)));
    }

    std::vector<XMLTree> masterBarContent(const Header& header, bool isFirst) const
    {
        std::vector<XMLTree> content;
        if (isFirst) {
            content.push_back(element(
                "Key", {element("AccidentalCount", std::to_string(std::clamp<std::int64_t>(song_.key, -7, 7))),
                        element("Mode", "Major")}));
        }
        content.push_back(
            element("Time", std::to_string(header.numerator) + "/" + std::to_string(header.denominator)));
        if (header.repeatStart || header.repeatPlays > 0) {
            content.push_back(withAttributes(
                element("Repeat"), {{"start", header.repeatStart ? "true" : "false"},
                                    {"end", header.repeatPlays > 0 ? "true" : "false"},
                                    {"count", std::to_string(header.repeatPlays >= 3 ? header.repeatPlays : 2)}}));
        }
        if (!header.endings.empty()) {
            content.push_back(element("AlternateEndings", joined(header.endings)));
        }
        if (header.marker && !header.marker->empty()) {
            content.push_back(element("Section", {element("Text", plainText(*header.marker))}));
        }
        if (!header.targets.empty() || header.jump) {
            std::vector<XMLTree> directions;
            for (const std::string& target : header.targets) {
                directions.push_back(element("Target", target));
            }
            if (header.jump) {
                directions.push_back(element("Jump", *header.jump));
            }
            content.push_back(element("Directions", std::move(directions)));
        }
        return content;
    }

    std::int64_t rhythmID(const Beat& beat, bool isGrace)
    {
        const std::string_view value = isGrace ? "32nd" : noteValueName(beat.value);
        const bool dotted = !isGrace && beat.dotted;
        const std::optional<std::int64_t> den = isGrace ? std::nullopt : tupletDen(beat.tuplet);
        const std::optional<std::int64_t> num = den ? beat.tuplet : std::nullopt;
        const auto identity = std::tuple(std::string(value), dotted, num, den);
        if (const auto found = rhythmIDs_.find(identity); found != rhythmIDs_.end()) {
            return found->second;
        }
        const auto id = static_cast<std::int64_t>(rhythmIDs_.size());
        rhythmIDs_.emplace(identity, id);
        std::vector<XMLTree> content{element("NoteValue", std::string(value))};
        if (dotted) {
            content.push_back(withAttribute(element("AugmentationDot"), "count", "1"));
        }
        if (den) {
            content.push_back(withAttributes(element("PrimaryTuplet"),
                                             {{"num", std::to_string(*num)}, {"den", std::to_string(*den)}}));
        }
        rhythms_.push_back(identified("Rhythm", id, std::move(content)));
        return id;
    }

    static XMLTree rhythmReference(std::int64_t id)
    {
        return withAttribute(element("Rhythm"), "ref", std::to_string(id));
    }

    void writeGrace(const Note& note, const Beat& beat, std::int64_t strings,
                    std::vector<std::int64_t>& beatIDs)
    {
        const GraceValues& grace = *note.grace;
        std::vector<XMLTree> properties =
            list(property("String", element("String", std::to_string(strings - note.string))),
                 property("Fret", element("Fret", std::to_string(std::max<std::int64_t>(0, grace.fret)))));
        if (grace.transition == 1) {
            properties.push_back(property("Slide", element("Flags", "2")));
        } else if (grace.transition == 3) {
            properties.push_back(enabled("HopoOrigin"));
        }
        if (grace.fret < 0) {
            properties.push_back(enabled("Muted"));
        }
        const std::int64_t noteID = noteCounter_++;
        notes_.push_back(identified("Note", noteID, list(element("Properties", std::move(properties)))));
        const std::int64_t rhythm = rhythmID(beat, true);
        const std::int64_t beatID = beatCounter_++;
        beats_.push_back(identified("Beat", beatID,
                                    {element("GraceNotes", "BeforeBeat"), rhythmReference(rhythm),
                                     element("Notes", std::to_string(noteID))}));
        beatIDs.push_back(beatID);
    }

    std::vector<XMLTree> noteContent(const Note& note, const Beat& beat, std::int64_t fret, std::int64_t strings,
                                     bool isPercussion) const
    {
        std::vector<XMLTree> content;
        if (note.isTie) {
            content.push_back(withAttributes(element("Tie"), {{"origin", "false"}, {"destination", "true"}}));
        }
        if (note.vibrato || beat.vibrato) {
            content.push_back(element("Vibrato", "Slight"));
        }
        if (note.accent || note.heavyAccent || note.staccato) {
            content.push_back(element("Accent", std::to_string((note.accent ? 8 : 0) + (note.heavyAccent ? 4 : 0)
                                                               + (note.staccato ? 1 : 0))));
        }
        if (note.ghost) {
            content.push_back(element("AntiAccent", "Normal"));
        }
        std::vector<XMLTree> properties =
            list(property("String", element("String", std::to_string(strings - note.string))),
                 property("Fret", element("Fret", std::to_string(std::max<std::int64_t>(0, fret)))));
        if (isPercussion) {
            properties.push_back(property("Midi", element("Number", std::to_string(fret))));
        }
        for (const auto& [on, name] : {std::pair{note.isDead, "Muted"}, std::pair{note.palmMute, "PalmMuted"},
                                       std::pair{note.hammer, "HopoOrigin"}}) {
            if (on) {
                properties.push_back(enabled(name));
            }
        }
        if (note.slide) {
            properties.push_back(property("Slide", element("Flags", std::to_string(*note.slide))));
        }
        if (note.harmonic) {
            properties.push_back(property("HarmonicType", element("HType", *note.harmonic)));
        }
        if (note.bend && (note.bend->origin > 0 || note.bend->middle > 0)) {
            properties.push_back(enabled("Bended"));
            properties.push_back(property("BendOriginValue", element("Float", std::to_string(note.bend->origin))));
            properties.push_back(property("BendMiddleValue", element("Float", std::to_string(note.bend->middle))));
            properties.push_back(
                property("BendDestinationValue", element("Float", std::to_string(note.bend->destination))));
        }
        content.push_back(element("Properties", std::move(properties)));
        return content;
    }

    void writeBeat(const Beat& beat, std::size_t trackIndex, std::vector<std::int64_t>& beatIDs)
    {
        const Track& track = song_.tracks[trackIndex];
        TrackMemory& memory = memories_[trackIndex];
        const auto strings = static_cast<std::int64_t>(track.tuning.size());
        // A tied note sounds the fret of the note it holds, whatever its own fret says.
        std::vector<std::pair<const Note*, std::int64_t>> ordered;
        for (const Note& note : beat.notes) {
            if (beat.isRest) {
                break;
            }
            std::int64_t fret = note.fret;
            if (note.isTie && note.string >= 1 && note.string <= strings) {
                if (const auto found = memory.tieFrets.find(note.string); found != memory.tieFrets.end()) {
                    fret = found->second;
                }
            }
            ordered.emplace_back(&note, fret);
        }
        // The lowest note first, as the line keeps it from a chord (and its grace note and
        // dynamic with it); the newer files list a chord in no such order.
        const auto pitch = [&](const std::pair<const Note*, std::int64_t>& entry) {
            const std::int64_t string = entry.first->string;
            return string >= 1 && string <= strings ? track.tuning[static_cast<std::size_t>(string - 1)] + entry.second
                                                    : std::numeric_limits<std::int64_t>::max();
        };
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](const auto& a, const auto& b) { return pitch(a) < pitch(b); });
        if (!ordered.empty() && ordered.front().first->grace && strings >= 1) {
            writeGrace(*ordered.front().first, beat, strings, beatIDs);
        }
        std::vector<std::int64_t> noteIDs;
        for (const auto& [note, fret] : ordered) {
            if (strings == 0 || note->string > strings) {
                continue;
            }
            memory.tieFrets[note->string] = fret;
            const std::int64_t id = noteCounter_++;
            notes_.push_back(identified("Note", id, noteContent(*note, beat, fret, strings, track.isPercussion)));
            noteIDs.push_back(id);
        }
        std::vector<XMLTree> content = list(rhythmReference(rhythmID(beat, false)));
        if (!noteIDs.empty()) {
            content.push_back(element("Notes", joined(noteIDs)));
        }
        if (!ordered.empty()) {
            const Note& kept = *ordered.front().first;
            const std::optional<std::int64_t> code = kept.dynamic ? kept.dynamic : memory.dynamic;
            if (code && *code >= 1 && *code <= 8) {
                content.push_back(element("Dynamic", std::string(dynamicNames[static_cast<std::size_t>(*code - 1)])));
                memory.dynamic = code;
            }
        }
        if (beat.slap == 2 || beat.slap == 3) {
            content.push_back(element("Properties", {enabled(beat.slap == 2 ? "Slapped" : "Popped")}));
        }
        const std::int64_t id = beatCounter_++;
        beats_.push_back(identified("Beat", id, std::move(content)));
        beatIDs.push_back(id);
    }

    const Song& song_;
    std::vector<TrackMemory> memories_;
    std::vector<XMLTree> tracks_, masterBars_, bars_, voices_, beats_, notes_, rhythms_;
    std::map<std::tuple<std::string, bool, std::optional<std::int64_t>, std::optional<std::int64_t>>,
             std::int64_t>
        rhythmIDs_;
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
