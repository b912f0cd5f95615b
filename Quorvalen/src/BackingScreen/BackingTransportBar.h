#pragma once

#include <QFrame>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace qv {

class BackingKnob;
class BrandButton;
class BusySpinner;
class TempoField;
class TrackScreenController;
class TransportMenuLabel;
class TransportMetreButton;
class WarningLine;

// The track screen's control strip in one wrapping row: play and stop with the render's
// status, the key as a transposition of the written key with its two steps, the style with
// its ready-made charts, the tempo, the metre, the two level knobs and, last, the song row,
// held at the right edge while the strip fits on one line. [main thread]
class BackingTransportBar : public QWidget {
    Q_OBJECT

public:
    BackingTransportBar(TrackScreenController& controller, QWidget* songRow, QWidget* parent = nullptr);

    BrandButton* playButton() const { return play_; }
    QLabel* status() const { return status_; }
    // The render's failure or missing sounds, led by a warning triangle.
    WarningLine* failure() const { return failure_; }
    BusySpinner* spinner() const { return spinner_; }
    TransportMenuLabel* keyButton() const { return key_; }
    TransportMenuLabel* styleButton() const { return style_; }
    // The list of the twelve keys while it is open below the key button.
    QFrame* keyList() const { return keyList_; }
    QWidget* stepDown() const { return down_; }
    QWidget* stepUp() const { return up_; }
    TempoField* tempo() const { return tempo_; }
    TransportMetreButton* meterButton() const { return meter_; }

    void refresh();

signals:
    void editRequested();

private:
    // Opens the list of the twelve keys of the written key's mode, each a transposition.
    void chooseKey();
    // The style menu, which also loads the style's ready-made charts.
    void chooseStyle();

    TrackScreenController& controller_;
    BrandButton* play_;
    QLabel* status_;
    WarningLine* failure_;
    BusySpinner* spinner_;
    QWidget* statusBox_;
    TransportMenuLabel* key_;
    QPointer<QFrame> keyList_;
    QWidget* down_;
    QWidget* up_;
    TransportMenuLabel* style_;
    TempoField* tempo_;
    TransportMetreButton* meter_;
    BackingKnob* backingKnob_;
    BackingKnob* bassKnob_ = nullptr;
};

} // namespace qv
