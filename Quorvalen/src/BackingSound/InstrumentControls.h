#pragma once

#include "QuorvalenBacking/Guitar/GuitarPlay.h"

#include <vector>

class QWidget;

namespace qv {

struct SoundPanelContext;

// The control rows and knobs of the instrument strips. Each control writes straight into the
// panel's session; the rows keep no state and are built again after every change.

// Power, instrument, play, school, another take.
std::vector<QWidget*> keysControls(SoundPanelContext& context, bool isSequencer);
// Power, play, tone, drive, scale, school, another take.
std::vector<QWidget*> guitarControls(SoundPanelContext& context, const std::vector<GuitarPlay>& choices,
                                     bool heavyDrive);
// Brightness, spread.
std::vector<QWidget*> guitarKnobs(SoundPanelContext& context);
// Power, then the bass line mode and the bass notes on the neck.
std::vector<QWidget*> bassControls(SoundPanelContext& context, bool isOn);
// Beside the bass level: the controls of the song's own line while the bass plays it.
std::vector<QWidget*> bassLineBlock(SoundPanelContext& context, bool isOn);
// Power, play.
std::vector<QWidget*> stringsControls(SoundPanelContext& context, bool on, bool bySection, bool apply);

// What the brass strip hands its section.
struct BrassFlags {
    bool on = false;
    bool bySection = false;
    bool lit = false;
    bool apply = false;
};
// Power, formation, level, scale, school, another take.
std::vector<QWidget*> brassControls(SoundPanelContext& context, const BrassFlags& flags);
// Activity, ornaments.
std::vector<QWidget*> brassKnobs(SoundPanelContext& context, bool apply);

// The scale rules the guitar and brass scale menus offer, the style's choice first.
const std::vector<std::string>& scaleChoices();

} // namespace qv
