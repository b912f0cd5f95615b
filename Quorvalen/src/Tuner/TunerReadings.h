#pragma once

#include "QuorvalenModels/Theory/Tuning.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace qv {

class TunerEngine;

// One open string of the chosen tuning, lowest first in every list.
struct TunerString {
    QString name;
    int midi = 0;
    bool isFlat = false;
    bool operator==(const TunerString&) const = default;
};

// The engine's published values that the pedal shows.
struct TunerReading {
    bool isListening = false;
    double referenceA4 = 440;
    double frequency = 0;
    std::optional<int> detectedNote;
    std::optional<QString> noteName;
    std::optional<int> noteOctave;
    int cents = 0;

    static TunerReading of(const TunerEngine& engine);
};

// What the tuner pedal shows and speaks, derived from the reading and the chosen tuning.
// Nothing here keeps state. [main thread]
namespace TunerReadings {

// The built-in tuning with that id, else the standard tuning.
const Tuning& currentTuning(const std::string& tuningID);
std::vector<TunerString> strings(const Tuning& tuning);
// The tuning knob's position names and the position of an id (0 when unknown).
QStringList tuningNames();
int tuningIndex(const std::string& tuningID);

// The MIDI note of the reading, while listening and with a note and octave.
std::optional<int> detectedMIDI(const TunerReading& reading);
// The string's name when a string has the detected pitch class, else the engine's name.
std::optional<QString> displayNoteName(const TunerReading& reading, const Tuning& tuning);
std::optional<double> instrumentCents(const TunerReading& reading);
QColor noteColor(const TunerReading& reading);
// "+3 ¢" and "110.0 Hz" (in the language's decimal mark) with a reading, a single space each
// without one.
QString deviationText(const TunerReading& reading);
QString frequencyText(const TunerReading& reading);
// The string's LED colour; none while it is dark.
std::optional<QColor> ledColor(const TunerString& string, const TunerReading& reading);
double referenceFrequency(int midi, double referenceA4);

// Spoken texts.
QString spokenNoteName(int midi, bool isFlat);
QString stringLabel(const TunerString& string);
QString stringValue(const TunerString& string, double referenceA4);
QString displayAccessibilityValue(const TunerReading& reading, const Tuning& tuning);

} // namespace TunerReadings

} // namespace qv
