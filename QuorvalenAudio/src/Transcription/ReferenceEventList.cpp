/*
 * Collects notes from an XML list of events that hold their values as named child elements.
 * parseXML drives the reader through start, characters and end: the text since the latest opening
 * tag becomes a field when a child closes, and closing the event turns the gathered fields into a
 * note. An event without a readable onset and pitch is dropped, while the others are kept.
 */
#include "ReferenceParsing.h"

#include "QuorvalenModels/Text/TextTrimming.h"

#include <map>

namespace qv::ReferenceScore {

namespace {

// One `event` element per note, its children read by name.
class EventXMLReader final : public detail::XMLEvents {
public:
    std::vector<Note> notes;

    void start(std::string_view name, const pugi::xml_node&) override
    {
        text_.clear();
        if (name == "event") {
            inEvent_ = true;
            // Cleared so that a value missing from this event is not taken from the one before.
            fields_.clear();
        }
    }

    void characters(std::string_view text) override { text_ += text; }

    void end(std::string_view name) override
    {
        if (!inEvent_) {
            return;
        }
        if (name != "event") {
            // A name that occurs twice in an event keeps its last value.
            fields_.insert_or_assign(std::string(name), trimmedWhitespace(text_));
            return;
        }
        inEvent_ = false;
        if (auto note = eventNote()) {
            notes.push_back(std::move(*note));
        }
    }

private:
    // The pointer leads into fields_ and holds until the next event clears them; null means the
    // element was absent.
    const std::string* field(const char* name) const
    {
        const auto found = fields_.find(name);
        return found == fields_.end() ? nullptr : &found->second;
    }

    std::optional<Note> eventNote() const
    {
        const std::string* onsetText = field("onsetSec");
        const std::string* pitchText = field("pitch");
        const auto onset = onsetText ? parseDecimalNumber(*onsetText) : std::nullopt;
        const auto pitch = pitchText ? detail::integerOrRounded(*pitchText) : std::nullopt;
        if (!onset || !pitch) {
            return std::nullopt;
        }
        Note note;
        note.onset = *onset;
        note.pitch = *pitch;
        if (const std::string* fretText = field("fretNumber")) {
            note.fret = detail::boundedInteger(*fretText);
        }
        if (const std::string* style = field("excitationStyle"); style && !style->empty()) {
            note.style = *style;
        }
        const std::string* expression = field("expressionStyle");
        note.isDead = expression && detail::upperCased(*expression) == "DN";
        // Without a fret the open string cannot be derived and stays unset.
        if (note.fret) {
            note.openString = note.pitch - *note.fret;
        }
        return note;
    }

    std::string text_;
    // std::less<> lets field look up a C string without building a std::string for it.
    std::map<std::string, std::string, std::less<>> fields_;
    bool inEvent_ = false;
};

} // namespace

std::optional<Reference> readEventXML(std::span<const std::uint8_t> data, std::string name)
{
    EventXMLReader reader;
    if (!detail::parseXML(data, reader)) {
        return std::nullopt;
    }
    return detail::timedReference(std::move(reader.notes), std::move(name));
}

} // namespace qv::ReferenceScore
