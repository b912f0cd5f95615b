#pragma once

#include <optional>

namespace qv {

// How far a reading is from its note, as the spoken announcements group it.
struct TuneStatus {
    enum class Kind { far, close, noSignal, tuned };

    Kind kind = Kind::noSignal;
    int cents = 0; // signed; meaningful for far and close

    // far: |cents| ≥ 21; close: 6…20; tuned: ≤ 5; noSignal without a note.
    static TuneStatus classify(std::optional<int> note, int cents);

    bool isSameKind(const TuneStatus& other) const { return kind == other.kind; }
    bool operator==(const TuneStatus& other) const
    {
        return kind == other.kind && ((kind != Kind::far && kind != Kind::close) || cents == other.cents);
    }
};

// The one in-tune bound of every tuner display and announcement, in cents either way.
constexpr int inTuneCents = 5;

} // namespace qv
