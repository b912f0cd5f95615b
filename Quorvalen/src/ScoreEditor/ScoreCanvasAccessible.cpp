#include "ScoreEditor/ScoreCanvasAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "Notation/SectionChip.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePanels/MarksBandDrawing.h"
#include "Shell/Localization/Localizer.h"

#include <QStringList>

namespace qv {

namespace {

using Key = PaintedElement::Key;

// Keys: (line, index of a measure cell) for the cells; (line, marksPart) and (line,
// lyricsPart) for the bands of a line; (trailingLine, 0) for the lyrics after the last line.
// The song form's bands count by their placed lines instead: (placed line, endingsPart) for
// an ending band, (placed line, firstChipPart − c) for its line's chip c.
constexpr std::int64_t marksPart = -1;
constexpr std::int64_t lyricsPart = -2;
constexpr std::int64_t endingsPart = -3;
constexpr std::int64_t firstChipPart = -4;
constexpr std::int64_t trailingLine = -1;

class CanvasPartAccessible final : public PaintedElement {
public:
    using PaintedElement::text;
    CanvasPartAccessible(ScoreEditorCanvas* canvas, Key key) : PaintedElement(canvas, key) {}

    QAccessible::Role role() const override { return cell() ? QAccessible::Button : QAccessible::StaticText; }

    QRect rect() const override { return isValid() ? onScreen(frame()) : QRect(); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !isValid() || !host()->isVisible();
        if (const MeasureStripCell* shown = cell()) {
            state.selectable = true;
            state.selected = shown->selected;
        }
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid() || kind != QAccessible::Name)
            return {};
        if (const MeasureStripCell* shown = cell())
            return localizedFormat("scores.sections.a11y.measure", {shown->measure});
        if (const auto* chip = chipSection())
            return SectionChip::text(chip->label, chip->passes);
        QStringList parts;
        if (key().second == endingsPart) {
            // One element saying the pass numbers of the line's endings.
            for (const SectionBands::EndingMark& mark : placed().endings)
                parts << mark.title;
            return parts.join(QLatin1Char(' '));
        }
        if (key().first == trailingLine) {
            parts << localized("scores.lyrics");
            for (const LyricLine& lyric : extras().trailing())
                parts << QString::fromStdString(lyric.text);
        } else if (key().second == marksPart) {
            for (const auto& [area, help] : MarksBandDrawing::helpAreas(*line().marks))
                parts << help;
        } else {
            for (const LyricLine& lyric : line().lyrics->lines)
                parts << QString::fromStdString(lyric.text);
        }
        return parts.join(QLatin1Char('\n'));
    }

    QStringList actionNames() const override { return cell() ? QStringList{pressAction()} : QStringList{}; }
    void doAction(const QString& name) override
    {
        if (const MeasureStripCell* shown = cell(); shown != nullptr && name == pressAction())
            canvas()->editor().pickMeasure(shown->measure, false);
    }

private:
    ScoreEditorCanvas* canvas() const { return static_cast<ScoreEditorCanvas*>(host()); }
    const CanvasExtras& extras() const { return canvas()->extras(); }
    const CanvasExtras::Line& line() const { return extras().lines()[static_cast<std::size_t>(key().first)]; }
    const SectionBandsLayer::Placed& placed() const
    {
        return canvas()->sectionBands().placed()[static_cast<std::size_t>(key().first)];
    }
    bool isSongForm() const { return key().second <= endingsPart; }
    const ScoreSections::Section* chipSection() const
    {
        if (!isValid() || key().second > firstChipPart)
            return nullptr;
        return &placed().sections[static_cast<std::size_t>(firstChipPart - key().second)].section;
    }
    const MeasureStripCell* cell() const
    {
        if (!isValid() || key().first == trailingLine || key().second < 0)
            return nullptr;
        return &line().cells[static_cast<std::size_t>(key().second)];
    }
    QRectF frame() const
    {
        if (const MeasureStripCell* shown = cell())
            return {shown->x, line().strip.top(), shown->width, MeasureStripCell::height};
        if (isSongForm()) {
            const SectionBandsLayer::Placed& band = placed();
            if (key().second <= firstChipPart) {
                const auto chips = SectionBands::chipRects(band.sections);
                return chips[static_cast<std::size_t>(firstChipPart - key().second)].translated(band.origin);
            }
            const double top = band.origin.y() + (band.sections.empty() ? 0 : SectionBands::bandHeight);
            return {band.origin.x(), top, canvas()->width() - 2 * band.origin.x(), SectionBands::bandHeight};
        }
        if (key().first == trailingLine)
            return extras().trailingFrame();
        if (key().second == marksPart)
            return {line().marksOrigin, QSizeF(line().marks->width, line().marks->height())};
        return {line().lyricsOrigin, line().lyrics->size()};
    }
};

} // namespace

