/*
 * Presents the painted score canvas to assistive technology as a container of painted parts and
 * real child widgets. entries() merges both into one reading order, and childCount(), child(),
 * indexOfChild() and shownKeys() all derive from it. A painted part is just a key, which
 * CanvasPartAccessible resolves against the canvas's current layout each time it is asked. The
 * order is rebuilt on each call, so an index holds only while the canvas keeps its layout. Actions
 * on a cell or on the canvas itself go to the editor controller.
 */
#include "ScoreEditor/ScoreCanvasAccessible.h"

#include "Accessibility/AccessibleFactory.h"
#include "Notation/SectionChip.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePanels/MarksBandDrawing.h"
#include "Shell/Localization/Localizer.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace qv {

namespace {

using Key = PaintedElement::Key;

// Keys: (line, index of a measure cell) for the cells; (line, firstMarkArea + k) for the k-th
// mark over a line (each explains itself); (line, lyricsPart) for the lyrics under it; (trailingLine, 0) for
// the lyrics after the last line. The song form's bands count by their placed lines instead: (placed line,
// endingsPart) for an ending band, (placed line, firstChipPart − c) for its line's chip c.
constexpr std::int64_t firstMarkArea = std::int64_t{1} << 32;
// The second number alone tells the kinds apart: cells from 0 up to 2^32, marks from there on, and
// the negative values for the rest. Chips run downwards without a limit, so firstChipPart has to
// stay the lowest constant: chip 3 is −4 − 3 = −7, and −4 − (−7) gives 3 again.
constexpr std::int64_t lyricsPart = -2;
constexpr std::int64_t endingsPart = -3;
constexpr std::int64_t firstChipPart = -4;
constexpr std::int64_t trailingLine = -1;

// One painted part, found through its key on each call and holding no layout data of its own. The
// lookups index vectors without a bounds check, so isValid() has to be tested first. line() takes
// the key's first number as a canvas line and placed() as a placed line of the song form; a key
// must go to the one that fits its kind.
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
            return SectionChip::name(chip->label, chip->passes);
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
        } else if (const auto mark = markArea()) {
            return mark->second;
        } else {
            // Only the lyrics key is left here. entries() lists it just for lines that have
            // lyrics, which is why the optional is read without a test.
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
    // The mark's area over its band and what it explains.
    std::optional<std::pair<QRectF, QString>> markArea() const
    {
        // The order of the tests matters: the trailing key and the song form's keys are turned
        // away before line() is called, as their first number is no index into the canvas's lines.
        if (!isValid() || key().first == trailingLine || key().second < firstMarkArea || !line().marks)
            return std::nullopt;
        const auto areas = MarksBandDrawing::helpAreas(*line().marks);
        const auto k = static_cast<std::size_t>(key().second - firstMarkArea);
        return k < areas.size() ? std::optional(areas[k]) : std::nullopt;
    }
    const ScoreSections::Section* chipSection() const
    {
        if (!isValid() || key().second > firstChipPart)
            return nullptr;
        return &placed().sections[static_cast<std::size_t>(firstChipPart - key().second)].section;
    }
    const MeasureStripCell* cell() const
    {
        if (!isValid() || key().first == trailingLine || key().second < 0 || key().second >= firstMarkArea)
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
            // The endings stand below the chips if there are any: with the origin at y 100 and a
            // band height of 20, the top is 120 with chips and 100 without. The width leaves the
            // origin's x free on both sides, so a canvas 800 wide with x 24 gives 752.
            const double top = band.origin.y() + (band.sections.empty() ? 0 : SectionBands::bandHeight);
            return {band.origin.x(), top, canvas()->width() - 2 * band.origin.x(), SectionBands::bandHeight};
        }
        if (key().first == trailingLine)
            return extras().trailingFrame();
        if (const auto mark = markArea())
            return mark->first.translated(line().marksOrigin);
        return {line().lyricsOrigin, line().lyrics->size()};
    }
};

} // namespace

ScoreCanvasAccessible::ScoreCanvasAccessible(ScoreEditorCanvas* canvas)
    : PaintedContainer(canvas, QAccessible::Graphic)
{
}

