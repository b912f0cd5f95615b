#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace qv {

struct PedalSpec;

// The line above the selected pedal's editor in board mode: "NOISE GATE · Off" and a button that
// takes the pedal off the board. [main thread]
class PedalBoardSelectionStrip : public QWidget {
    Q_OBJECT

public:
    PedalBoardSelectionStrip(const PedalSpec& spec, bool isOn, std::function<void()> onRemove,
                             QWidget* parent = nullptr);

    void setPedal(const PedalSpec& spec, bool isOn);

    // "NOISE GATE · Off".
    static QString text(const PedalSpec& spec, bool isOn);
    QString shownText() const;

private:
    QLabel* label_;
};

} // namespace qv
