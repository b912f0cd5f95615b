#pragma once

#include "Audio/Scheduler.h"
#include "Scales/BassTriads.h"

#include <QWidget>

#include <memory>
#include <optional>

class QGridLayout;
class QVBoxLayout;

namespace qv {

class AppState;
class PaletteManager;
class ScalesPlayer;
class BrandMusicLabel;

// The triads explorer: a root (its own or the tab's), every two-string shape of
// the four triads by string pair, the chosen shape on a neck overview, and a play
// button per shape that sounds it note by note and lights each note as it
// sounds. [main thread]
class TriadsExplorer : public QWidget {
    Q_OBJECT

public:
    static constexpr double noteStep = 0.18;
    static constexpr double noteHold = 0.3;
    static constexpr double lastNoteHold = 0.45;

    TriadsExplorer(AppState& state, ScalesPlayer& player, PaletteManager& palette,
                   std::unique_ptr<Scheduler> scheduler = makeQtScheduler(), QWidget* parent = nullptr);
    ~TriadsExplorer() override;

    TriadsView view() const;
    std::optional<int> ownRoot() const { return rootPC_; }
    std::optional<int> playingMidi() const { return playingMidi_; }
    void setRoot(int pitchClass);
    void select(const BassTriadShape& shape);
    void play(const BassTriadShape& shape);
    QString title() const;
    // The shape cells of the grid, row by row (absent shapes have none).
    std::vector<QWidget*> shapeCells() const;

private:
    void rebuild();
    void setPlaying(std::optional<int> midi);

    AppState& state_;
    ScalesPlayer& player_;
    PaletteManager& palette_;
    std::unique_ptr<Scheduler> scheduler_;
    std::optional<int> rootPC_;
    std::optional<BassTriadShape> selected_;
    std::optional<int> playingMidi_;
    std::uint64_t playGeneration_ = 0;
    int followedRoot_ = 0;
    BrandMusicLabel* title_;
    QWidget* roots_;
    QWidget* grid_;
    QGridLayout* gridLayout_;
    QWidget* neck_;
};

} // namespace qv
