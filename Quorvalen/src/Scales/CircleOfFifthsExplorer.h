#pragma once

#include "Scales/CircleOfFifths.h"

#include <QWidget>

#include <optional>
#include <string>

class QLabel;
class QVBoxLayout;

namespace qv {

class AppState;
class ScalesPlayer;

// The circle of fifths: major keys outside, their relative minors inside, drawn
// around the key of the tab's root and scale, with the key's signature, relative,
// neighbours and chords beside it. Picking a key (a cell or a panel link) shows it
// and plays its tonic, without changing the tab's root or scale; a new root or
// scale brings the circle back to the tab's key. [main thread]
class CircleOfFifthsExplorer : public QWidget {
    Q_OBJECT

public:
    static constexpr int circleSide = 340;

    CircleOfFifthsExplorer(AppState& state, ScalesPlayer& player, QWidget* parent = nullptr);

    CircleKey currentKey() const;
    const std::optional<CircleKey>& picked() const { return picked_; }
    void pick(const CircleKey& key);
    // The centre of a cell in the circle's square: outer ring 143 points out, inner 100.
    static QPointF cellCentre(const CircleKey& key);
    QWidget* circle() const { return circle_; }
    // The panel's link buttons: relative, fifth above, fifth below.
    const std::vector<QWidget*>& links() const { return links_; }
    QString panelTitle() const;

private:
    void refreshPanel();

    AppState& state_;
    ScalesPlayer& player_;
    std::optional<CircleKey> picked_;
    int followedRoot_ = 0;
    std::string followedScale_;
    QWidget* circle_;
    QWidget* panel_;
    QVBoxLayout* panelLayout_;
    std::vector<QWidget*> links_;
};

} // namespace qv
