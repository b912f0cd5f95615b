#pragma once

#include <QWidget>

namespace qv {

class MetronomeEngine;
class MetronomeSlider;
class OutlinedButton;
class TempoField;

// The tempo section of the expanded panel: the title row with the tempo field, the
// step row (-5, a slider from 30 to 300, +5) and the tap-tempo button. Every control
// writes through the engine and follows what it publishes. [main thread]
class MetronomeTempoSection : public QWidget {
    Q_OBJECT

public:
    MetronomeTempoSection(MetronomeEngine& engine, QWidget* parent = nullptr);

    TempoField* field() const { return field_; }
    MetronomeSlider* slider() const { return slider_; }
    OutlinedButton* slower() const { return slower_; }
    OutlinedButton* faster() const { return faster_; }
    OutlinedButton* tap() const { return tap_; }

private:
    void refresh();

    MetronomeEngine& engine_;
    TempoField* field_;
    MetronomeSlider* slider_;
    OutlinedButton* slower_;
    OutlinedButton* faster_;
    OutlinedButton* tap_;
};

} // namespace qv
