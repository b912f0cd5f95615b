#pragma once

#include "Metronome/MetronomeMover.h"
#include "Metronome/MetronomeSpring.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QWidget>

#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace qv {

class BeatLED;
class MetronomeEngine;
class MetronomeExpandButton;
class MetronomeMetreSection;
class MetronomePlayButton;
class MetronomePresetsSection;
class MetronomeTempoReadout;
class MetronomeTempoSection;
class MetronomeVolumeSection;
class TokenLabel;

// The floating metronome: a small rounded card whose header holds the start/stop
// button, one beat lamp per beat group, the tempo and the expand button; expanded, it
// shows the tempo, volume, metre and presets sections below. The header is the drag
// handle of the placement's mover. After every expansion the sections ignore the
// pointer for the guard time, so that the expanding click cannot land on a control
// that comes up under it. [main thread]
class FloatingMetronomeView : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    static constexpr int defaultGuardMilliseconds = 500;

    explicit FloatingMetronomeView(MetronomeEngine& engine, QWidget* parent = nullptr);

    // The placement's move and reset operations: the header becomes the drag handle and
    // the panel gets the accessibility action that puts it back in its corner. Without a
    // mover neither exists.
    void setMover(MetronomeMover mover);

    bool isExpanded() const { return expanded_; }
    // The host's change arms the guard as the button does.
    void setExpanded(bool expanded);
    void toggleExpanded();
    void togglePlay();
    bool isGuarded() const { return guarded_; }
    // 0 collapsed, 1 expanded; between the two (and a little past 1) while the card's
    // size springs to its new state.
    double expansionProgress() const;
    void setExpansionGuardDuration(int milliseconds) { guardMilliseconds_ = milliseconds; }

    QWidget* header() const { return header_; }
    MetronomePlayButton* playButton() const { return play_; }
    MetronomeExpandButton* expandButton() const { return expand_; }
    QWidget* sections() const { return sections_; }
    const std::vector<BeatLED*>& lamps() const { return lamps_; }
    QString tempoText() const;
    MetronomeTempoReadout* tempoReadout() const { return tempoLabel_; }
    MetronomeTempoSection* tempoSection() const { return tempo_; }
    MetronomeVolumeSection* volumeSection() const { return volume_; }
    MetronomeMetreSection* metreSection() const { return metre_; }
    MetronomePresetsSection* presetsSection() const { return presets_; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
    QStringList accessibleNamedActions() const override;
    void accessibleNamedAction(int index) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QSize collapsedSize() const;
    QSize expandedSize() const;

signals:
    void expandedChanged(bool expanded);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeSections();
    void armGuard();
    void expansionStepped();
    void layoutContent();
    void refresh();
    void rebuildLamps(int count);

    MetronomeEngine& engine_;
    std::optional<MetronomeMover> mover_;
    bool expanded_ = false;
    bool guarded_ = false;
    int guardGeneration_ = 0;
    int guardMilliseconds_ = defaultGuardMilliseconds;
    MetronomeSpring expansion_;
    QWidget* content_ = nullptr;
    QWidget* header_ = nullptr;
    MetronomePlayButton* play_ = nullptr;
    QHBoxLayout* lampRow_ = nullptr;
    std::vector<BeatLED*> lamps_;
    MetronomeTempoReadout* tempoLabel_ = nullptr;
    MetronomeExpandButton* expand_ = nullptr;
    TokenLabel* audioError_ = nullptr;
    QWidget* sections_ = nullptr;
    MetronomeTempoSection* tempo_ = nullptr;
    MetronomeVolumeSection* volume_ = nullptr;
    MetronomeMetreSection* metre_ = nullptr;
    MetronomePresetsSection* presets_ = nullptr;
};

} // namespace qv
