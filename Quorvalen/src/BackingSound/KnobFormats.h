#pragma once

#include <QString>

namespace qv {

// How the sound panel's knobs print a position (0 fully left … 1 fully right) and convert it
// to and from the session's values. Rounding is to the nearest, halves away from zero;
// decimals take the app language's decimal mark. Values far out of range or not finite
// print without failing. [main thread]
namespace KnobFormats {

// A level: "−∞ dB" at 0 or below, else the signed whole dB of (p − 0.5) × 24.
QString decibelText(float position);
// The spoken level: the muted text at 0 or below, else the whole dB in words.
QString decibelSpokenValue(float position);
// −100 … +100 for a centred value.
QString signedPercentText(float position);
// round(x × 100) and a percent sign; the caller scales the position.
QString percentText(float x);
// A drum piece's pitch: p × 12 − 6 semitones with one decimal, signed.
QString pitchText(float position);
// The guitar spread factor: ×0.5 … ×2.0.
QString spreadText(float position);

// A group's level trim. Every trim above the mute reads above 0, so that the quietest level
// a user can set still shows its value; a trim at the mute reads 0.
float levelPosition(double trimDB);
// 0 or below mutes (−60 dB); else whole dB from −12 to +12.
double levelTrim(float position);
inline constexpr double mutedTrimDB = -60;

// A percussion instrument's level offset: −100 dB at 0, else whole dB; read like a trim.
float percussionLevelPosition(double levelDB);
double percussionLevel(float position);
inline constexpr double mutedPercussionDB = -100;

// A sound field over low…high, kept to hundredths of the range.
float fieldPosition(double value, double low, double high);
double fieldValue(float position, double low, double high);

// The drums' room send over 0…50, stored in whole steps.
double drumsSend(float position);
// Brass activity and ornaments, stored in steps of 0.05.
double brassAmount(float position);
// The guitar spread: 0.5 at 0, 1 at the centre, 2 at 1.
float spreadPosition(double spread);
double spread(float position);

} // namespace KnobFormats

} // namespace qv
