#pragma once

#include <QWidget>

class QLabel;

namespace qv {

class MetronomeEngine;
class MetronomeSlider;

// The volume section: a slider from 0 to 100 % in steps of 5 between two speaker
// symbols, and the percentage. [main thread]
class MetronomeVolumeSection : public QWidget {
    Q_OBJECT

public:
    MetronomeVolumeSection(MetronomeEngine& engine, QWidget* parent = nullptr);

    MetronomeSlider* slider() const { return slider_; }
    QString percentText() const;

    // The whole percentage of a volume, its fraction cut off.
    static int percent(float volume);

private:
    void refresh();

    MetronomeEngine& engine_;
    MetronomeSlider* slider_;
    QLabel* percent_;
};

} // namespace qv
