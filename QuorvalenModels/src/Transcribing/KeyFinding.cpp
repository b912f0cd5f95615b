/*
 * Chooses a key for transcribed notes by two measures: how well the sounding time per pitch class
 * correlates with major and minor profiles, and how many accidentals a signature would leave to
 * draw. `estimate` uses the profiles alone. `inferKey` picks the signature by counting accidentals
 * and then lets `prefersMinor` settle major or minor by the profiles. Rests and muted notes count
 * in neither measure.
 */
#include "QuorvalenModels/Transcribing/KeyFinding.h"

#include "QuorvalenModels/Score/PassageSpeller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv::KeyFinding {

namespace {

// Indexed by pitch class; positive values are sharps, negative ones flats. Pitch class 3 gives -3,
// and 6 is taken as six sharps, not six flats.
constexpr std::array<int, 12> signatureOfMajorTonic{0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};

bool isSounding(const TranscribedNote& note)
{
    return !note.isRest() && !note.isMuted();
}

int pitchClass(std::int64_t value)
{
    return static_cast<int>(((value % 12) + 12) % 12);
}

std::array<double, 12> histogram(const std::vector<TranscribedNote>& notes)
{
    std::array<double, 12> bins{};
    for (const TranscribedNote& note : notes) {
        if (isSounding(note)) {
            // The floor lets a note of no length still count a little, so a passage made of such
            // notes has a total above zero.
            bins[static_cast<std::size_t>(pitchClass(note.midiNote()))] += std::max(note.duration(), 0.001);
        }
    }
    return bins;
}

double total(const std::array<double, 12>& bins)
{
    double sum = 0;
    for (double bin : bins) {
        sum += bin;
    }
    return sum;
}

// Sounding notes that the key's spelling gives an accidental; dead notes are spelled, as
// their neighbours' spelling depends on them, but not counted. `spelled` is scratch room.
int accidentals(const PassageSpeller& speller, int fifths, bool isMinor, std::vector<SpelledPitch>& spelled)
{
    speller.spell(fifths, isMinor, spelled);
    int count = 0;
    for (std::size_t at = 0; at < spelled.size(); ++at) {
        if (isSounding(*speller.sounding()[at]) && spelled[at].accidentalToDraw) {
            ++count;
        }
    }
    return count;
}

int majorTonicOfSignature(int fifths)
{
    return pitchClass(7 * static_cast<std::int64_t>(fifths));
}

} // namespace

double profileCorrelation(const Profile& profile, int tonic, const std::array<double, 12>& h)
{
    std::array<double, 12> r{};
    for (int k = 0; k < 12; ++k) {
        // Turns the profile so that its first entry falls on the tonic: for tonic 9, bin 9 is
        // compared with entry 0.
        r[static_cast<std::size_t>(k)] = profile[static_cast<std::size_t>(pitchClass(k - tonic))];
    }
    const double mh = total(h) / 12;
    const double mr = total(r) / 12;
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    for (std::size_t k = 0; k < 12; ++k) {
        sxy += (h[k] - mh) * (r[k] - mr);
        sxx += (h[k] - mh) * (h[k] - mh);
        syy += (r[k] - mr) * (r[k] - mr);
    }
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
}

std::optional<Estimate> estimate(const std::vector<TranscribedNote>& notes)
{
    const auto h = histogram(notes);
    if (!(total(h) > 0)) {
        return std::nullopt;
    }
    // Below the lowest possible correlation of -1, so the first candidate is taken; ties then keep
    // the earlier tonic, and major before minor.
    double best = -2.0;
    int bestTonic = 0;
    bool bestMinor = false;
    for (int t = 0; t < 12; ++t) {
        for (const bool minor : {false, true}) {
            const double r = profileCorrelation(minor ? minorProfile : majorProfile, t, h);
            if (r > best) {
                best = r;
                bestTonic = t;
                bestMinor = minor;
            }
        }
    }
    // A minor key shares the signature of the major key three semitones up: tonic 9 gives (9 + 3)
    // % 12 = 0, so no sharps or flats.
    const int majorTonic = bestMinor ? (bestTonic + 3) % 12 : bestTonic;
    Estimate result;
    result.key = KeySignature(signatureOfMajorTonic[static_cast<std::size_t>(majorTonic)], bestMinor);
    result.score = best;
    result.plainScore =
        std::max(profileCorrelation(majorProfile, 0, h), profileCorrelation(minorProfile, 9, h));
    return result;
}

int accidentalCount(const std::vector<TranscribedNote>& notes, int fifths, bool isMinor)
{
    std::vector<SpelledPitch> spelled;
    return accidentals(PassageSpeller(notes), fifths, isMinor, spelled);
}

bool prefersMinor(const std::vector<TranscribedNote>& notes, int fifths, bool fallback)
{
    const auto h = histogram(notes);
    if (!(total(h) > 0)) {
        return fallback;
    }
    const int p = majorTonicOfSignature(fifths);
    return profileCorrelation(minorProfile, (p + 9) % 12, h) > profileCorrelation(majorProfile, p, h);
}

KeySignature inferKey(const KeySignature& declared, const std::vector<TranscribedNote>& notes)
{
    if (declared.fifths() != 0) {
        return declared;
    }
    const PassageSpeller speller(notes);
    std::vector<SpelledPitch> spelled;
    const int base = accidentals(speller, 0, declared.isMinor(), spelled);
    int best = base;
    int bestFifths = 0;
    for (int n = -7; n <= 7; ++n) {
        if (n == 0) {
            continue;
        }
        const int c = accidentals(speller, n, false, spelled);
        // A signature that merely ties with the base never wins, as no n is nearer to zero than 0
        // itself. Among equal lower counts the smaller signature wins, and of -n and n the flat
        // one, which comes first.
        if (c < best || (c == best && std::abs(n) < std::abs(bestFifths))) {
            best = c;
            bestFifths = n;
        }
    }
    // Both a gain of two and a cut by a quarter are required. Going from 8 accidentals to 6 is
    // enough; 9 to 7 is not, as 7 exceeds 6.75, nor is 2 to 1.
    const bool clear = base - best >= 2 && best <= 0.75 * base;
    const int chosen = clear ? bestFifths : 0;
    return KeySignature(chosen, prefersMinor(notes, chosen, declared.isMinor()));
}

} // namespace qv::KeyFinding