std::vector<ScoreCanvasAccessible::Entry> ScoreCanvasAccessible::entries() const
{
    const auto& lines = canvas()->extras().lines();
    // The line a y of the canvas lies on: the last whose strip starts at or above it.
    const auto lineAt = [&lines](double y) {
        const auto after = std::upper_bound(
            lines.begin(), lines.end(), y, [](double at, const auto& line) { return at < line.strip.top(); });
        return static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - lines.begin() - 1, 0));
    };
    struct Placed {
        std::size_t line;
        QPointF at;
        Entry entry;
    };
    // Holds the bands first and the child widgets after them, with bandCount as the border. Each
    // has the line it belongs to, so that the loop over the lines can merge them in.
    std::vector<Placed> placed;
    const auto& bands = canvas()->sectionBands().placed();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const auto band = static_cast<std::int64_t>(i);
        const std::size_t line = lineAt(bands[i].origin.y());
        for (std::size_t c = 0; c < bands[i].sections.size(); ++c)
            placed.push_back({line, bands[i].origin, {{band, firstChipPart - static_cast<std::int64_t>(c)}}});
        if (!bands[i].endings.empty())
            placed.push_back({line, bands[i].origin, {{band, endingsPart}}});
    }
    // The bands stand under the strip and over the lyric fields of their line.
    const std::size_t bandCount = placed.size();
    for (int j = 0; j < QAccessibleWidget::childCount(); ++j) {
        QAccessibleInterface* own = QAccessibleWidget::child(j);
        const auto* field = own != nullptr ? qobject_cast<const QWidget*>(own->object()) : nullptr;
        const QPointF at = field != nullptr ? QPointF(field->mapTo(canvas(), QPoint())) : QPointF();
        placed.push_back({lineAt(at.y()), at, {{}, j}});
    }
    // The widgets are sorted by line, then from top to bottom and left to right, because the merge
    // passes over them once. The bands are left in the order in which they were placed.
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(bandCount), placed.end(),
                     [](const Placed& a, const Placed& b) {
                         return std::tuple(a.line, a.at.y(), a.at.x())
                                < std::tuple(b.line, b.at.y(), b.at.x());
                     });
    // Each line gives its cells, marks, bands, child widgets and lyrics, in that order. A line
    // with two cells, one mark, one chip, two fields and lyrics takes indexes 0–1, 2, 3, 4–5 and
    // 6. The iterators are taken here because the vector no longer grows.
    std::vector<Entry> order;
    auto nextBand = placed.begin();
    const auto bandsEnd = placed.begin() + static_cast<std::ptrdiff_t>(bandCount);
    auto nextField = bandsEnd;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto line = static_cast<std::int64_t>(i);
        for (std::size_t c = 0; c < lines[i].cells.size(); ++c)
            order.push_back({{line, static_cast<std::int64_t>(c)}});
        if (lines[i].marks)
            for (std::size_t k = 0; k < MarksBandDrawing::helpAreas(*lines[i].marks).size(); ++k)
                order.push_back({{line, firstMarkArea + static_cast<std::int64_t>(k)}});
        for (; nextBand != bandsEnd && nextBand->line == i; ++nextBand)
            order.push_back(nextBand->entry);
        for (; nextField != placed.end() && nextField->line == i; ++nextField)
            order.push_back(nextField->entry);
        if (lines[i].lyrics)
            order.push_back({{line, lyricsPart}});
    }
    if (!canvas()->extras().trailing().empty())
        order.push_back({{trailingLine, 0}});
    // Without lines, nothing stands over them: what there is comes in its own order.
    for (; nextBand != bandsEnd; ++nextBand)
        order.push_back(nextBand->entry);
    for (; nextField != placed.end(); ++nextField)
        order.push_back(nextField->entry);
    return order;
}

std::vector<PaintedElement::Key> ScoreCanvasAccessible::shownKeys() const
{
    // A negative widget index marks a painted entry; the child widgets have no key of their own
    // and are left out.
    std::vector<Key> keys;
    for (const Entry& entry : entries())
        if (entry.widget < 0)
            keys.push_back(entry.key);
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
    return static_cast<int>(entries().size());
}

QAccessibleInterface* ScoreCanvasAccessible::child(int index) const
{
    const auto order = entries();
    if (index < 0 || index >= static_cast<int>(order.size()))
        return nullptr;
    const Entry& entry = order[static_cast<std::size_t>(index)];
    // Child widgets are answered by Qt's own interface for them, painted parts by the element for
    // their key.
    return entry.widget >= 0 ? QAccessibleWidget::child(entry.widget) : element(entry.key);
}

int ScoreCanvasAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // The reverse of child(). A painted element counts only if this container is its parent, and
    // is then matched by key; anything else is looked up among Qt's children and matched by that
    // index. What belongs to neither gives −1.
    const auto* painted = dynamic_cast<const PaintedElement*>(child);
    const bool ours = painted != nullptr && painted->parent() == this;
    const int own = ours ? -1 : QAccessibleWidget::indexOfChild(child);
    if (!ours && own < 0)
        return -1;
    const auto order = entries();
    const auto found = std::ranges::find_if(order, [&](const Entry& entry) {
        return ours ? entry.widget < 0 && entry.key == painted->key() : entry.widget == own;
    });
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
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
    // The two step actions come first, then those the editor offers in its present state, so the
    // list can differ from one call to the next.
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
        // Names are the only link to the list that was read out: the first match runs, and a name
        // the editor no longer offers does nothing.
        if (action.name == name) {
            action.perform();
            return;
        }
    }
}

} // namespace qv
