/*
 * Decides for each attack whether it is a note the list lacks, and adds one, moves an existing
 * note to it or turns it down. find sorts the notes and feeds the attacks one by one to a Finder.
 * examine seeks a pitch with heldReading, then confirmedReading; with one found it tries advance,
 * tests for decay and reach, tries retime, and only then adds. Moves change notes_ at once and
 * additions gather in added_, so an attack is judged against the results of those before it and
 * their order matters. finish joins the two lists.
 */
#include "QuorvalenAudio/Transcription/NetNoteFinder.h"

#include "Transcription/DecisionText.h"
#include "Transcription/NoteListRules.h"
#include "Transcription/ProfileView.h"

#include <algorithm>
#include <cmath>

namespace qv::NetNoteFinder {

namespace {

using TakeTracker::Frame;

constexpr std::size_t fewestProfileFrames = 11;
constexpr double leadSeconds = 0.08;     // how long after the attack a held pitch may begin
constexpr double heldSpread = 0.5;       // semitones a held pitch may wander
constexpr double detectorReach = 0.03;   // a detector onset this close confirms an attack
constexpr float readingClarity = 0.6f;   // frames at least this clear count as readings
constexpr double nearInteger = 0.35;     // a confirmed pitch lies this close to a note
constexpr double driftLimit = 0.4;       // semitones a confirmed pitch may glide
constexpr double advanceReach = 0.25;    // a note this soon after the attack may move to it
constexpr double jumpDb = 5;             // a level jump this large is an attack of its own
constexpr double decayDb = 3;            // a level falling this much is a decay, not an attack
constexpr std::int64_t handReach = 12;   // semitones above the neighbours out of the hand's reach
constexpr double retimeReach = 0.15;     // a note this soon before a same-pitch attack may be re-timed
constexpr double retimeRiseDb = 4;       // … when its own start shows less of a rise than this
constexpr double lastNoteSeconds = 0.25; // an added note after the last one lasts this long
constexpr float addedConfidence = 0.8f;

struct Reading {
    double pitch = 0;
    std::size_t start = 0; // the frame the reading begins at
};

using NoteListRules::upperMedian;

// Good for one run: examine for each attack, then finish, which moves the notes and the result
// out. The profile, detector onsets and configuration are borrowed and have to outlive it.
class Finder {
public:
    // Turns seconds into frame counts: with a 10 ms hop the lead is 8 frames. held_ is at least 2,
    // so the held_ / 2 readings that confirmedReading asks for are never 0 and its median has a
    // value.
    Finder(std::vector<TranscribedNote> notes, std::span<const Frame> profile, std::int64_t lowest,
           std::int64_t highest, std::span<const double> detectorOnsets, const Configuration& c)
        : notes_(std::move(notes)), frames_(profile), view_(profile), lowest_(lowest), highest_(highest),
          detectorOnsets_(detectorOnsets), c_(c), hop_(view_.hop()),
          lead_(static_cast<std::size_t>(std::round(leadSeconds / hop_))),
          held_(std::max<std::size_t>(2, static_cast<std::size_t>(std::round(c.held / hop_))))
    {
        std::vector<float> velocities;
        for (const TranscribedNote& note : notes_)
            velocities.push_back(note.velocity());
        medianVelocity_ = upperMedian(std::move(velocities));
    }

    void examine(const Attack& attack);
    Result finish();

private:
    std::size_t frameIndex(double time) const;
    double levelRise(std::size_t k) const;
    std::optional<Reading> heldReading(std::size_t g) const;
    std::optional<Reading> confirmedReading(std::size_t g, const Attack& attack) const;
    bool advance(const Attack& attack, std::int64_t midi, std::size_t start);
    bool isInHand(const Attack& attack, std::int64_t midi, std::size_t g, const TranscribedNote* previous,
                  const TranscribedNote* next);
    bool retime(const Attack& attack, std::int64_t midi, std::size_t g, const TranscribedNote& previous);
    void reject(const Attack& attack, std::int64_t midi, bool samePitch, std::string verdict);
    void log(const Attack& attack, std::int64_t midi, bool samePitch, std::string verdict);