ScoreCanvasAccessible::ScoreCanvasAccessible(ScoreEditorCanvas* canvas)
    : PaintedContainer(canvas, QAccessible::Graphic)
{
}

std::vector<PaintedElement::Key> ScoreCanvasAccessible::shownKeys() const
{
    std::vector<Key> keys;
    const auto& lines = canvas()->extras().lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = static_cast<std::int64_t>(i);
        if (lines[i].marks)
            keys.push_back({line, marksPart});
        for (std::size_t c = 0; c < lines[i].cells.size(); ++c)
            keys.push_back({line, static_cast<std::int64_t>(c)});
        if (lines[i].lyrics)
            keys.push_back({line, lyricsPart});
    }
    if (!canvas()->extras().trailing().empty())
        keys.push_back({trailingLine, 0});
    const auto& bands = canvas()->sectionBands().placed();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const auto placed = static_cast<std::int64_t>(i);
        for (std::size_t c = 0; c < bands[i].sections.size(); ++c)
            keys.push_back({placed, firstChipPart - static_cast<std::int64_t>(c)});
        if (!bands[i].endings.empty())
            keys.push_back({placed, endingsPart});
    }
    return keys;
}

PaintedElement* ScoreCanvasAccessible::makeElement(Key key) const
{
    return new CanvasPartAccessible(canvas(), key);
}

void* ScoreCanvasAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return valueTextInterface();
    return PaintedContainer::interface_cast(type);
}

int ScoreCanvasAccessible::childCount() const
{
    return PaintedContainer::childCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface* ScoreCanvasAccessible::child(int index) const
{
    const int painted = PaintedContainer::childCount();
    return index < painted ? PaintedContainer::child(index) : QAccessibleWidget::child(index - painted);
}

int ScoreCanvasAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (const int painted = PaintedContainer::indexOfChild(child); painted >= 0)
        return painted;
    const int own = QAccessibleWidget::indexOfChild(child);
    return own < 0 ? -1 : PaintedContainer::childCount() + own;
}

void ScoreCanvasAccessible::install()
{
    installAccessibleFactory<ScoreEditorCanvas, ScoreCanvasAccessible>();
}

ScoreEditorCanvas* ScoreCanvasAccessible::canvas() const
{
    return static_cast<ScoreEditorCanvas*>(widget());
}

QString ScoreCanvasAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        return localized("a11y.score.label");
    case QAccessible::Value:
        return canvas()->editor().accessibilityValue();
    case QAccessible::Help:
    case QAccessible::Description:
        return localized("a11y.score.hint");
    default:
        return PaintedContainer::text(kind);
    }
}

QStringList ScoreCanvasAccessible::actionNames() const
{
    QStringList names{increaseAction(), decreaseAction()};
    for (const auto& action : canvas()->editor().spokenActions())
        names << action.name;
    return names;
}

void ScoreCanvasAccessible::doAction(const QString& name)
{
    ScoreEditorController& editor = canvas()->editor();
    if (name == increaseAction()) {
        editor.stepSelection(+1);
        return;
    }
    if (name == decreaseAction()) {
        editor.stepSelection(-1);
        return;
    }
    // The actions of the state the list was read in: the selection they move is that one.
    for (const auto& action : editor.spokenActions()) {
        if (action.name == name) {
            action.perform();
            return;
        }
    }
}

} // namespace qv
