/*
 * RetriggerFilter::filter should drop a note that repeats the pitch before it when the following
 * note comes almost at once. The takes are plain lists of pitch and onset, and a table gives the
 * number of notes dropped and which one it is.
 */
#include "QuorvalenAudio/Transcription/RetriggerFilter.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Each note gets its own random id, which is how two notes of the same pitch are told apart later.
std::vector<TranscribedNote> line(const std::vector<std::pair<std::int64_t, double>>& notes)
{
    std::vector<TranscribedNote> result;
    for (const auto& [midi, onset] : notes) {
        TranscribedNote::Fields fields;
        fields.id = Uuid::random();
        fields.midiNote = midi;
        fields.onset = onset;
        fields.duration = 0.3;
        result.emplace_back(fields);
    }
    return result;
}

TEST(RetriggerFilterTest, DropsARepeatThatTheNextNoteFollowsAtOnce)
{
    // Six notes of different pitch, 0.5 s apart, bring a head of three up to nine and contain no
    // repeat themselves.
    const std::vector<std::pair<std::int64_t, double>> tail{{33, 1.0}, {35, 1.5}, {36, 2.0},
                                                            {38, 2.5}, {40, 3.0}, {41, 3.5}};
    const auto with = [&](std::vector<std::pair<std::int64_t, double>> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return line(head);
    };
    struct Case {
        const char* what;
        std::vector<TranscribedNote> notes;
        std::int64_t removed;
        std::size_t index; // of the dropped note
    };
    // A second 41 comes 0.05 s after the tail's last note. No note follows it, so it must stay.
    auto last = with({{28, 0.0}, {29, 0.4}, {31, 0.6}});
    const auto lastRepeated = line({{41, 3.55}});
    last.push_back(lastRepeated[0]);
    // The repeated E1 at 0.4 s goes when G1 follows after 0.1 s and stays when it follows after
    // 0.3 s. In the seven-note line the wait is just 0.05 s, yet nothing is dropped from so short
    // a take. The last case has nine equal notes with no time between them.
    const Case cases[] = {
        {"E1 again just before G1", with({{28, 0.0}, {28, 0.4}, {31, 0.5}}), 1, 1},
        {"E1 again well before G1", with({{28, 0.0}, {28, 0.4}, {31, 0.7}}), 0, 0},
        {"another pitch", with({{28, 0.0}, {29, 0.4}, {31, 0.5}}), 0, 0},
        {"the last note", last, 0, 0},
        {"seven notes", line({{28, 0.0}, {28, 0.4}, {31, 0.45}, {33, 1.0}, {35, 1.5}, {36, 2.0}, {38, 2.5}}),
         0, 0},
        {"all at once", line(std::vector<std::pair<std::int64_t, double>>(9, {28, 1.0})), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = RetriggerFilter::filter(c.notes);
        EXPECT_EQ(result.removed, c.removed);
        ASSERT_EQ(result.notes.size(), c.notes.size() - static_cast<std::size_t>(c.removed));
        if (c.removed == 1) {
            // The id shows that the repeat was dropped and not the first E1, which has the same
            // pitch.
            EXPECT_TRUE(std::none_of(result.notes.begin(), result.notes.end(),
                                     [&](const auto& note) { return note.id() == c.notes[c.index].id(); }));
        }
    }
}

} // namespace
} // namespace qv
