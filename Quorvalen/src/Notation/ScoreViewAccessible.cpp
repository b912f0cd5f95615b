/*
 * Offers the spoken parts of a score view to assistive technology as child elements, each keyed by
 * its index in `ScoreView::spokenParts()`. The container lists one key per part and makes the
 * element for a key; the element keeps just the key and the view, and looks its part up again for
 * each question, so its text and place follow the page as it now stands. The view is held by a
 * plain pointer and has to outlive both.
 */
#include "Notation/ScoreViewAccessible.h"

#include "Notation/ScoreView.h"

namespace qv {

namespace {

using Key = PaintedElement::Key;

class SpokenPartAccessible final : public PaintedElement {
public:
    using PaintedElement::text;
    SpokenPartAccessible(QWidget* canvas, const ScoreView* view, Key key)
        : PaintedElement(canvas, key), view_(view)
    {
    }

    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QRect rect() const override
    {
        const auto part = this->part();
        return part ? onScreen(part->area) : QRect();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !isValid() || !host()->isVisible();
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        const auto part = this->part();
        return part && kind == QAccessible::Name ? part->text : QString();
    }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}

private:
    std::optional<ScoreView::Decor::Spoken> part() const
    {
        // Validity is asked first, so an element that is no longer valid answers without touching
        // the view.
        if (!isValid())
            return std::nullopt;
        const auto parts = view_->spokenParts();
        const auto index = static_cast<std::size_t>(key().first);
        // A key can outlast the page it was made for: index 7 on a page that now has five parts
        // gives none, which callers turn into an empty rectangle or text.
        return index < parts.size() ? std::optional(parts[index]) : std::nullopt;
    }

    const ScoreView* view_;
};

} // namespace

ScoreViewAccessible::ScoreViewAccessible(QWidget* canvas, const ScoreView* view)
    : PaintedContainer(canvas, QAccessible::Pane), view_(view)
{
}

std::vector<Key> ScoreViewAccessible::shownKeys() const
{
    std::vector<Key> keys;
    const std::size_t count = view_->spokenParts().size();
    for (std::size_t index = 0; index < count; ++index)
        keys.push_back({static_cast<std::int64_t>(index), 0});
    return keys;
}

QAccessible::State ScoreViewAccessible::state() const
{
    QAccessible::State state = PaintedContainer::state();
    // Adds to the base's reasons for hiding and keeps them.
    state.invisible = state.invisible || view_->spokenParts().empty();
    return state;
}

PaintedElement* ScoreViewAccessible::makeElement(Key key) const
{
    return new SpokenPartAccessible(widget(), view_, key);
}

} // namespace qv
