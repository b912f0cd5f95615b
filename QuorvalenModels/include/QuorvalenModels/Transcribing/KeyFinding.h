#pragma once

#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <array>
#include <optional>
#include <vector>

/// A key signature for a list of notes. Only sounding notes count (neither rests nor dead
/// notes); tuning and positions play no part. [any thread]
namespace qv::KeyFinding {

using Profile = std::array<double, 12>;

/// Krumhansl–Kessler probe-tone profiles, tonic first.
inline constexpr Profile majorProfile{6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
inline constexpr Profile minorProfile{6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};

struct Estimate {
    KeySignature key;
    /// Correlation of the best key, in −1…1.
    double score = 0;
    /// The better correlation of C major and A minor, for comparison with `score`.
    double plainScore = 0;
};

/// The best of the 24 major and minor keys by profile correlation; none without sounding notes.
std::optional<Estimate> estimate(const std::vector<TranscribedNote>& notes);

/// A declared key with sharps or flats is kept; one without is replaced by the signature
/// whose spelling needs clearly fewer accidentals, and the mode follows the profiles.
KeySignature inferKey(const KeySignature& declared, const std::vector<TranscribedNote>& notes);

/// Pearson's r of the profile turned to `tonic` against the histogram; 0 when either is flat.
double profileCorrelation(const Profile& profile, int tonic, const std::array<double, 12>& histogram);
/// Sounding notes whose spelling in the key differs from what the signature gives their letter.
int accidentalCount(const std::vector<TranscribedNote>& notes, int fifths, bool isMinor);
bool prefersMinor(const std::vector<TranscribedNote>& notes, int fifths, bool fallback);

} // namespace qv::KeyFinding
