#pragma once

#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

#include <QWidget>

class QBoxLayout;

namespace qv {

class BrandButton;
class BrandIconButton;
class BrandSegment;
class BrandToggle;
class DrumToggle;
class PartitionsFacts;
class TokenLabel;

// The row above a reader's page: play and stop, rewind and loop, the score's title and
// facts, then the notation shown, the drum switch and the way into the editor. It keeps
// nothing: the window shows its state with `show` and hears the controls through the
// signals. Wide windows get one row, narrow ones the transport above the view group.
// [main thread]
class ReaderControlRow : public QWidget {
    Q_OBJECT

public:
    struct State {
        bool playing = false;
        bool hasNotes = false;
        bool looping = false;
        bool hasRegion = false;
        bool hasDrums = false;
        bool showsDrums = true;
        TranscriptionDisplay display = TranscriptionDisplay::both;
        QString title;
        QString facts;
        int chords = 0;
    };

    explicit ReaderControlRow(QWidget* parent = nullptr);

    void show(const State& state);
    bool isCompact() const { return compact_; }

    BrandButton* playButton() const { return play_; }
    BrandIconButton* rewindButton() const { return rewind_; }
    BrandToggle* loopToggle() const { return loop_; }
    BrandSegment* displaySegment() const { return display_; }
    DrumToggle* drumsToggle() const { return drums_; }
    BrandButton* editButton() const { return edit_; }
    TokenLabel* titleLabel() const { return title_; }
    PartitionsFacts* facts() const { return facts_; }

signals:
    void playPressed();
    void rewindPressed();
    void loopPressed();
    void displayChosen(TranscriptionDisplay display);
    void drumsToggled(bool shown);
    void editPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QBoxLayout* layout_;
    QWidget* transport_;
    QWidget* view_;
    BrandButton* play_;
    BrandIconButton* rewind_;
    BrandToggle* loop_;
    TokenLabel* title_;
    QBoxLayout* titleBlock_;
    PartitionsFacts* facts_;
    BrandSegment* display_;
    DrumToggle* drums_;
    bool showsDrums_ = true;
    BrandButton* edit_;
    bool compact_ = false;
};

} // namespace qv
