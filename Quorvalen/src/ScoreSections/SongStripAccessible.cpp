/*
 * Gives a screen reader one child per passage chip, although the strip paints its chips itself. A
 * passage's index, packed into a key, is all that identifies a child: shownKeys and childAt build
 * keys through passageKey, makeElement turns a key into an element, and the element unpacks the
 * index again. Elements keep no passage data, so names, rectangles and selection are read from the
 * strip at the moment they are asked for.
 */
#include "ScoreSections/SongStripAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "Notation/SectionChip.h"
#include "ScoreSections/SongStrip.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

namespace {

using Key = PaintedElement::Key;

class PassageAccessible final : public PaintedElement {
public:
    using PaintedElement::text;
    PassageAccessible(SongStrip* strip, Key key) : PaintedElement(strip, key) {}

    QAccessible::Role role() const override { return QAccessible::Button; }

    QRect rect() const override { return isValid() ? onScreen(strip()->chipRect(index())) : QRect(); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.invisible = !strip()->isVisible();
        state.selectable = true;
        // currentIndex() is an optional, and an empty one equals no index, so without a playhead
        // no chip is selected.
        state.selected = strip()->currentIndex() == index();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        // passage() throws for an index past the end, so the index is checked against the present
        // count first.
        if (!isValid() || index() >= strip()->passageCount())
            return {};
        const SongStrip::Passage& passage = strip()->passage(index());
        if (kind == QAccessible::Name)
            return SectionChip::name(passage.label, passage.passes);
        return kind == QAccessible::Description ? SongStrip::passageHelp() : QString();
    }

    QStringList actionNames() const override
    {
        return isValid() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override
    {
        if (isValid() && name == pressAction())
            strip()->choose(index());
    }

private:
    // The static cast relies on the constructor accepting only a SongStrip as host.
    SongStrip* strip() const { return static_cast<SongStrip*>(host()); }
    std::size_t index() const { return static_cast<std::size_t>(key().first); }
};

// The inverse of index(): passage 2 becomes {2, 0}. The second half stays 0, so the same passage
// gives the same key from shownKeys and from childAt.
Key passageKey(std::size_t index)
{
    return {static_cast<std::int64_t>(index), 0};
}

} // namespace

SongStripAccessible::SongStripAccessible(SongStrip* strip) : PaintedContainer(strip, QAccessible::List) {}

void SongStripAccessible::install()
{
    installAccessibleFactory<SongStrip, SongStripAccessible>();
}

SongStrip* SongStripAccessible::strip() const
{
    return static_cast<SongStrip*>(widget());
}

std::vector<PaintedElement::Key> SongStripAccessible::shownKeys() const
{
    std::vector<Key> keys;
    for (std::size_t index = 0; index < strip()->passageCount(); ++index)
        keys.push_back(passageKey(index));
    return keys;
}

PaintedElement* SongStripAccessible::makeElement(Key key) const
{
    return new PassageAccessible(strip(), key);
}

QString SongStripAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? localized("scores.sections.song") : PaintedContainer::text(kind);
}

QAccessibleInterface* SongStripAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates, while chipRect answers in the strip's own; a point
    // between chips finds no child.
    const QPointF point = strip()->mapFromGlobal(QPoint(x, y));
    for (std::size_t index = 0; index < strip()->passageCount(); ++index)
        if (strip()->chipRect(index).contains(point))
            return element(passageKey(index));
    return nullptr;
}

} // namespace qv
