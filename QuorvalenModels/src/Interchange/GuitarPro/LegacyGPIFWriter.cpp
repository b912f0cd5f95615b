#include "QuorvalenModels/Interchange/GuitarPro/GuitarProLegacy.h"

#include "Interchange/XmlText.h"

#include <algorithm>
#include <map>

namespace qv::GuitarProLegacy {

namespace {

std::string element(std::string_view name, std::string_view text)
{
    return "<" + std::string(name) + ">" + std::string(text) + "</" + std::string(name) + ">";
}

std::string property(std::string_view name, std::string_view content)
{
    return "<Property name=\"" + std::string(name) + "\">" + std::string(content) + "</Property>";
}

template <typename Numbers> std::string joined(const Numbers& numbers)
{
    std::string text;
    for (const auto n : numbers) {
        text += (text.empty() ? "" : " ") + std::to_string(n);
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
    explicit GPIFWriter(const Song& song) : song_(song), memories_(song.tracks.size()) {}

    std::string write()
    {
        for (const Track& track : song_.tracks) {
            writeTrack(track);
        }
        for (std::size_t g = 0; g < song_.headers.size(); ++g) {
            writeMasterBar(g);
        }
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GPIF>\n";
        text += element("Score", element("Title", xmlEscaped(song_.title))
                                     + element("Artist", xmlEscaped(song_.artist))
                                     + element("Album", xmlEscaped(song_.album))
                                     + element("Words", xmlEscaped(song_.words))
                                     + element("Music", xmlEscaped(song_.music))
                                     + element("WordsAndMusic", xmlEscaped(song_.wordsAndMusic)))
                + "\n";
        text += element("MasterTrack",
                        element("Automations",
                                element("Automation",
                                        element("Type", "Tempo") + element("Bar", "0")
                                            + element("Value", std::to_string(song_.tempo) + " 2"))))
                + "\n";
        for (const auto& [name, buffer] : {std::pair{"Tracks", &tracks_},
                                           {"MasterBars", &masterBars_},
                                           {"Bars", &bars_},
                                           {"Voices", &voices_},
                                           {"Beats", &beats_},
                                           {"Notes", &notes_},
                                           {"Rhythms", &rhythms_}}) {
            text += "<" + std::string(name) + ">\n" + *buffer + "</" + std::string(name) + ">\n";
        }
        text += "</GPIF>";
        return text;
    }

private:
    void writeTrack(const Track& track)
    {
        std::string content = element("Name", xmlEscaped(track.name));
        if (track.isPercussion) {
            content += "<Instrument ref=\"drums\"/>";
        } else if (!track.tuning.empty()) {
            std::vector<std::int64_t> lowestFirst(track.tuning.rbegin(), track.tuning.rend());
            content += element("Properties", property("Tuning", element("Pitches", joined(lowestFirst))));
        }
        tracks_ += element("Track", content) + "\n";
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
            voices_ +=
                "<Voice id=\"" + std::to_string(n) + "\">" + element("Beats", joined(beatIDs)) + "</Voice>\n";
            bars_ += "<Bar id=\"" + std::to_string(n) + "\">"
                     + element("Voices", std::to_string(n) + " -1 -1 -1") + "</Bar>\n";
            barIDs.push_back(n);
        }
        masterBars_ +=
            element("MasterBar", masterBarContent(song_.headers[g], g == 0) + element("Bars", joined(barIDs)))
            + "\n";
    }

    std::string masterBarContent(const Header& header, bool isFirst) const
    {
        std::string content;
        if (isFirst) {
            content += element(
                "Key", element("AccidentalCount", std::to_string(std::clamp<std::int64_t>(song_.key, -7, 7)))
                           + element("Mode", "Major"));
        }
        content +=
            element("Time", std::to_string(header.numerator) + "/" + std::to_string(header.denominator));
        if (header.repeatStart || header.repeatPlays > 0) {
            content += std::string("<Repeat start=\"") + (header.repeatStart ? "true" : "false") + "\" end=\""
                       + (header.repeatPlays > 0 ? "true" : "false") + "\" count=\""
                       + std::to_string(header.repeatPlays >= 3 ? header.repeatPlays : 2) + "\"/>";
        }
        if (!header.endings.empty()) {
            content += element("AlternateEndings", joined(header.endings));
        }
        if (header.marker && !header.marker->empty()) {
            content += element("Section", element("Text", xmlEscaped(*header.marker)));
        }
        if (!header.targets.empty() || header.jump) {
            std::string directions;
            for (const std::string& target : header.targets) {
                directions += element("Target", target);
            }
            if (header.jump) {
                directions += element("Jump", *header.jump);
            }
            content += element("Directions", directions);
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
        std::string content = element("NoteValue", value);
        if (dotted) {
            content += "<AugmentationDot count=\"1\"/>";
        }
        if (den) {
            content +=
                "<PrimaryTuplet num=\"" + std::to_string(*num) + "\" den=\"" + std::to_string(*den) + "\"/>";
        }
        rhythms_ += "<Rhythm id=\"" + std::to_string(id) + "\">" + content + "</Rhythm>\n";
        return id;
    }

    void writeGrace(const Note& note, const Beat& beat, std::int64_t strings,
                    std::vector<std::int64_t>& beatIDs)
    {
        const GraceValues& grace = *note.grace;
        std::string properties =
            property("String", element("String", std::to_string(strings - note.string)))
            + property("Fret", element("Fret", std::to_string(std::max<std::int64_t>(0, grace.fret))));
        if (grace.transition == 1) {
            properties += property("Slide", element("Flags", "2"));
        } else if (grace.transition == 3) {
            properties += property("HopoOrigin", "<Enable/>");
        }
        if (grace.fret < 0) {
            properties += property("Muted", "<Enable/>");
        }
        const std::int64_t noteID = noteCounter_++;
        notes_ +=
            "<Note id=\"" + std::to_string(noteID) + "\">" + element("Properties", properties) + "</Note>\n";
        const std::int64_t rhythm = rhythmID(beat, true);
        const std::int64_t beatID = beatCounter_++;
        beats_ += "<Beat id=\"" + std::to_string(beatID) + "\">" + element("GraceNotes", "BeforeBeat")
                  + "<Rhythm ref=\"" + std::to_string(rhythm) + "\"/>"
                  + element("Notes", std::to_string(noteID)) + "</Beat>\n";
        beatIDs.push_back(beatID);
    }

    std::string noteContent(const Note& note, const Beat& beat, std::int64_t fret, std::int64_t strings,
                            bool isPercussion) const
    {
        std::string content;
        if (note.isTie) {
            content += "<Tie origin=\"false\" destination=\"true\"/>";
        }
        if (note.vibrato || beat.vibrato) {
            content += element("Vibrato", "Slight");
        }
        if (note.accent || note.heavyAccent || note.staccato) {
            content += element("Accent", std::to_string((note.accent ? 8 : 0) + (note.heavyAccent ? 4 : 0)
                                                        + (note.staccato ? 1 : 0)));
        }
        if (note.ghost) {
            content += element("AntiAccent", "Normal");
        }
        std::string properties =
            property("String", element("String", std::to_string(strings - note.string)))
            + property("Fret", element("Fret", std::to_string(std::max<std::int64_t>(0, fret))));
        if (isPercussion) {
            properties += property("Midi", element("Number", std::to_string(fret)));
        }
        for (const auto& [on, name] : {std::pair{note.isDead, "Muted"}, std::pair{note.palmMute, "PalmMuted"},
                                       std::pair{note.hammer, "HopoOrigin"}}) {
            if (on) {
                properties += property(name, "<Enable/>");
            }
        }
        if (note.slide) {
            properties += property("Slide", element("Flags", std::to_string(*note.slide)));
        }
        if (note.harmonic) {
            properties += property("HarmonicType", element("HType", *note.harmonic));
        }
        if (note.bend && (note.bend->origin > 0 || note.bend->middle > 0)) {
            properties +=
                property("Bended", "<Enable/>")
                + property("BendOriginValue", element("Float", std::to_string(note.bend->origin)))
                + property("BendMiddleValue", element("Float", std::to_string(note.bend->middle)))
                + property("BendDestinationValue", element("Float", std::to_string(note.bend->destination)));
        }
        return content + element("Properties", properties);
    }

    void writeBeat(const Beat& beat, std::size_t trackIndex, std::vector<std::int64_t>& beatIDs)
    {
        const Track& track = song_.tracks[trackIndex];
        TrackMemory& memory = memories_[trackIndex];
        const auto strings = static_cast<std::int64_t>(track.tuning.size());
        std::vector<Note> ordered = beat.isRest ? std::vector<Note>{} : beat.notes;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const Note& a, const Note& b) { return a.string > b.string; });
        if (!ordered.empty() && ordered.front().grace && strings >= 1) {
            writeGrace(ordered.front(), beat, strings, beatIDs);
        }
        std::vector<std::int64_t> noteIDs;
        for (const Note& note : ordered) {
            if (strings == 0 || note.string > strings) {
                continue;
            }
            std::int64_t fret = note.fret;
            if (note.isTie) {
                if (const auto found = memory.tieFrets.find(note.string); found != memory.tieFrets.end()) {
                    fret = found->second;
                }
            }
            memory.tieFrets[note.string] = fret;
            const std::int64_t id = noteCounter_++;
            notes_ += "<Note id=\"" + std::to_string(id) + "\">"
                      + noteContent(note, beat, fret, strings, track.isPercussion) + "</Note>\n";
            noteIDs.push_back(id);
        }
        std::string content = "<Rhythm ref=\"" + std::to_string(rhythmID(beat, false)) + "\"/>";
        if (!noteIDs.empty()) {
            content += element("Notes", joined(noteIDs));
        }
        if (!ordered.empty()) {
            const std::optional<std::int64_t> code =
                ordered.front().dynamic ? ordered.front().dynamic : memory.dynamic;
            if (code && *code >= 1 && *code <= 8) {
                content += element("Dynamic", dynamicNames[static_cast<std::size_t>(*code - 1)]);
                memory.dynamic = code;
            }
        }
        if (beat.slap == 2 || beat.slap == 3) {
            content += element("Properties", property(beat.slap == 2 ? "Slapped" : "Popped", "<Enable/>"));
        }
        const std::int64_t id = beatCounter_++;
        beats_ += "<Beat id=\"" + std::to_string(id) + "\">" + content + "</Beat>\n";
        beatIDs.push_back(id);
    }

    const Song& song_;
    std::vector<TrackMemory> memories_;
    std::string tracks_, masterBars_, bars_, voices_, beats_, notes_, rhythms_;
    std::map<std::tuple<std::string, bool, std::optional<std::int64_t>, std::optional<std::int64_t>>,
             std::int64_t>
        rhythmIDs_;
    std::int64_t noteCounter_ = 0;
    std::int64_t beatCounter_ = 0;
    std::int64_t barCounter_ = 0;
};

} // namespace

std::string writeGPIF(const Song& song)
{
    return GPIFWriter(song).write();
}

std::optional<std::vector<std::uint8_t>> convertToGPIF(ByteView bytes)
{
    auto song = parse(bytes);
    if (!song) {
        return std::nullopt;
    }
    const std::string text = writeGPIF(song.value());
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace qv::GuitarProLegacy