    std::vector<TranscribedNote> notes_;
    std::vector<TranscribedNote> added_;
    std::span<const Frame> frames_;
    ProfileView view_;
    std::int64_t lowest_;
    std::int64_t highest_;
    std::span<const double> detectorOnsets_;
    const Configuration& c_;
    // Initialised from view_ and used in turn for lead_ and held_, so these members have to stay
    // declared in this order.
    double hop_;
    std::size_t lead_;
    std::size_t held_;
    float medianVelocity_ = 0;
    Result result_;
};

std::size_t Finder::frameIndex(double time) const
{
    return view_.frameOf(time);
}

// Highest level of frame k and the three after it, less the lowest of the six before, both cut at
// the profile's ends. A low of -40 dB followed by a peak of -28 dB is a rise of 12.
double Finder::levelRise(std::size_t k) const
{
    double highest = frames_[k].level;
    for (std::size_t i = k; i <= std::min(k + 3, frames_.size() - 1); ++i)
        highest = std::max(highest, frames_[i].level);
    double lowest = frames_[k >= 6 ? k - 6 : 0].level;
    for (std::size_t i = k >= 6 ? k - 6 : 0; i < std::max<std::size_t>(1, k); ++i)
        lowest = std::min(lowest, frames_[i].level);
    return highest - lowest;
}

// Wants the first clear frame within lead_ of g, then held_ clear, pitched frames running on from
// it. One failure ends the search; no later start is tried. examine has checked that g + lead_ +
// held_ lies inside the profile, which keeps the indices here valid.
std::optional<Reading> Finder::heldReading(std::size_t g) const
{
    std::size_t start = g;
    while (start <= g + lead_ && frames_[start].clarity < c_.clarity)
        ++start;
    if (start > g + lead_)
        return std::nullopt;
    std::vector<double> readings;
    for (std::size_t k = start; k < start + held_; ++k) {
        if (frames_[k].clarity < c_.clarity || !frames_[k].midi)
            return std::nullopt;
        readings.push_back(*frames_[k].midi);
    }
    std::sort(readings.begin(), readings.end());
    if (readings.back() - readings.front() > heldSpread)
        return std::nullopt;
    return Reading{readings[held_ / 2], start};
}

std::optional<Reading> Finder::confirmedReading(std::size_t g, const Attack& attack) const
{
    // The laxer way in: when a strong attack was also heard by the detector, some frames may be
    // unclear or without a pitch.
    const bool detected = std::any_of(detectorOnsets_.begin(), detectorOnsets_.end(), [&](double onset) {
        return std::abs(onset - attack.time) < detectorReach;
    });
    if (attack.strength < c_.confirmedStrength || !detected)
        return std::nullopt;
    const std::size_t start = std::min(g + 2, frames_.size() - held_);
    const auto isReading = [](const Frame& frame) { return frame.clarity >= readingClarity && frame.midi; };
    std::vector<float> clarities;
    std::vector<double> readings;
    for (std::size_t k = start; k < start + held_; ++k) {
        clarities.push_back(frames_[k].clarity);
        if (isReading(frames_[k]))
            readings.push_back(*frames_[k].midi);
    }
    if (upperMedian(clarities) < c_.confirmedClarity || readings.size() < held_ / 2)
        return std::nullopt;
    const double pitch = upperMedian(readings);
    const auto within = std::count_if(readings.begin(), readings.end(), [&](double reading) {
        return std::abs(reading - pitch) <= heldSpread;
    });
    std::vector<double> glide;
    // Looks up to six frames past the stretch to tell a held note from a slide: the median of the
    // last three readings less that of the first three. From 40.1 to 40.6 is a drift of 0.5 and
    // fails.
    for (std::size_t k = start; k < std::min(start + held_ + 6, frames_.size()); ++k) {
        if (isReading(frames_[k]))
            glide.push_back(*frames_[k].midi);
    }
    double drift = 0;
    if (!glide.empty()) {
        const std::size_t three = std::min<std::size_t>(3, glide.size());
        drift = upperMedian(std::vector(glide.end() - static_cast<std::ptrdiff_t>(three), glide.end()))
                - upperMedian(std::vector(glide.begin(), glide.begin() + static_cast<std::ptrdiff_t>(three)));
    }
    // At least three quarters of the readings have to agree: 3 of 4 will do, but 5 need 4. A pitch
    // of 40.3 is near enough to its note, 40.4 isn't.
    const bool holds = 4 * within >= 3 * static_cast<std::ptrdiff_t>(readings.size())
                       && std::abs(pitch - std::round(pitch)) <= nearInteger && std::abs(drift) < driftLimit;
    return holds ? std::optional(Reading{pitch, start}) : std::nullopt;
}

// The next note, at this pitch and soon after the attack with a clear, steady stretch from
// the reading to it, really began at the attack: it keeps its end.
bool Finder::advance(const Attack& attack, std::int64_t midi, std::size_t start)
{
    const auto next = std::find_if(notes_.begin(), notes_.end(),
                                   [&](const TranscribedNote& note) { return note.onset() > attack.time; });
    if (next == notes_.end() || next->isMuted() || next->midiNote() != midi
        || !(next->onset() - attack.time < advanceReach))
        return false;
    const std::size_t until = frameIndex(next->onset());
    if (until < start)
        return false;
    for (std::size_t k = start; k <= until; ++k) {
        // Clarity may sag 0.1 below the usual floor, but a jump of 5 dB between frames means the
        // next note has its own attack and stays put.
        if (frames_[k].clarity < c_.clarity - 0.1f
            || (k > start && frames_[k].level >= frames_[k - 1].level + jumpDb))
            return false;
    }
    // The old onset is recorded before it is overwritten. With an attack at 1.00, a note at 1.20
    // lasting 0.30 becomes one at 1.00 lasting 0.50, still ending at 1.50.
    result_.advanced.push_back({next->onset(), attack.time});
    *next = NoteListRules::retimed(*next, attack.time, next->duration() + (next->onset() - attack.time));
    log(attack, midi, false, "avancée");
    return true;
}

// An attack an octave or more above its pitched neighbours is out of the hand's reach unless
// its level rises enough to prove it.
bool Finder::isInHand(const Attack& attack, std::int64_t midi, std::size_t g, const TranscribedNote* previous,
                      const TranscribedNote* next)
{
    std::optional<std::int64_t> highest;
    for (const TranscribedNote* neighbour : {previous, next}) {
        if (neighbour && !neighbour->isMuted())
            highest = std::max(highest.value_or(neighbour->midiNote()), neighbour->midiNote());
    }
    // Over a highest neighbour of 40, pitch 51 passes and 52 has to prove itself by its rise.
    // Without a pitched neighbour there is no limit.
    if (!highest || midi < *highest + handReach)
        return true;
    const double rise = levelRise(g);
    if (rise >= c_.outOfHandRise) {
        log(attack, midi, false, "hors de la main mais montée " + fixedText(rise, 1) + " dB : gardée");
        return true;
    }
    reject(attack, midi, false, "écartée : hors de la main (montée " + fixedText(rise, 1) + " dB)");
    return false;
}

// A detected note of this pitch that began just before the attack without an attack of its own
// and without a clear pitch really began at the attack.
bool Finder::retime(const Attack& attack, std::int64_t midi, std::size_t g, const TranscribedNote& previous)
{
    const std::size_t from = frameIndex(previous.onset());
    // `previous` may point into added_, whose notes aren't searched here: only notes of the
    // incoming list are re-timed.
    const auto current = std::find_if(notes_.begin(), notes_.end(), [&](const TranscribedNote& note) {
        return note.id() == previous.id();
    });
    if (!(attack.time - previous.onset() < retimeReach) || !(levelRise(from) < retimeRiseDb)
        || current == notes_.end())
        return false;
    std::vector<float> clarities;
    for (std::size_t k = from; k < std::max(from + 1, g); ++k)
        clarities.push_back(frames_[k].clarity);
    if (!(upperMedian(clarities) < c_.clarity))
        return false;
    // `previous` is this same note, so its onset is saved before the change. A note at 2.00
    // lasting 0.40 with an attack at 2.10 becomes one at 2.10 lasting 0.30: the end stays, but at
    // least one hop is left.
    const double old = current->onset();
    result_.advanced.push_back({old, attack.time});
    *current = NoteListRules::retimed(*current, attack.time,
                                      std::max(hop_, current->duration() - (attack.time - old)));
    log(attack, midi, true, "recalée (était " + fixedText(old, 2) + " s)");
    return true;
}

// Attacks turned down before a pitch in range is found only raise the count, so `rejected` can
// exceed the refusals in the log.
void Finder::reject(const Attack& attack, std::int64_t midi, bool samePitch, std::string verdict)
{
    ++result_.rejected;
    log(attack, midi, samePitch, std::move(verdict));
}

void Finder::log(const Attack& attack, std::int64_t midi, bool samePitch, std::string verdict)
{
    result_.decisions.push_back({attack.time, midi, attack.strength, samePitch, std::move(verdict)});
}

void Finder::examine(const Attack& attack)
{
    const double t = attack.time;
    const auto isNear = [&](const TranscribedNote& note) { return std::abs(note.onset() - t) < c_.spacing; };
    // An attack beside a listed or added note is taken as that note's own: it is passed over
    // without being counted or logged.
    if (std::any_of(notes_.begin(), notes_.end(), isNear)
        || std::any_of(added_.begin(), added_.end(), isNear))
        return;
    const std::size_t g = frameIndex(t);
    if (g + lead_ + held_ >= frames_.size()) {
        ++result_.rejected;
        return;
    }
    auto reading = heldReading(g);
    if (!reading)
        reading = confirmedReading(g, attack);
    const double nearest = reading ? std::round(reading->pitch) : 0;
    if (!reading || nearest < static_cast<double>(lowest_) || nearest > static_cast<double>(highest_)) {
        ++result_.rejected;
        return;
    }
    const auto midi = static_cast<std::int64_t>(nearest);
    // Tried ahead of the decay and reach tests, which guard against false additions; a move adds
    // no note.
    if (advance(attack, midi, reading->start))
        return;
    // Two frames after the attack against three before: from -20 dB down to -24 dB is a fall of 4,
    // so the sound is dying away, not struck.
    if (frames_[std::min(g + 2, frames_.size() - 1)].level < frames_[g >= 3 ? g - 3 : 0].level - decayDb) {
        reject(attack, midi, false, "écartée : en décroissance");
        return;
    }
    const TranscribedNote* previous = nullptr;
    for (const auto* list : {&notes_, &added_}) {
        for (const TranscribedNote& note : *list) {
            if (note.onset() < t && (!previous || note.onset() > previous->onset()))
                previous = &note;
        }
    }
    const auto after =
        std::find_if(notes_.begin(), notes_.end(), [&](const auto& note) { return note.onset() > t; });
    const TranscribedNote* next = after != notes_.end() ? &*after : nullptr;
    if (!isInHand(attack, midi, g, previous, next))
        return;
    const bool samePitch = previous && !previous->isMuted() && previous->midiNote() == midi;
    if (samePitch) {
        if (retime(attack, midi, g, *previous))
            return;
        // A repeat of the preceding pitch may be the same note ringing on, so it needs more
        // strength than a new one.
        if (attack.strength < c_.samePitchStrength) {
            reject(attack, midi, true, "écartée");
            return;
        }
    }
    // The new note runs to the next one in notes_, or for 0.25 s when none follows, and never less
    // than one hop.
    const double end = next ? next->onset() : t + lastNoteSeconds;
    auto fields = NoteListRules::freshNote(t, std::max(hop_, end - t));
    fields.midiNote = midi;
    // A pitch of 43.27 gives note 43 and 27 cents.
    fields.cents = static_cast<std::int64_t>(std::round((reading->pitch - nearest) * 100));
    fields.velocity = medianVelocity_;
    fields.confidence = addedConfidence;
    added_.emplace_back(std::move(fields));
    result_.added.push_back({t, midi});
    log(attack, midi, samePitch, "ajoutée");
}

Result Finder::finish()
{
    const bool changed = !added_.empty() || !result_.advanced.empty();
    result_.notes = changed ? NoteListRules::joined(std::move(notes_), added_) : std::move(notes_);
    return std::move(result_);
}

} // namespace

Result find(const std::vector<TranscribedNote>& notes, std::span<const Attack> attacks,
            std::span<const TakeTracker::Frame> profile, std::int64_t lowest, std::int64_t highest,
            std::span<const double> detectorOnsets, const Configuration& configuration)
{
    std::vector<TranscribedNote> sorted = notes;
    NoteListRules::sortByOnset(sorted);
    // The profile has to advance in time, as the Finder divides by its hop. On this path the notes
    // come back sorted but otherwise unchanged.
    if (profile.size() < fewestProfileFrames || attacks.empty() || sorted.empty()
        || !(profile[1].time - profile[0].time > 0))
        return Result{std::move(sorted), {}, {}, {}, 0};
    Finder finder(std::move(sorted), profile, lowest, highest, detectorOnsets, configuration);
    for (const Attack& attack : attacks)
        finder.examine(attack);
    return finder.finish();
}

} // namespace qv::NetNoteFinder
