/*
 * Turns requests from assistive technology into calls on the hooks, keeping no score or playhead
 * of its own. Value and step requests fetch the score again each time, so a null one gives an
 * empty value and no step.
 */
#include "ScoreReader/ReaderPageAccessible.h"

#include "ScoreReader/ReaderSpoken.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

ReaderPageAccessible::ReaderPageAccessible(Hooks hooks, QWidget* parent)
    : QWidget(parent), hooks_(std::move(hooks))
{
    // Clicks reach the lines beneath, which this widget covers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(localized("a11y.score.label"));
    setAccessibleDescription(localized("a11y.score.hint"));
}

QString ReaderPageAccessible::accessibleValue() const
{
    const Score* score = hooks_.score();
    return score == nullptr ? QString() : ReaderSpoken::value(*score, hooks_.writtenPlayhead());
}

QStringList ReaderPageAccessible::accessibleNamedActions() const
{
    return {localized(hooks_.isPlaying() ? "scores.stop" : "scores.play")};
}

void ReaderPageAccessible::accessibleNamedAction(int index)
{
    // Index 0 is the sole entry accessibleNamedActions lists; other indexes do nothing.
    if (index == 0)
        hooks_.togglePlayback();
}

void ReaderPageAccessible::step(int direction)
{
    const Score* score = hooks_.score();
    if (score == nullptr)
        return;
    // No target, as for a score without notes, leaves the playhead alone.
    if (const auto onset = ReaderSpoken::stepTarget(*score, hooks_.writtenPlayhead(), direction))
        hooks_.seek(*onset);
}

} // namespace qv
