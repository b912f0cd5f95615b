#pragma once

#include "QuorvalenBacking/Core/StemGroup.h"
#include "QuorvalenBacking/Percussion/BackingSound.h"

#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace qv {

class BackingIconKnob;
class BackingIconMenu;
class BackingIconToggle;
class BackingSession;
struct BrandColor;
class SoundKnob;
struct BrandTextStyle;

// The small pieces every tab of the sound panel builds from. [main thread]
namespace SoundPanelParts {

// The header's symbols that the design's table lacks, drawn from the panel's own pictures;
// added once.
void addPanelSymbols();

QLabel* styledLabel(const QString& text, const BrandTextStyle& style, const BrandColor& color,
                    QWidget* parent = nullptr);
// Drawn at `opacity` (0 keeps its place but shows nothing, nor tells assistive technology of
// it) and usable only when `enabled`.
void setPresence(QWidget& widget, double opacity, bool enabled);
// Gives `to` the presence `from` was given.
void copyPresence(const QWidget& from, QWidget& to);
// Reports the pointer entering and leaving the widget to the quick help, with `topic`.
void reportHover(QWidget& widget, const QString& topic);
// A 1 point line in the line colour at a quarter opacity, across `length` points (0: as long
// as the layout makes it).
QWidget* divider(Qt::Orientation orientation, int length = 0);
// A kit's control cell, at its own width and at least `minimum`: the controls in a row
// 8 points apart at the top-leading corner, 16 points in, and the level knob centred in the
// whole cell behind them.
QWidget* controlCell(const std::vector<QWidget*>& controls, QWidget* knob, QSize minimum);

// A panel as wide as its place, its content spread over the whole width (`alignment` none)
// or kept at its own width and aligned.
QWidget* widePanel(QWidget* content, double padding, Qt::Alignment alignment = {});

// The 6 point accent dot that marks a sound differing from the standard one; `text` is its
// tooltip and spoken name.
QWidget* accentDot(const QString& text);

// The icon knob of a group's level trim: every drag step sets the trim, nothing renders.
BackingIconKnob* levelKnob(BackingSession& session, BackingRenderer::Group group);
// The same level on a sound knob captioned `label`.
SoundKnob* groupSoundKnob(BackingSession& session, BackingRenderer::Group group, const QString& label);

// An icon knob on a number of the sound over low…high, written once per gesture.
struct FieldKnob {
    std::string icon;
    QString name;
    double BackingSound::*field = nullptr;
    double low = 0;
    double high = 1;
    float reset = 0.5F;
    std::function<QString(float)> text;
};
BackingIconKnob* fieldKnob(BackingSession& session, const FieldKnob& knob);
// The brightness knob of the keys and the guitar: −1…1 shown as −100…+100.
BackingIconKnob* brightnessKnob(BackingSession& session, double BackingSound::*field);

// An icon menu over texts; `chosen` gets the option picked.
struct TextMenu {
    QString name;
    std::vector<std::string> options;
    std::string selection;
    std::function<std::string(const std::string&)> icon;
    std::function<QString(const std::string&)> label;
    std::optional<QString> unavailable;
    std::function<void(const std::string&)> chosen;
};
BackingIconMenu* textMenu(const TextMenu& menu);

// The power switch of an instrument; `switched` gets the new state.
BackingIconToggle* powerToggle(const QString& name, bool isOn, bool partial, bool lit,
                               std::function<void(bool)> switched, const std::string& icon = "icone-allumer");

} // namespace SoundPanelParts

} // namespace qv
