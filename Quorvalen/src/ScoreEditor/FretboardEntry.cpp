#include "ScoreEditor/FretboardEntry.h"

#include "PedalWindow/QuickHelpHover.h"
#include "ScoreEditor/ScoreEditorView.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenModels/Theory/Scale.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

FretboardEntry::FretboardEntry(ScoreEditorView& editor, QWidget* parent) : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("fretboardEntry"));
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(static_cast<int>(gutter + 26 * maxFret));
    reportHover(this, "guide.partitions.fretboard.modes");
    connect(&editor_, &ScoreEditorView::changed, this, qOverload<>(&QWidget::update));
}

std::int64_t FretboardEntry::stringCount() const
{
    return static_cast<std::int64_t>(editor_.score().tuning().openNotes().size());
}

double FretboardEntry::fretWidthFor(double available)
{
    if (available <= 0)
        return 44;
    return std::clamp((available - gutter) / maxFret, 26.0, 44.0);
}

void FretboardEntry::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fretWidth_ = fretWidthFor(width());
}

QSize FretboardEntry::sizeHint() const
{
    return {static_cast<int>(std::ceil(gutter + fretWidth_ * maxFret)),
            static_cast<int>(std::ceil(captionHeight + stringSpacing * static_cast<double>(stringCount())))};
}

QPointF FretboardEntry::centreOf(std::int64_t string, std::int64_t fret) const
{
    const double x = fret == 0 ? gutter / 2 : gutter + fretWidth_ * (static_cast<double>(fret) - 0.5);
    return {x, captionHeight + stringSpacing * (static_cast<double>(string) + 0.5)};
}

std::optional<std::pair<std::int64_t, std::int64_t>> FretboardEntry::positionAt(QPointF point) const
{
    const double row = (point.y() - captionHeight) / stringSpacing;
    if (row < 0 || row >= static_cast<double>(stringCount()) || point.x() < 0)
        return std::nullopt;
    const auto string = static_cast<std::int64_t>(row);
    if (point.x() < gutter)
        return std::pair{string, std::int64_t{0}};
    const auto fret = static_cast<std::int64_t>((point.x() - gutter) / fretWidth_) + 1;
    if (fret > maxFret)
        return std::nullopt;
    return std::pair{string, fret};
}

QString FretboardEntry::caption() const
{
    QString text = localized(editor_.fretboardLabelKey());
    // The chord under the cursor and its scale come first; the selected note's name otherwise.
    if (const std::optional<QString> chord = editor_.fretboardCaption())
        text += QStringLiteral(" \u00B7 ") + *chord;
    else if (const TranscribedNote* single = editor_.singleSelectedNote(); single != nullptr && !single->isRest())
        text += QStringLiteral(" \u00B7 ") + QString::fromStdString(single->noteName());
    return text;
}

std::vector<FretboardEntry::ScaleMark> FretboardEntry::scaleMarks() const
{
    const std::optional<ScaleChoice> choice = editor_.fretboardScale();
    const Scale* scale = choice ? Scale::withID(choice->scaleID) : nullptr;
    if (scale == nullptr)
        return {};
    const std::vector<int>& openClasses = editor_.score().tuning().strings;
    std::vector<ScaleMark> marks;
    for (std::int64_t string = 0; string < stringCount(); ++string) {
        if (static_cast<std::size_t>(string) >= openClasses.size())
            break;
        for (int fret = 0; fret <= maxFret; ++fret) {
            const int pitch = openClasses[static_cast<std::size_t>(string)] + fret;
            if (scale->contains(pitch, choice->tonic))
                marks.push_back({string, fret, ((pitch - choice->tonic) % 12 + 12) % 12 == 0});
        }
    }
    return marks;
}

void FretboardEntry::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto position = positionAt(event->position()))
        editor_.fretboardTap(position->first, position->second);
}

void FretboardEntry::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::int64_t strings = stringCount();
    const double top = captionHeight;
    const double bottom = top + stringSpacing * static_cast<double>(strings);
    const double right = gutter + fretWidth_ * maxFret;
    painter.setFont(BrandType::font(BrandType::caption()));
    painter.setPen(BrandColor::textSecondary().color(this));
    painter.drawText(QRectF(0, 0, width(), captionHeight), Qt::AlignLeft | Qt::AlignVCenter, caption());
    painter.fillRect(QRectF(gutter, top, right - gutter, bottom - top), BrandColor::neck().color(this));
    painter.setPen(QPen(BrandColor::fret().color(this), 1));
    for (int fret = 0; fret <= maxFret; ++fret) {
        const double x = gutter + fretWidth_ * fret;
        painter.setPen(QPen(BrandColor::fret().color(this), fret == 0 ? 4 : 1.5));
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
    painter.setPen(BrandColor::textTertiary().color(this));
    for (int fret : {3, 5, 7, 9, 12, 15, 17, 19, 21, 24})
        painter.drawText(QRectF(gutter + fretWidth_ * (fret - 1), bottom - 12, fretWidth_, 12), Qt::AlignCenter,
                         QString::number(fret));
    const std::vector<std::string> names = editor_.score().tuning().displayStringNames(false);
    for (std::int64_t string = 0; string < strings; ++string) {
        const double y = centreOf(string, 0).y();
        const bool entry = string == editor_.entryString();
        painter.setPen(QPen(BrandColor::string().color(this), 1 + 0.5 * static_cast<double>(string)));
        painter.drawLine(QPointF(gutter, y), QPointF(right, y));
        painter.setPen((entry ? BrandColor::accent() : BrandColor::text()).color(this));
        if (static_cast<std::size_t>(string) < names.size())
            painter.drawText(QRectF(0, y - 10, gutter - 6, 20), Qt::AlignRight | Qt::AlignVCenter,
                             QString::fromStdString(names[static_cast<std::size_t>(string)]));
    }
    // The scale under the cursor's chord, faint, its roots ringed, so the hand finds it.
    const QColor scaleColour = BrandColor::accent().color(this, 0.35);
    for (const ScaleMark& mark : scaleMarks()) {
        const QPointF centre = centreOf(mark.string, mark.fret);
        painter.setPen(mark.tonic ? QPen(BrandColor::accent().color(this), 1.5) : QPen(Qt::NoPen));
        painter.setBrush(scaleColour);
        painter.drawEllipse(centre, 6, 6);
    }
    if (const std::optional<TabPosition> marked = editor_.selectedNoteFretPosition()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::accent().color(this));
        painter.drawEllipse(centreOf(marked->string, marked->fret), 10, 10);
    }
}

} // namespace qv
