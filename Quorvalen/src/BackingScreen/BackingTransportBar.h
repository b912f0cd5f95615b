#pragma once

#include <QWidget>

class QLabel;

namespace qv {

class BackingKnob;
class BrandButton;
class TempoField;
class TrackScreenController;

// The track screen's control strip in one wrapping row: play and stop with the render's
// status, the key as a transposition of the written key with its two steps, the style,
// the tempo, the metre, the two level knobs and, last, the song row. [main thread]
class BackingTransportBar : public QWidget {
    Q_OBJECT

public:
    BackingTransportBar(TrackScreenController& controller, QWidget* songRow, QWidget* parent = nullptr);

    BrandButton* playButton() const { return play_; }
    QLabel* status() const { return status_; }
    BrandButton* keyButton() const { return key_; }
    QWidget* stepDown() const { return down_; }
    QWidget* stepUp() const { return up_; }
    TempoField* tempo() const { return tempo_; }
    BackingKnob* backingKnob() const { return backingKnob_; }
    BackingKnob* bassKnob() const { return bassKnob_; }

    void refresh();

signals:
    void editRequested();

private:
    void chooseKey();

    TrackScreenController& controller_;
    BrandButton* play_;
    QLabel* status_;
    BrandButton* key_;
    QWidget* down_;
    QWidget* up_;
    QLabel* style_;
    TempoField* tempo_;
    BrandButton* meter_;
    BackingKnob* backingKnob_;
    BackingKnob* bassKnob_ = nullptr;
};

} // namespace qv
