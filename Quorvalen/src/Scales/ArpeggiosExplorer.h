#pragma once

#include "Audio/Scheduler.h"
#include "Scales/Arpeggios.h"

#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace qv {

class AppState;
class PaletteManager;
class ScalesPlayer;

// The arpeggios of the scale's seven degrees: pick a degree, then a fret window,
// see every chord tone on a neck of its own coloured by role, and play the window
// up and back down, each note ringing as it sounds. [main thread]
class ArpeggiosExplorer : public QWidget {
    Q_OBJECT

public:
    static constexpr double noteStep = 0.16;
    static constexpr double noteLength = 0.26;
    static constexpr double lastNoteLength = 0.5;

    ArpeggiosExplorer(AppState& state, ScalesPlayer& player, PaletteManager& palette,
                      std::unique_ptr<Scheduler> scheduler = makeQtScheduler(), QWidget* parent = nullptr);
    ~ArpeggiosExplorer() override;

    std::vector<ArpeggioChord> chords() const;
    std::optional<ArpeggioChord> currentChord() const;
    std::vector<int> openLowestFirst() const;
    std::vector<ArpeggioPosition> positions() const;
    std::optional<ArpeggioPosition> chosenPosition() const;
    const std::optional<ArpeggioNote>& playing() const { return playing_; }

    void selectDegree(int degree);
    void selectPosition(std::optional<int> index);
    // Plays the chosen position; nothing without one.
    void playChosen();
    QWidget* playButton() const { return play_; }
    // The position chips' row, scrolling sideways when it does not fit.
    QScrollArea* positionPicker() const { return picker_; }

private:
    void rebuild();
    void setPlaying(std::optional<ArpeggioNote> note);

    AppState& state_;
    ScalesPlayer& player_;
    PaletteManager& palette_;
    std::unique_ptr<Scheduler> scheduler_;
    int degree_ = 0;
    std::optional<int> positionIndex_;
    std::optional<ArpeggioNote> playing_;
    std::uint64_t playGeneration_ = 0;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    QWidget* play_ = nullptr;
    QScrollArea* picker_ = nullptr;
    QWidget* neck_ = nullptr;
};

} // namespace qv
