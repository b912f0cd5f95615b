#pragma once

#include "QuorvalenModels/Notation/TimeSignature.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>

namespace qv {

/// One speed for the whole score, in quarter notes per minute whatever the metre, and the
/// signature of the first measure. The bpm is always finite and within 20…400.
class Tempo {
public:
    static constexpr double minimumBPM = 20;
    static constexpr double maximumBPM = 400;

    /// Clamps bpm to 20…400; a value that is not a number becomes 20.
    Tempo(double bpm = 120, TimeSignature signature = {});
    /// `beats` quarters per measure (clamped to 1…32), no grouping.
    Tempo(double bpm, std::int64_t beats);

    double bpm() const { return bpm_; }
    const TimeSignature& signature() const { return signature_; }
    void setSignature(TimeSignature signature) { signature_ = std::move(signature); }

    int beatsPerMeasure() const { return signature_.beats(); }
    /// Keeps the unit and drops any grouping.
    void setBeatsPerMeasure(std::int64_t beats);

    double secondsPerQuarter() const { return 60.0 / bpm_; }
    double secondsPerBeat() const { return 60.0 / bpm_ * lengthInQuarters(signature_.unit()); }
    double secondsPerMeasure() const { return measureSeconds(signature_); }
    /// The length of one measure of `signature` at this tempo.
    double measureSeconds(const TimeSignature& signature) const;

    struct Pulse {
        double seconds;
        double quarters;
    };
    /// The felt beat: the first beat group.
    Pulse pulse() const;

    friend bool operator==(const Tempo&, const Tempo&) = default;

private:
    double bpm_;
    TimeSignature signature_;
};

/// A new signature from `measure` (at least 2) on.
struct SignatureChange {
    std::int64_t measure = 2;
    TimeSignature signature;

    SignatureChange() = default;
    /// Raises the measure to 2 when smaller.
    SignatureChange(std::int64_t measure, TimeSignature signature);

    friend bool operator==(const SignatureChange&, const SignatureChange&) = default;
};

/// Beat counts from documents are clamped into 1…32 before the signature is made.
int clampedBeats(std::int64_t beats);

nlohmann::json toJson(const Tempo& tempo);
/// "bpm" is required; the signature keys are optional. Throws JsonReadError.
Tempo tempoFromJson(const nlohmann::json& value);
nlohmann::json toJson(const SignatureChange& change);
/// "measure", "beats" and "unitValue" are required. Throws JsonReadError.
SignatureChange signatureChangeFromJson(const nlohmann::json& value);

} // namespace qv

template <> struct std::hash<qv::Tempo> {
    std::size_t operator()(const qv::Tempo& tempo) const noexcept;
};
