#pragma once

#include "QuorvalenModels/Notation/TabPosition.h"
#include "QuorvalenModels/Notation/Tuplet.h"
#include "QuorvalenModels/Score/Articulation.h"
#include "QuorvalenModels/Score/Bend.h"
#include "QuorvalenModels/Score/Dynamic.h"
#include "QuorvalenModels/Score/GraceNote.h"
#include "QuorvalenModels/Score/NoteLink.h"
#include "QuorvalenModels/Score/PlayingTechniques.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qv {

/// One note or rest of a score's bass line. A rest never carries an articulation, a link,
/// techniques, a dynamic, a bend or a grace note: every way of making a note clears them.
class TranscribedNote {
public:
    struct Fields {
        Uuid id;
        std::int64_t midiNote = 60;
        std::int64_t cents = 0;
        double onset = 0;
        double duration = 0;
        float velocity = 0;
        float confidence = 1;
        bool isMuted = false;
        std::optional<TabPosition> position{};
        std::optional<Tuplet> tuplet{};
        bool isRest = false;
        Articulation articulation;
        NoteLink link = NoteLink::none;
        PlayingTechniques techniques;
        std::optional<Dynamic> dynamic{};
        std::optional<Bend> bend{};
        std::optional<GraceNote> grace{};
    };

    /// Fields to replace in `updating`; an outer none keeps the current value, and for the
    /// optional fields an inner none clears it.
    struct Update {
        std::optional<std::int64_t> midiNote{};
        std::optional<double> onset{};
        std::optional<double> duration{};
        std::optional<bool> isMuted{};
        std::optional<std::optional<TabPosition>> position{};
        std::optional<std::optional<Tuplet>> tuplet{};
        std::optional<bool> isRest{};
        std::optional<Articulation> articulation{};
        std::optional<NoteLink> link{};
        std::optional<PlayingTechniques> techniques{};
        std::optional<std::optional<Dynamic>> dynamic{};
        std::optional<std::optional<Bend>> bend{};
        std::optional<std::optional<GraceNote>> grace{};
    };

    static constexpr std::int64_t restPitch = 60;

    explicit TranscribedNote(Fields fields);
    /// A rest with a new identifier.
    static TranscribedNote rest(double onset, double duration, std::optional<Tuplet> tuplet = std::nullopt);

    const Fields& fields() const { return f_; }
    const Uuid& id() const { return f_.id; }
    std::int64_t midiNote() const { return f_.midiNote; }
    std::int64_t cents() const { return f_.cents; }
    double onset() const { return f_.onset; }
    double duration() const { return f_.duration; }
    float velocity() const { return f_.velocity; }
    float confidence() const { return f_.confidence; }
    bool isMuted() const { return f_.isMuted; }
    const std::optional<TabPosition>& position() const { return f_.position; }
    const std::optional<Tuplet>& tuplet() const { return f_.tuplet; }
    bool isRest() const { return f_.isRest; }
    const Articulation& articulation() const { return f_.articulation; }
    NoteLink link() const { return f_.link; }
    PlayingTechniques techniques() const { return f_.techniques; }
    const std::optional<Dynamic>& dynamic() const { return f_.dynamic; }
    const std::optional<Bend>& bend() const { return f_.bend; }
    const std::optional<GraceNote>& grace() const { return f_.grace; }

    TranscribedNote withDuration(double duration) const;
    TranscribedNote withMuted(bool isMuted) const;
    TranscribedNote withPosition(std::optional<TabPosition> position) const;
    TranscribedNote withTuplet(std::optional<Tuplet> tuplet) const;
    TranscribedNote withArticulation(Articulation articulation) const;
    TranscribedNote withLink(NoteLink link) const;
    TranscribedNote withTechniques(PlayingTechniques techniques) const;
    TranscribedNote withDynamic(std::optional<Dynamic> dynamic) const;
    TranscribedNote withBend(std::optional<Bend> bend) const;
    TranscribedNote withGrace(std::optional<GraceNote> grace) const;
    TranscribedNote updating(const Update& update) const;

    double endTime() const { return f_.onset + f_.duration; }
    int pitchClass() const;
    std::int64_t octave() const;
    /// Sharp names: "C", "C#" … "B".
    std::string pitchClassName() const;
    /// "C4" for 60, "A#4" for 70, "B-1" for −1.
    std::string noteName() const;
    double frequency() const;
    double tunedFrequency() const;
    /// The nearest MIDI note and the offset in cents; none unless the frequency is
    /// positive and finite.
    static std::optional<std::pair<std::int64_t, std::int64_t>> pitchFromFrequency(double frequency);
    bool matches(const TranscribedNote& other, std::int64_t semitoneTolerance, double timeTolerance) const;

private:
    Fields f_;
};

class DocumentJsonWriter;

/// Writes the defaults-omitted form: a plain note writes exactly eight keys.
void write(DocumentJsonWriter& writer, const TranscribedNote& note);
nlohmann::json toJson(const TranscribedNote& note);

/// Reads a note object member by member, as a parser meets them: a repeated key keeps its
/// last value and null counts as missing. [any thread]
class TranscribedNoteReader {
public:
    TranscribedNoteReader();
    ~TranscribedNoteReader();
    TranscribedNoteReader(const TranscribedNoteReader&) = delete;
    TranscribedNoteReader& operator=(const TranscribedNoteReader&) = delete;

    /// Members with unknown keys are ignored.
    void member(std::string_view key, nlohmann::json&& value);
    /// The note of the members given since the last call. Throws JsonReadError; the rest
    /// rule is applied to what the file holds.
    TranscribedNote finish();

private:
    struct Members;
    std::unique_ptr<Members> members_;
};

/// Throws JsonReadError; the rest rule is applied to what the file holds.
TranscribedNote transcribedNoteFromJson(const nlohmann::json& value);

} // namespace qv
