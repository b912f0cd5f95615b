#include "BackingScreen/ChordBlockAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "BackingScreen/FretboardChordBlock.h"
#include "BackingWidgets/ChordLabels.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

namespace {

QString spokenChord(const std::optional<std::string>& chord)
{
    return chord ? QString::fromStdString(chordAccessibilityLabel(*chord, Localizer::shared()))
                 : localized("backing.a11y.slot.empty");
}

// One part of the block: a text drawn inside it.
class ChordBlockPart final : public PaintedElement {
public:
    using PaintedElement::text;
    ChordBlockPart(FretboardChordBlock* block, Key key) : PaintedElement(block, key) {}

    QAccessible::Role role() const override { return QAccessible::StaticText; }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const double height = block()->height();
        switch (key().first) {
        case ChordBlockAccessible::now:
            return onScreen(QRectF(0, 0, FretboardChordBlock::dotsX, height));
        case ChordBlockAccessible::beats:
            return onScreen(QRectF(FretboardChordBlock::dotsX, 0,
                                   FretboardChordBlock::nextX - FretboardChordBlock::dotsX, height));
        default:
            return onScreen(
                QRectF(FretboardChordBlock::nextX, 0, block()->width() - FretboardChordBlock::nextX, height));
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !isValid() || !block()->isVisible();
        state.readOnly = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        const FretboardNow& now = block()->now();
        switch (key().first) {
        case ChordBlockAccessible::now:
            if (kind == QAccessible::Name)
                return spokenChord(now.chord);
            return kind == QAccessible::Description ? QString::fromStdString(now.scaleName.value_or(""))
                                                    : QString();
        case ChordBlockAccessible::beats:
            if (kind == QAccessible::Name)
                return localized(now.countingIn ? "backing.countin" : "backing.chords.beat");
            if (kind == QAccessible::Value && now.beat)
                return localizedFormat("backing.a11y.beat",
                                       {*now.beat + 1, std::max<std::int64_t>(now.pulses, 1)});
            return {};
        default:
            if (kind == QAccessible::Name)
                return localized("backing.fretboard.next") + QLatin1Char(' ') + spokenChord(now.next);
            return kind == QAccessible::Description ? QString::fromStdString(now.nextScaleName.value_or(""))
                                                    : QString();
        }
    }

    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}

private:
    FretboardChordBlock* block() const { return static_cast<FretboardChordBlock*>(host()); }
};

} // namespace

ChordBlockAccessible::ChordBlockAccessible(FretboardChordBlock* block)
    : PaintedContainer(block, QAccessible::Grouping)
{
}

void ChordBlockAccessible::install()
{
    installAccessibleFactory<FretboardChordBlock, ChordBlockAccessible>();
}

std::vector<PaintedContainer::Key> ChordBlockAccessible::shownKeys() const
{
    const auto* block = static_cast<const FretboardChordBlock*>(widget());
    std::vector<Key> keys{{now, 0}, {beats, 0}};
    if (block->now().next)
        keys.push_back({next, 0});
    return keys;
}

PaintedElement* ChordBlockAccessible::makeElement(Key key) const
{
    return new ChordBlockPart(static_cast<FretboardChordBlock*>(widget()), key);
}

} // namespace qv
