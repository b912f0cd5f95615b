#pragma once

#include "QuorvalenModels/Effects/PedalCategory.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace qv {

// Which stompbox body draws a pedal.
enum class PedalFamily { gain, dynamics, modulation, time, filter, pitch, eq, creative };

// The oscilloscope picture of a creative pedal.
enum class CreativeVisual { synth, swarm, plasma, fracture, warp, tape };

// The kind of small live display a pedal carries.
struct PedalDisplay {
    enum class Kind { lfo, creative, saturation, compressor, gate, delay, reverb, wah, envelope, octave, eq };
    Kind kind = Kind::saturation;
    // lfo: the index of the knob whose value shapes the wave, none for a fixed sine.
    std::optional<int> shapeIndex;
    // creative: which screen.
    CreativeVisual visual = CreativeVisual::synth;

    bool operator==(const PedalDisplay&) const = default;
};

// The colours of a pedal: enclosure gradient (light then dark; empty for the creative pedals),
// lettering, lamp and display, and extra colours some bodies use.
struct PedalLook {
    std::vector<QColor> body;
    QColor ink;
    QColor accent;
    std::vector<QColor> extra;

    bool operator==(const PedalLook&) const = default;
};

struct PedalDesign {
    QString id;
    QString title;
    QString nickname;
    PedalCategory category = PedalCategory::gain;
    PedalFamily family = PedalFamily::gain;
    PedalLook look;
    PedalDisplay display;

    bool operator==(const PedalDesign&) const = default;

    // The 22 built-in designs in catalogue order. Built once, read-only afterwards. [any thread]
    static const std::vector<PedalDesign>& all();
};

// "ENVELOPE FILTER" -> "Envelope Filter".
QString capitalizedTitle(const QString& title);

} // namespace qv
