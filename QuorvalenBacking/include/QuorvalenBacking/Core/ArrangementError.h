#pragma once

#include "QuorvalenBacking/Chart/Meter.h"

#include <cstdint>
#include <exception>

namespace qv {

/// Why a chart cannot be arranged: it gives no bar, a bar's meter has no drum groove, or it
/// plays longer than the player can hold.
class ArrangementError : public std::exception {
public:
    enum class Kind { empty, unsupportedMeter, tooLong };

    static ArrangementError empty() { return ArrangementError(Kind::empty, {}, 0); }
    static ArrangementError unsupportedMeter(const Meter& meter)
    {
        return {Kind::unsupportedMeter, meter, 0};
    }
    /// `cap` is the most bars an arrangement may play.
    static ArrangementError tooLong(std::int64_t cap) { return {Kind::tooLong, {}, cap}; }

    Kind kind() const { return kind_; }
    /// The meter that cannot be played (`unsupportedMeter` only).
    const Meter& meter() const { return meter_; }
    /// The bar cap that was exceeded (`tooLong` only).
    std::int64_t cap() const { return cap_; }

    const char* what() const noexcept override;

    /// Same kind, and for a meter error the same meter, for a length error the same cap.
    bool operator==(const ArrangementError& other) const
    {
        return kind_ == other.kind_ && meter_ == other.meter_ && cap_ == other.cap_;
    }

private:
    ArrangementError(Kind kind, const Meter& meter, std::int64_t cap) : kind_(kind), meter_(meter), cap_(cap)
    {
    }

    Kind kind_;
    Meter meter_;
    std::int64_t cap_;
};

} // namespace qv
