#pragma once

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Score/Lyrics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class Score;

// The place of one inline lyric field: a measure and a row (0 or 1). [main thread]
struct LyricSlot {
    std::int64_t measure = 1;
    std::int64_t row = 0;
    friend bool operator==(const LyricSlot&, const LyricSlot&) = default;
};

namespace LyricSlots {

// Row 0, then row 1 of the same measure, then row 0 of the next; none after the last.
std::optional<LyricSlot> next(LyricSlot slot, std::int64_t lastMeasure);
// The text of the slot's line among its measure's lines; "" when it has none.
std::string stored(const Lyrics& lyrics, LyricSlot slot);
// The lines of the line's measures beyond the two each measure's fields edit.
std::vector<LyricLine> overflowLines(const ScoreSystem& system, const Score& score, double measureDuration);
// The text a field commits, cleaned as the lyrics clean it.
std::string committedText(const std::string& text);

} // namespace LyricSlots

// What one inline lyric field shows and when it writes. The text follows the stored text
// while the user is not typing in it; a commit writes only what the user typed since the
// last write, so the second commit of one Return (the focus leaving after the write) never
// writes the emptied text over the line that moved up into the slot. [main thread]
class LyricFieldState {
public:
    explicit LyricFieldState(LyricSlot slot, std::string stored = {});

    LyricSlot slot() const { return slot_; }
    const std::string& text() const { return text_; }
    const std::string& stored() const { return stored_; }
    bool focused() const { return focused_; }

    void setFocused(bool focused) { focused_ = focused; }
    void edit(std::string text);
    // The score changed under the field.
    void setStored(std::string stored);
    // The text to write, or none when nothing is to be written.
    std::optional<std::string> commit();

private:
    LyricSlot slot_;
    std::string stored_;
    std::string text_;
    bool focused_ = false;
    bool typed_ = false;
};

} // namespace qv
