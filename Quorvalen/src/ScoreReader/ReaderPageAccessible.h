#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace qv {

class Score;

// The reader's page as one element for assistive technology, laid over the lines and
// taking no clicks: it names the score view, speaks the note at the playhead, steps from
// note to note when adjusted, and plays or stops as its named action. [main thread]
class ReaderPageAccessible : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    struct Hooks {
        std::function<const Score*()> score;
        // The playhead in written time, none while it is hidden.
        std::function<std::optional<double>()> writtenPlayhead;
        // Moves the playhead to a written time (stopping the player).
        std::function<void(double)> seek;
        std::function<bool()> isPlaying;
        std::function<void()> togglePlayback;
    };

    ReaderPageAccessible(Hooks hooks, QWidget* parent);

    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    QString accessibleValue() const override;
    bool accessibleAdjustable() const override { return true; }
    void accessibleIncrement() override { step(+1); }
    void accessibleDecrement() override { step(-1); }
    QStringList accessibleNamedActions() const override;
    void accessibleNamedAction(int index) override;

private:
    void step(int direction);

    Hooks hooks_;
};

} // namespace qv
