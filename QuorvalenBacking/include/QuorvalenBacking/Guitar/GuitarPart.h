#pragma once

#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Guitar/GuitarCell.h"
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"
#include "QuorvalenBacking/Parts/SplitMix64.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

/// The small exact operations the guitar part composer builds its strums from: single notes
/// placed near a fret, clash filters, grip measures and per-string velocities. [any thread]
namespace GuitarPart {

using Grip = GuitarVoicer::Grip;

/// Two notes rub a minor second, a minor ninth or a minor ninth and an octave apart.
bool notesClash(int a, int b);
/// The note rubs against one of `notes`.
bool clashesWithAny(int midi, const std::vector<int>& notes);

int midi(const GuitarNote& position);
/// The mean of all frets, open strings included; 0 for an empty grip.
double meanFret(const Grip& grip);
/// The grip when it lies within 3 frets of `region` (by its fretted notes), else the fallback.
Grip near(const std::optional<Grip>& grip, const Grip& fallback, double region);
/// The index in [from, to) whose mean fret is closest to `target`; the first on a tie.
std::optional<std::size_t> closestIndex(const std::vector<Grip>& grips, std::size_t from, std::size_t to,
                                        double target);
/// The grip whose first note's fret is closest to min(region, 7).
std::optional<Grip> closestToRegion(const std::vector<Grip>& grips, double region);
/// How far a two-note grip's middle fret lies from `target`.
double pairDistance(const Grip& grip, double target);

Grip keepPitchClasses(const Grip& grip, const std::set<int>& classes);
Grip dropPitchClasses(const Grip& grip, const std::set<int>& classes);
Grip dropClashingNotes(const Grip& grip, const std::vector<int>& avoid);
std::vector<Grip> clearGrips(const std::vector<Grip>& grips, const std::vector<int>& avoid);
bool clashes(const GuitarNote& position, const std::vector<int>& notes);
/// A scale note that is not a chord tone and does not rub against `avoid`.
bool isScaleColour(int midi, const std::set<int>& scale, const ChordTones& tones,
                   const std::vector<int>& avoid);

/// The position of the note on strings `lowString`…`highString` at frets 1–12 closest to `target`.
std::optional<GuitarNote> place(int midi, int lowString, int highString, double target);
/// A riff degree (0 root, 1 third, 2 fifth, 3 seventh, 4 octave, 5 ninth) placed near `target`
/// (7 when none), from the root in MIDI 50–62 an octave either way.
std::optional<GuitarNote> riffNote(int degree, const ChordTones& tones, int lowString, int highString,
                                   std::optional<double> target);
/// The scale notes from `from` towards `to` (excluded) by `step` that do not rub.
std::vector<int> passingNotes(int from, int to, int step, const std::set<int>& scale,
                              const std::vector<int>& avoid);
/// The first degree whose placed note exists and does not rub.
std::optional<GuitarNote> firstClearNote(const std::vector<int>& degrees,
                                         const std::function<std::optional<GuitarNote>(int)>& placeDegree,
                                         const std::vector<int>& avoid);
/// The note closest to the middle of `a` and `b`.
std::optional<int> middleNote(const std::vector<int>& notes, int a, int b);
/// A thumb bass note on string 6 or 5 (whichever the grip leaves free) at frets 1–10.
std::optional<GuitarNote> thumbNote(int midi, const std::set<int>& usedStrings, const std::vector<int>& avoid,
                                    double target);
/// The grip slid down by the first shift that keeps every fret at 1 or more and rubs nothing.
std::optional<Grip> graceGrip(const std::vector<int>& shifts, const Grip& grip,
                              const std::vector<int>& avoid);
/// Which way the sixth double stops move and which form comes next; the composer keeps it
/// from step to step.
struct SixthMotion {
    bool upwards = true;
    bool rootOnTop = false;
};
/// A sixth double stop: along the chord's scale from the previous sixth when `free` is off and
/// the song gives a scale for the chord, else one of the three chord sixths nearest `target`,
/// the two forms alternating. [any thread]
std::optional<Grip> sixthGrip(bool free, const std::map<std::string, std::set<int>>& scales,
                              const ChordTones& tones, const std::optional<Grip>& previous,
                              SixthMotion& motion, SplitMix64& dice, const std::vector<int>& avoid,
                              double target);
/// A shell near the previous grip (or the fallback's region), the skip-string form on odd takes;
/// the voicer's shell, then `fallbackVoicer`, when none fits. [any thread]
Grip shellGrip(const ChordTones& tones, const Grip& fallback, double region,
               const std::optional<Grip>& previous, std::int64_t take,
               const std::function<Grip(GuitarVoicer::Style)>& fallbackVoicer);

/// The notes of the grip with the lowest string first; equal strings keep their order.
Grip sortByString(const Grip& grip);
/// Every fret one higher: the grip a semitone up.
Grip raiseFret(const Grip& grip);
/// Some note of the grip rubs against `notes`.
bool anyClash(const Grip& grip, const std::vector<int>& notes);
/// Every note sounding the chord's third moved up `frets`, unless it would pass fret 12.
Grip suspendThirds(const Grip& grip, const ChordTones& tones, int frets);
/// The first candidate note that is a colour of the scale over the chord.
std::optional<int> firstColour(const std::vector<int>& candidates, const std::set<int>& scale,
                               const ChordTones& tones, const std::vector<int>& avoid);
/// Root and upper note of a boogie double stop on each of `strings` (the upper on the next higher
/// string), the upper `offset` semitones over the root and a fifth lower; a whole step over the
/// root instead where the keys rub against it. Uppers above fret 12 are left out.
std::vector<Grip> boogieGrips(const std::vector<int>& strings, const ChordTones& tones, int offset,
                              const std::vector<int>& avoid);

/// The steps of one bar of a cell longer than `split` pulses: those from `split` on when
/// `second`, else those before it.
std::vector<GuitarStep> cellHalf(const std::vector<GuitarStep>& steps, bool second, double split);
/// A second half moved `split` pulses earlier; every step at most `split` pulses long.
std::vector<GuitarStep> shiftHalf(std::vector<GuitarStep> steps, bool second, double split);
/// Boogie steps on `beats` become chords (a 0.9-pulse chord on beat 0, short strokes elsewhere);
/// the other boogie steps are dropped, every other step kept.
std::vector<GuitarStep> plainBoogie(const std::vector<GuitarStep>& steps, const std::vector<double>& beats);

/// The velocity factor of one string of a strum: the last string a little louder; one draw.
double stringVelocity(std::size_t index, std::size_t count, SplitMix64& dice);
int transposePitchClass(int interval, int root, int offset);

} // namespace GuitarPart

} // namespace qv
