/*
 * Presents the painted strip to assistive technology as a container with two child elements, told
 * apart by their keys. The container lists the keys, builds an element for each and finds the one
 * under a screen point. The elements hold no values: they read geometry, focus and spoken text
 * from the timeline and pass actions back to its public methods, so these changes emit the same
 * signals as mouse and keyboard input.
 */
#include "ScorePlayer/TimelineAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "ScorePlayer/ScoreTimeline.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

namespace {

using Key = PaintedElement::Key;

constexpr Key laneKey{0, 0};
constexpr Key rulerKey{1, 0};

// One class serves both parts, and the key decides which. Validity is checked before the timeline
// is touched, and an invalid element answers with empty values.
class TimelinePartAccessible final : public PaintedElement {
public:
    using PaintedElement::text;
    TimelinePartAccessible(ScoreTimeline* timeline, Key key) : PaintedElement(timeline, key) {}

    QAccessible::Role role() const override { return lane() ? QAccessible::Grouping : QAccessible::Slider; }

    QRect rect() const override
    {
        return isValid() ? onScreen(lane() ? strip()->laneRect() : strip()->rulerRect()) : QRect();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = !lane();
        // The strip is a single widget, so its keyboard focus is reported as the ruler's.
        state.focused = !lane() && isValid() && strip()->hasFocus();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return localized(lane() ? "a11y.timeline.region" : "a11y.timeline.playhead");
        if (kind == QAccessible::Value)
            return lane() ? strip()->spokenRegion() : strip()->spokenPlayhead();
        return {};
    }

    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        if (!lane())
            return {increaseAction(), decreaseAction()};
        // doAction matches these names by position, so the order here and there must agree.
        return {localized("a11y.timeline.region.here"), localized("a11y.timeline.region.extend"),
                localized("a11y.timeline.region.clear")};
    }

    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        // Taken first for both parts: on the lane these two names do nothing.
        if (name == increaseAction() || name == decreaseAction()) {
            if (!lane())
                strip()->stepPlayhead(name == increaseAction());
            return;
        }
        // Names are compared in their localized form, fetched afresh so that they match what
        // actionNames returns now.
        const QStringList names = actionNames();
        if (name == names.value(0))
            strip()->regionOnCurrentMeasure();
        else if (name == names.value(1))
            strip()->extendRegion();
        else if (name == names.value(2))
            strip()->clearRegion();
    }

private:
    ScoreTimeline* strip() const { return static_cast<ScoreTimeline*>(host()); }
    bool lane() const { return key() == laneKey; }
};

} // namespace

TimelineAccessible::TimelineAccessible(ScoreTimeline* timeline)
    : PaintedContainer(timeline, QAccessible::Grouping)
{
}

void TimelineAccessible::install()
{
    // Ties the two types together in the factory; each timeline's constructor calls this.
    installAccessibleFactory<ScoreTimeline, TimelineAccessible>();
}

ScoreTimeline* TimelineAccessible::timeline() const
{
    return static_cast<ScoreTimeline*>(widget());
}

std::vector<Key> TimelineAccessible::shownKeys() const
{
    return {laneKey, rulerKey};
}

PaintedElement* TimelineAccessible::makeElement(Key key) const
{
    return new TimelinePartAccessible(timeline(), key);
}

QAccessibleInterface* TimelineAccessible::focusChild() const
{
    return element(rulerKey);
}

QAccessibleInterface* TimelineAccessible::childAt(int x, int y) const
{
    // The query comes in screen coordinates, while the two rectangles are relative to the widget.
    const QPoint point = timeline()->mapFromGlobal(QPoint(x, y));
    if (timeline()->laneRect().contains(point))
        return element(laneKey);
    if (timeline()->rulerRect().contains(point))
        return element(rulerKey);
    // The gap belongs to neither part: rows 10 and 11 find no child, although the mouse handlers
    // split them between lane and ruler.
    return nullptr;
}

} // namespace qv
