/*
 * Keeps one bar's string names, notes and pulse count, and paints them as tablature in a strip
 * whose height follows the number of strings. New content arrives through setContent and the
 * horizontal placing through setBarArea; both do nothing when the values are unchanged. The grid
 * and the notes share the same row constants and bar area, so a fret label lands on its string's
 * line. The spoken value is built from the same notes, sorted by position.
 */
#include "BackingScreen/BackingBassTab.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>

#include <algorithm>

namespace qv {

namespace {

// Row n lies at 12 + 16n, so four strings lie at 12, 28, 44 and 60.
constexpr double tabRowSpacing = 16;
constexpr double tabFirstRow = 12;
constexpr double tabLabelHeight = 14;

// String names and fret numbers keep their digits in place as the notes change.
QFont tabLabelFont(const BrandTextStyle& style, QFont::Weight weight)
{
    return BrandType::monospacedDigits(BrandType::font(style.size, weight));
}

} // namespace

BackingBassTab::BackingBassTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bassTab"));
    setAccessibleName(localized("backing.bassnotes"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(stripHeight());
}

void BackingBassTab::setContent(std::vector<std::string> stringNames, std::vector<BassTabNote> notes,
                                std::int64_t pulses)
{
    if (stringNames == stringNames_ && notes == notes_ && pulses == pulses_)
        return;
    // Read before the members are replaced, because the announcement needs both the old and the
    // new spoken text.
    const QString spokenBefore = accessibleValue();
    stringNames_ = std::move(stringNames);
    notes_ = std::move(notes);
    pulses_ = pulses;
    setFixedHeight(stripHeight());
    AccessibleValueText::announceChange(this, spokenBefore, accessibleValue());
    update();
}

int BackingBassTab::stripHeight() const
{
    // The size is unsigned, so without this return an empty list would wrap around at size() - 1
    // and give a huge height.
    if (stringNames_.empty())
        return 24;
    // Four strings give 3 × 16 + 24 = 72: the last row lies at 60, with 12 left below it as above
    // the first.
    return static_cast<int>(static_cast<double>(stringNames_.size() - 1) * tabRowSpacing + 24);
}

void BackingBassTab::setBarArea(double width, double leading)
{
    if (width == barWidth_ && leading == leading_)
        return;
    barWidth_ = width;
    leading_ = leading;
    update();
}

QPointF BackingBassTab::noteCenter(const BassTabNote& note) const
{
    // Notes keep 3% of the bar's width clear at each side. With a width of 680 and a leading of
    // 50, x = 0 lands at 70.4 and x = 1 at 709.6.
    const double margin = 0.03 * barWidth();
    return {leading_ + margin + note.x * (barWidth() - 2 * margin),
            tabFirstRow + tabRowSpacing * note.position.string};
}

QString BackingBassTab::accessibleValue() const
{
    // A copy is sorted, so the painting order stays as given; the stable sort keeps notes at the
    // same x in their given order.
    std::vector<BassTabNote> ordered = notes_;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const BassTabNote& a, const BassTabNote& b) { return a.x < b.x; });
    QStringList parts;
    for (const BassTabNote& note : ordered) {
        const auto string = static_cast<std::size_t>(note.position.string);
        // A string number outside the names gives an empty name, and the fret is still spoken.
        const std::string name =
            note.position.string >= 0 && string < stringNames_.size() ? stringNames_[string] : std::string();
        parts << localizedFormat("backing.a11y.tab.note", {name, std::int64_t{note.position.fret}});
    }
    return parts.join(QStringLiteral(" ; "));
}

void BackingBassTab::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGrid(painter);
    if (!notes_.empty())
        paintNotes(painter);
}

void BackingBassTab::paintGrid(QPainter& painter) const
{
    const BrandColor& lines = BrandColor::textTertiary();
    const auto strings = static_cast<double>(stringNames_.size());
    // At least one pulse, since the line positions below divide by this number.
    const std::int64_t pulses = std::max<std::int64_t>(pulses_, 1);
    // The vertical lines reach 4 beyond the outer strings: with four strings they run from 8 to
    // 64, around rows 12 to 60.
    const double bottom = (strings - 1) * tabRowSpacing + 16;
    for (std::int64_t i = 0; i <= pulses; ++i) {
        const double x = leading_ + static_cast<double>(i) * barWidth() / static_cast<double>(pulses);
        const bool outer = i == 0 || i == pulses_;
        painter.setPen(QPen(lines.color(this, outer ? 0.5 : 0.15), 1));
        painter.drawLine(QPointF(x, 8), QPointF(x, bottom));
    }
    painter.setFont(tabLabelFont(BrandType::caption(), QFont::Black));
    for (std::size_t row = 0; row < stringNames_.size(); ++row) {
        const double y = tabFirstRow + tabRowSpacing * static_cast<double>(row);
        painter.setPen(QPen(lines.color(this, 0.4), 1));
        painter.drawLine(QPointF(leading_, y), QPointF(leading_ + barWidth(), y));
        painter.setPen(BrandColor::music().color(this));
        painter.drawText(QRectF(leading_ - 25 - 20, y - 8, 40, 16), Qt::AlignCenter,
                         QString::fromStdString(stringNames_[row]));
    }
}

void BackingBassTab::paintNotes(QPainter& painter) const
{
    painter.setFont(tabLabelFont(BrandType::control(), QFont::Bold));
    for (const BassTabNote& note : notes_) {
        const QPointF center = noteCenter(note);
        // Frets of two digits need the wider box; both widths stay centred on the note.
        const double boxWidth = note.position.fret >= 10 ? 20 : 14;
        const QRectF box(center.x() - boxWidth / 2, center.y() - tabLabelHeight / 2, boxWidth,
                         tabLabelHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(note.isNow ? BrandColor::music().color(this) : BrandColor::text().color(this, 0.1));
        painter.drawPath(continuousRoundedRect(box, 3));
        painter.setPen((note.isNow ? BrandColor::ink() : BrandColor::text()).color(this));
        painter.drawText(box, Qt::AlignCenter, QString::number(note.position.fret));
    }
}

} // namespace qv
