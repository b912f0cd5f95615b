/*
 * Turns a snapshot of the engine's values and a tuning into names, colours, texts and spoken
 * phrases. detectedMIDI decides whether there is a reading at all, and the functions that take a
 * reading ask it first, so they agree on when to fall back to blank or dimmed output. strings
 * rebuilds the open strings on each call, and pitch classes link a detected note to one of them.
 */
#include "Tuner/TunerReadings.h"

#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/NoteNaming.h"
#include "Tuner/TuneStatus.h"
#include "Tuner/TunerEngine.h"
#include "Tuner/TunerPalette.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace qv {

TunerReading TunerReading::of(const TunerEngine& engine)
{
    // Filled by position, so the order must follow the fields of TunerReading; swapping the two
    // neighbouring doubles would still compile.
    return {engine.isListening(), engine.referenceA4(), engine.frequency(), engine.detectedNote(),
            engine.noteName(),    engine.noteOctave(),  engine.cents()};
}

namespace TunerReadings {

namespace {

int pitchClassOf(int midi)
{
    // The remainder of a negative number is negative in C++, so 12 is added before the second
    // remainder: -1 gives -1, then 11.
    return ((midi % 12) + 12) % 12;
}

bool isInTune(int cents)
{
    return std::abs(cents) <= inTuneCents;
}

// The result points into the caller's list, which must outlive it. The first match wins, so with
// strings() the lowest string of that pitch class is found.
const TunerString* stringWithPitchClass(const std::vector<TunerString>& list, int pitchClass)
{
    for (const auto& string : list)
        if (pitchClassOf(string.midi) == pitchClass)
            return &string;
    return nullptr;
}

} // namespace

const Tuning& currentTuning(const std::string& tuningID)
{
    for (const auto& tuning : Tuning::all())
        if (tuning.id == tuningID)
            return tuning;
    return Tuning::standard();
}

std::vector<TunerString> strings(const Tuning& tuning)
{
    const bool isFlat = tuning.id == Tuning::halfStepDown().id;
    std::vector<TunerString> list;
    int previous = 0;
    for (std::size_t i = 0; i < tuning.strings.size(); ++i) {
        // Only the first entry fixes an octave. Each later one takes the nearest lower note of its
        // pitch class, at least one semitone down, so a repeated pitch class lands a full octave
        // below. Entries 7, 2, 9, 4 become 43, 38, 33, 28, and inserting at the front returns 28,
        // 33, 38, 43.
        int midi = tuning.strings[i] + 36;
        if (i > 0) {
            midi = previous - 1;
            while (pitchClassOf(midi) != pitchClassOf(tuning.strings[i]))
                --midi;
        }
        previous = midi;
        list.insert(
            list.begin(),
            TunerString{QString::fromStdString(NoteNaming::pitchClassName(midi, isFlat)), midi, isFlat});
    }
    return list;
}

QStringList tuningNames()
{
    QStringList names;
    for (const auto& tuning : Tuning::all())
        names << QString::fromStdString(localizedName(tuning));
    return names;
}

int tuningIndex(const std::string& tuningID)
{
    const auto& all = Tuning::all();
    // An unknown id is resolved to the standard tuning first, so the index found is that tuning's
    // own.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].id == currentTuning(tuningID).id)
            return static_cast<int>(i);
    return 0;
}

std::optional<int> detectedMIDI(const TunerReading& reading)
{
    if (!reading.isListening || !reading.detectedNote || !reading.noteOctave)
        return std::nullopt;
    // Octave 4 with pitch class 9 gives 12 * 5 + 9 = 69, the A that referenceFrequency counts
    // from.
    return 12 * (*reading.noteOctave + 1) + pitchClassOf(*reading.detectedNote);
}

std::optional<QString> displayNoteName(const TunerReading& reading, const Tuning& tuning)
{
    if (!detectedMIDI(reading))
        return std::nullopt;
    const auto list = strings(tuning);
    // Matching ignores the octave, so a note an octave above a string still takes the string's
    // spelling.
    if (const auto* string = stringWithPitchClass(list, pitchClassOf(*reading.detectedNote)))
        return string->name;
    return reading.noteName;
}

std::optional<double> instrumentCents(const TunerReading& reading)
{
    if (!detectedMIDI(reading))
        return std::nullopt;
    return static_cast<double>(reading.cents);
}

QColor noteColor(const TunerReading& reading)
{
    if (!detectedMIDI(reading))
        return TunerPalette::white(0.4);
    return isInTune(reading.cents) ? TunerPalette::green() : TunerPalette::amber();
}

QString deviationText(const TunerReading& reading)
{
    if (!detectedMIDI(reading))
        return QStringLiteral(" ");
    // The sign is written apart from the magnitude, so zero reads "+0 ¢" and -7 reads "-7 ¢".
    return (reading.cents >= 0 ? QStringLiteral("+") : QStringLiteral("-"))
           + QString::number(std::abs(reading.cents)) + QStringLiteral(" \u00A2");
}

QString frequencyText(const TunerReading& reading)
{
    if (!detectedMIDI(reading))
        return QStringLiteral(" ");
    return decimalText(reading.frequency, 1) + QStringLiteral(" Hz");
}

std::optional<QColor> ledColor(const TunerString& string, const TunerReading& reading)
{
    // An empty optional never equals a number, so no reading leaves the LED dark too. Here the
    // octave must match as well.
    if (detectedMIDI(reading) != string.midi)
        return std::nullopt;
    return isInTune(reading.cents) ? TunerPalette::green() : TunerPalette::amber();
}

double referenceFrequency(int midi, double referenceA4)
{
    // Each 12 semitones double the frequency: note 33 is 36 below 69, so 440 Hz gives 440 / 8 = 55
    // Hz.
    return referenceA4 * std::pow(2.0, (midi - 69) / 12.0);
}

QString spokenNoteName(int midi, bool isFlat)
{
    const int pitchClass = pitchClassOf(midi);
    // Only these three classes have a flat key; 3 and 10 use the plain key whatever isFlat says.
    const bool flat = isFlat && (pitchClass == 1 || pitchClass == 6 || pitchClass == 8);
    const std::string key = (flat ? "a11y.note.flat." : "a11y.note.") + std::to_string(pitchClass);
    return localized(key);
}

QString stringLabel(const TunerString& string)
{
    return localizedFormat("a11y.tuner.string", {spokenNoteName(string.midi, string.isFlat).toStdString()});
}

QString stringValue(const TunerString& string, double referenceA4)
{
    return decimalText(referenceFrequency(string.midi, referenceA4), 1) + QLatin1Char(' ')
           + localized("a11y.unit.hertz");
}

QString displayAccessibilityValue(const TunerReading& reading, const Tuning& tuning)
{
    const auto midi = detectedMIDI(reading);
    if (!midi)
        return localized("a11y.tuner.no.signal");
    const auto list = strings(tuning);
    const auto* string = stringWithPitchClass(list, pitchClassOf(*midi));
    QString text = string ? spokenNoteName(string->midi, string->isFlat) : spokenNoteName(*midi, false);
    // The octave is that of the detected note, not of the matching string: 28 / 12 - 1 = 1.
    text += QLatin1Char(' ') + QString::number(*midi / 12 - 1) + QStringLiteral(", ");
    if (isInTune(reading.cents))
        return text + localized("a11y.tuner.cents.tuned");
    if (reading.cents < 0)
        return text + localizedFormat("a11y.tuner.cents.too.low", {std::int64_t{std::abs(reading.cents)}});
    return text + localizedFormat("a11y.tuner.cents.too.high", {std::int64_t{reading.cents}});
}

} // namespace TunerReadings

} // namespace qv
