/*
 * Draws the entry neck and turns clicks and spoken steps into taps on the editor. Painting and hit
 * testing work in unzoomed units, with place giving the positions, while child widgets and
 * captionRect are in pixels, so zoom_ stands at each crossing. fitTo sets zoom, fret range and
 * fret width together, and placeRangeButton has to follow such a change because label, range
 * button, caption and accessory share the header row. The editor holds tuning, selection and
 * scale; its changed signal brings a repaint, a new header and, when the string count differs, a
 * new size.
 */
#include "ScoreEditor/FretboardEntry.h"

#include "ScoreEditor/FretboardAccessible.h"
#include "ScoreWidgets/FloatingToolPanel.h"

#include "Scales/ScaleTexts.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"
#include "Shell/Views/QuickHelpHover.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenModels/Theory/Scale.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace qv {

namespace {

// A colour of the neck, which keeps the dark scheme whatever the page's.
QColor onNeck(const BrandColor& colour, double opacity = 1)
{
    // The opacity multiplies the colour's own alpha: a colour at 0.5 drawn with 0.6 comes out at
    // 0.3.
    QColor drawn = colour.color(ColorScheme::dark);
    drawn.setAlphaF(drawn.alphaF() * opacity);
    return drawn;
}

} // namespace

FretboardEntry::FretboardEntry(ScoreEditorController& editor, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("fretboardEntry"));
    FretboardAccessible::install();
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(static_cast<int>(gutter + narrowestFret * windowFrets));
    reportQuickHelpHover(this, "guide.partitions.fretboard.modes");
    connect(&editor_, &ScoreEditorController::changed, this, [this] {
        // A tuning of another string count changes the neck's height.
        if (stringCount() != laidOutStrings_) {
            laidOutStrings_ = stringCount();
            updateGeometry();
        }
        update();
    });

    rangeText_ = new QLabel;
    rangeText_->setFont(BrandType::monospacedDigits(BrandType::font(10, BrandWeight::semibold)));
    rangeText_->setContentsMargins(8, 3, 8, 3);
    range_ = new BrandChoice(rangeText_, false, this);
    range_->setAccessibleName(localized("a11y.fretboard.range"));
    range_->setCursor(Qt::ArrowCursor);
    connect(range_, &QAbstractButton::clicked, this, &FretboardEntry::switchFretRange);
    // The button follows the caption's width (what a tap does) and the colour scheme.
    connect(&editor_, &ScoreEditorController::changed, this, &FretboardEntry::placeRangeButton);
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this,
            &FretboardEntry::placeRangeButton);
    placeRangeButton();
}

// With a window of 12, the first window ends at fret 12 and the second, starting at 13, at fret 24
// or at the last fret of the neck if that comes sooner.
int FretboardEntry::lastShownFret() const
{
    return spreadsAllFrets_ ? maxFret : std::min(maxFret, firstFret_ + windowFrets - 1);
}

// firstFret_ switches between 1 and the fret after the first window, 13 for a window of 12. fitTo
// leaves it alone, so a neck that spreads all frets and then gets narrow again returns to the
// window last chosen.
void FretboardEntry::switchFretRange()
{
    firstFret_ = firstFret_ == 1 ? windowFrets + 1 : 1;
    placeRangeButton();
    update();
}

// Text and size are set before the move, as centring reads the button's height. The accessory is
// placed at the end, since the same changes of zoom, fret width and range move the end of the
// neck.
void FretboardEntry::placeRangeButton()
{
    const QString shown = QStringLiteral("%1\u2013%2").arg(firstShownFret()).arg(lastShownFret());
    rangeText_->setText(shown);
    rangeText_->setStyleSheet(
        QStringLiteral("color: %1;").arg(BrandColor::text().color(this).name(QColor::HexArgb)));
    range_->setSpokenValue(shown);
    range_->adjustSize();
    // In the caption row, after what a tap does.
    const double after = QFontMetricsF(BrandType::font(11, BrandWeight::medium))
                             .horizontalAdvance(localized(editor_.fretboardLabelKey()))
                         + 8;
    // The label is measured unzoomed, like the painted text, and scaled here; the button itself
    // isn't zoomed.
    range_->move(QPointF(after * zoom_, (captionHeight * zoom_ - range_->height()) / 2).toPoint());
    range_->setVisible(!spreadsAllFrets_);
    placeAccessory();
}

// The accessory must not be null. setParent hides a widget, so it has to be shown again; its own
// cursor keeps the neck's pointing hand off it.
void FretboardEntry::setAccessory(QWidget* accessory)
{
    accessory_ = accessory;
    accessory_->setParent(this);
    accessory_->setCursor(Qt::ArrowCursor);
    accessory_->show();
    placeAccessory();
}

// Width in unzoomed units that the header texts may use. The accessory isn't zoomed, so its pixels
// are divided by the zoom: one 200 wide at zoom 2 takes 100 units, plus 8 of gap. The result
// doesn't go below 0.
double FretboardEntry::headerRoom() const
{
    const double keyboard = gutter + fretWidth_ * shownFretCount();
    if (accessory_ == nullptr)
        return keyboard;
    return std::max(0.0, keyboard - accessory_->sizeHint().width() / zoom_ - 8);
}

void FretboardEntry::placeAccessory()
{
    if (accessory_ == nullptr)
        return;
    // At the trailing end of the keyboard's width, centred on the header row.
    const QSize size = accessory_->sizeHint();
    const double keyboard = (gutter + fretWidth_ * shownFretCount()) * zoom_;
    accessory_->setGeometry(
        QRectF(QPointF(std::max(0.0, keyboard - size.width()), (captionHeight * zoom_ - size.height()) / 2),
               QSizeF(size))
            .toRect());
}

double FretboardEntry::heightFor(std::int64_t strings)
{
    return captionHeight + headerGap + stringSpacing * static_cast<double>(strings) + fretNumberBand;
}

std::int64_t FretboardEntry::stringCount() const
{
    return static_cast<std::int64_t>(editor_.score().tuning().openNotes().size());
}

// Without a known width the widest fret is used. Otherwise the room right of the gutter is shared
// among the frets and held between the two limits, so a wide area can leave space unused at the
// right.
double FretboardEntry::fretWidthFor(double available, int frets)
{
    if (available <= 0)
        return widestFret;
    return std::clamp((available - gutter) / frets, narrowestFret, widestFret);
}

void FretboardEntry::fitTo(QSizeF room, bool floating)
{
    // A floating neck keeps its fixed fret width and zooms with its panel's body both ways.
    double zoom = 1;
    // The smaller ratio wins so that the neck fits both ways: a room twice as wide as floatingRoom
    // but no higher gives 1.
    if (floating && room.width() > 0 && room.height() > 0)
        zoom = std::min(room.height() / floatingRoom.height(), room.width() / floatingRoom.width());
    // All frets where they fit at the narrowest width, the 12-fret window otherwise.
    const bool spreads = floating || room.width() <= 0 || room.width() >= gutter + narrowestFret * maxFret;
    const double fret =
        floating ? floatingFretWidth : fretWidthFor(room.width(), spreads ? maxFret : windowFrets);
    // updateGeometry below can make the layout resize the neck, and resizeEvent leads back here;
    // stopping when nothing changed ends that circle.
    if (zoom == zoom_ && spreads == spreadsAllFrets_ && fret == fretWidth_)
        return;
    zoom_ = zoom;
    spreadsAllFrets_ = spreads;
    fretWidth_ = fret;
    placeRangeButton();
    updateGeometry();
    update();
}

void FretboardEntry::refit()
{
    // In a floating panel the body around the neck fits it to the panel.
    if (qobject_cast<const FloatingToolPanel*>(window()) == nullptr)
        fitTo(QSizeF(size()), false);
}

void FretboardEntry::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refit();
}

// The fit depends on the window the neck stands in, and no resize need come when that has changed
// before showing.
void FretboardEntry::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refit();
}

// Rounded up so that a fraction of a pixel isn't cut off the neck. The width follows the fitted
// fret width, so it changes with fitTo.
QSize FretboardEntry::sizeHint() const
{
    return {static_cast<int>(std::ceil((gutter + fretWidth_ * shownFretCount()) * zoom_)),
            static_cast<int>(std::ceil(heightFor(stringCount()) * zoom_))};
}

QSize FretboardEntry::minimumSizeHint() const
{
    // The whole neck's height: an area lower than the neck scrolls to its lowest strings
    // instead of squeezing them out of sight.
    return {minimumWidth(), sizeHint().height()};
}

// Centre of a position in unzoomed units, string 0 at the top. An open string sits in the middle
// of the gutter, whichever frets are shown; in the window from 13, fret 14 lies 1.5 fret widths
// past the gutter.
QPointF FretboardEntry::place(std::int64_t string, std::int64_t fret) const
{
    const double shown = static_cast<double>(fret - firstShownFret());
    const double x = fret == 0 ? gutter / 2 : gutter + fretWidth_ * (shown + 0.5);
    return {x, captionHeight + headerGap + stringSpacing * (static_cast<double>(string) + 0.5)};
}

QPointF FretboardEntry::centreOf(std::int64_t string, std::int64_t fret) const
{
    return place(string, fret) * zoom_;
}

// The reverse of place, from widget pixels to string and fret, with the gutter as fret 0; nothing
// where a click should have no effect.
std::optional<std::pair<std::int64_t, std::int64_t>> FretboardEntry::positionAt(QPointF point) const
{
    const std::int64_t strings = stringCount();
    if (strings == 0)
        return std::nullopt;
    const QPointF unzoomed = point / zoom_;
    // The header row above the neck is no part of it: a click on its texts enters nothing.
    const double neckTop = captionHeight + headerGap;
    if (unzoomed.y() < neckTop)
        return std::nullopt;
    // The nearest string; between two, the upper one.
    const double row = std::ceil((unzoomed.y() - neckTop) / stringSpacing - 1.0);
    // Measured in string spacings below the neck's top, 1.0 is the border of the first two
    // strings: it gives ceil(0.0), row 0, while 1.2 gives ceil(0.2), row 1. The clamp catches the
    // top edge, where the result is -1.
    const auto string = std::clamp<std::int64_t>(static_cast<std::int64_t>(row), 0, strings - 1);
    // Below the last string a click still counts up to one spacing from its centre: with 6
    // strings, 6.4 spacings down hits string 5, centred at 5.5, and 6.6 is refused.
    if (std::abs(unzoomed.y() - place(string, 0).y()) > stringSpacing || unzoomed.x() < 0)
        return std::nullopt;
    if (unzoomed.x() < gutter)
        return std::pair{string, std::int64_t{0}};
    // Counted from the first fret shown: in the window from 13, 2.3 fret widths give 2 and so fret
    // 15. Past the last shown fret there is nothing to tap.
    const auto shown = static_cast<std::int64_t>(std::floor((unzoomed.x() - gutter) / fretWidth_));
    if (shown >= shownFretCount())
        return std::nullopt;
    return std::pair{string, shown + firstShownFret()};
}

bool FretboardEntry::hasSingleDot(int fret)
{
    return fret == 3 || fret == 5 || fret == 7 || fret == 9 || fret == 15 || fret == 17 || fret == 19
           || fret == 21;
}

bool FretboardEntry::hasDoubleDot(int fret)
{
    return fret == 12 || fret == 24;
}

double FretboardEntry::stringThickness(std::int64_t row)
{
    constexpr std::array<double, 5> widths{1.4, 1.8, 2.3, 2.8, 3.2};
    return widths[static_cast<std::size_t>(std::clamp<std::int64_t>(row, 0, 4))];
}

// Steps over the whole neck, from the open string to the last fret, not just the frets shown. At
// either end nothing changes, so no event is sent.
void FretboardEntry::stepSpokenFret(int direction)
{
    const std::int64_t stepped = std::clamp<std::int64_t>(spokenFret_ + direction, 0, maxFret);
    if (stepped == spokenFret_)
        return;
    spokenFret_ = stepped;
    // A screen reader speaks the new place as soon as the step lands.
    QAccessibleValueChangeEvent changed(this, spokenValue());
    QAccessible::updateAccessibility(&changed);
}

QString FretboardEntry::spokenValue() const
{
    const std::int64_t strings = stringCount();
    // Held inside the tuning; with no strings it becomes 0, and the check below then leaves the
    // note out.
    const std::int64_t string =
        std::clamp<std::int64_t>(editor_.entryString(), 0, std::max<std::int64_t>(strings - 1, 0));
    QString value = spokenFret_ != 0 ? localizedFormat("a11y.score.string", {string + 1, spokenFret_})
                                     : localizedFormat("a11y.score.string.open", {string + 1});
    const std::vector<int> open = editor_.score().tuning().openNotes();
    if (static_cast<std::size_t>(string) < open.size()) {
        // The octave follows the count where midi 60 is C4, as 60 / 12 - 1 is 4; an open 40 with
        // fret 3 gives 43, octave 2.
        const std::int64_t midi = open[static_cast<std::size_t>(string)] + spokenFret_;
        value += QStringLiteral(", ") + QString::fromStdString(spokenNoteName(static_cast<int>(midi)))
                 + QLatin1Char(' ') + QString::number(midi / 12 - 1);
    }
    return value;
}

// Takes the same way into the editor as a click, with the entry string and the walked fret as
// position; a neck without strings does nothing.
void FretboardEntry::tapSpoken()
{
    if (stringCount() > 0)
        editor_.fretboardTap(editor_.entryString(), spokenFret_);
}

void FretboardEntry::moveEntryString(int direction)
{
    editor_.setEntryString(editor_.entryString() + direction);
}

// A rest has no pitch, so it gives an empty text, as does having no single selected note;
// paintEvent then draws no caption and the accessible element lists none.
QString FretboardEntry::headerCaption() const
{
    // The chord under the cursor and its scale come first; the selected note's name otherwise.
    if (const std::optional<QString> chord = editor_.fretboardCaption())
        return *chord;
    if (const TranscribedNote* single = editor_.singleSelectedNote(); single != nullptr && !single->isRest())
        return QString::fromStdString(NoteNaming::pitchName(static_cast<int>(single->midiNote())));
    return {};
}

// The caption's place in widget pixels, also read by its accessible element. It begins after the
// label, and after the range button while that shows, and shrinks to width 0 when the accessory
// leaves no room.
QRectF FretboardEntry::captionRect() const
{
    double after = QFontMetricsF(BrandType::font(11, BrandWeight::medium))
                       .horizontalAdvance(localized(editor_.fretboardLabelKey()))
                   + 8;
    if (!spreadsAllFrets_)
        after += range_->width() / zoom_ + 8;
    const double shownWidth = headerRoom();
    return {after * zoom_, 0, std::max(0.0, shownWidth - after) * zoom_, captionHeight * zoom_};
}

// Lists the tones of the highlighted scale over the whole neck, fret 0 included, whatever window
// is shown; the painters pick out theirs. Without a chosen or known scale the list is empty.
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
            // The added 12 keeps the remainder from being negative: open class 4 with tonic 9
            // gives -5 at fret 0, so 7 and no tonic, and 0 at fret 5, the tonic.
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
    // From here all painting is in unzoomed units, so the painters use place and not centreOf.
    painter.scale(zoom_, zoom_);
    const double top = captionHeight + headerGap;
    const double bottom = top + stringSpacing * static_cast<double>(stringCount());
    // What a tap does, then the chord's scale or the selected note in the music colour.
    painter.setFont(BrandType::font(11, BrandWeight::medium));
    painter.setPen(BrandColor::textTertiary().color(this));
    const QString label = localized(editor_.fretboardLabelKey());
    // The texts keep clear of the accessory at the row's end.
    const double shownWidth = headerRoom();
    painter.drawText(QRectF(0, 0, shownWidth, captionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(label, Qt::ElideRight, shownWidth));
    const QString note = headerCaption();
    if (!note.isEmpty()) {
        painter.setFont(BrandType::monospacedDigits(BrandType::font(12, BrandWeight::bold)));
        painter.setPen(BrandColor::music().color(this));
        // captionRect is in pixels, which the scaled painter would zoom a second time.
        const QRectF frame(captionRect().topLeft() / zoom_, captionRect().size() / zoom_);
        painter.drawText(frame, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(painter.font()).elidedText(note, Qt::ElideRight, frame.width()));
    }
    // Later layers cover earlier ones: neck, scale tones, open strings, and the selected note on
    // top.
    paintNeck(painter, top, bottom);
    paintScale(painter);
    paintOpenStrings(painter);
    paintMark(painter);
}

// The neck keeps the dark look of the instrument whatever the page around it.
void FretboardEntry::paintNeck(QPainter& painter, double top, double bottom) const
{
    const int first = firstShownFret();
    const int last = lastShownFret();
    const double right = gutter + fretWidth_ * shownFretCount();
    painter.setPen(Qt::NoPen);
    painter.setBrush(onNeck(BrandColor::neck()));
    painter.drawPath(continuousRoundedRect(QRectF(gutter, top, right - gutter, bottom - top), 6));
    painter.setBrush(onNeck(BrandColor::brass(), 0.45));
    const double middle = (top + bottom) / 2;
    for (int fret = first; fret <= last; ++fret) {
        const double x = place(0, fret).x();
        if (hasDoubleDot(fret)) {
            painter.drawEllipse(QPointF(x, middle - 0.8 * stringSpacing), 3.5, 3.5);
            painter.drawEllipse(QPointF(x, middle + 0.8 * stringSpacing), 3.5, 3.5);
        } else if (hasSingleDot(fret)) {
            painter.drawEllipse(QPointF(x, middle), 4, 4);
        }
    }
    for (int line = 0; line <= shownFretCount(); ++line) {
        const double x = gutter + fretWidth_ * line;
        const bool nut = line == 0 && first == 1;
        painter.setPen(QPen(onNeck(nut ? BrandColor::brass() : BrandColor::fret()), nut ? 3 : 1.5));
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
    for (int fret = first; fret <= last; ++fret) {
        const bool marked = hasSingleDot(fret) || hasDoubleDot(fret);
        painter.setFont(BrandType::monospacedDigits(
            BrandType::font(9, marked ? BrandWeight::bold : BrandWeight::medium)));
        // The numbers stand below the neck on the page, so unlike the neck's own parts they take
        // the page's scheme.
        painter.setPen((marked ? BrandColor::music() : BrandColor::textTertiary()).color(this));
        const double x = place(0, fret).x();
        painter.drawText(QRectF(x - fretWidth_ / 2, bottom + 1, fretWidth_, 14), Qt::AlignCenter,
                         QString::number(fret));
    }
    const QColor string = onNeck(BrandColor::string(), 0.8);
    for (std::int64_t row = 0; row < stringCount(); ++row) {
        const double y = place(row, 0).y();
        painter.setPen(QPen(string, stringThickness(row)));
        painter.drawLine(QPointF(gutter, y), QPointF(right, y));
    }
}

// The tones of the highlighted scale on the frets, the tonic larger and ringed, each with
// its degree.
void FretboardEntry::paintScale(QPainter& painter) const
{
    const std::optional<ScaleChoice> choice = editor_.fretboardScale();
    // choice is read below without a check, as scaleMarks is empty without one. Marks at fret 0
    // fall before the shown range and are left to paintOpenStrings.
    for (const ScaleMark& mark : scaleMarks()) {
        if (mark.fret < firstShownFret() || mark.fret > lastShownFret())
            continue;
        const QPointF centre = place(mark.string, mark.fret);
        const double radius = mark.tonic ? 9 : 8;
        painter.setPen(Qt::NoPen);
        painter.setBrush(onNeck(BrandColor::musicMuted(), mark.tonic ? 0.6 : 0.3));
        painter.drawEllipse(centre, radius, radius);
        if (mark.tonic) {
            painter.setPen(QPen(onNeck(BrandColor::accent()), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, 11, 11);
        }
        const int pitch = editor_.score().tuning().strings[static_cast<std::size_t>(mark.string)]
                          + static_cast<int>(mark.fret);
        if (const auto degree = Scale::degreeLabel(pitch, choice->scaleID, choice->tonic)) {
            painter.setPen(mark.tonic ? onNeck(BrandColor::ink()) : onNeck(BrandColor::text(), 0.75));
            BrandMusicText::draw(painter, QRectF(centre.x() - 12, centre.y() - 8, 24, 16),
                                 QString::fromStdString(*degree), BrandType::caption(),
                                 {17.0 / 22.0, BrandWeight::semibold, 0.6, Qt::AlignCenter});
        }
    }
}

// The open strings as badges in the page's own colours: filled when the selected note is
// one, tinted when the scale holds it; the entry string's name in the accent colour.
void FretboardEntry::paintOpenStrings(QPainter& painter) const
{
    const std::vector<std::string> names = NoteNaming::tuningStringNames(editor_.score().tuning());
    const std::optional<TabPosition> marked = editor_.selectedNoteFretPosition();
    std::set<std::int64_t> inScale;
    std::set<std::int64_t> tonics;
    for (const ScaleMark& mark : scaleMarks()) {
        if (mark.fret != 0)
            continue;
        inScale.insert(mark.string);
        if (mark.tonic)
            tonics.insert(mark.string);
    }
    for (std::int64_t row = 0; row < stringCount() && static_cast<std::size_t>(row) < names.size(); ++row) {
        const QPointF centre = place(row, 0);
        const QRectF badge(centre.x() - 15, centre.y() - 11, 30, 22);
        const bool filled = marked && marked->string == row && marked->fret == 0;
        QColor fill = BrandColor::text().color(this, 0.1);
        // The selected note outranks the scale's tint, and further down its ink outranks the
        // accent of the entry string.
        if (filled)
            fill = BrandColor::music().color(this);
        else if (inScale.count(row) != 0)
            fill = BrandColor::musicMuted().color(this, tonics.count(row) != 0 ? 0.6 : 0.3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(continuousRoundedRect(badge, 5));
        painter.setFont(BrandType::font(12, BrandWeight::bold));
        const BrandColor& ink = filled                         ? BrandColor::ink()
                                : row == editor_.entryString() ? BrandColor::accent()
                                                               : BrandColor::text();
        painter.setPen(ink.color(this));
        painter.drawText(badge, Qt::AlignCenter,
                         QString::fromStdString(names[static_cast<std::size_t>(row)]));
    }
}

// The selected note on its fret: a dark halo, a disc in the music colour and its fret number.
void FretboardEntry::paintMark(QPainter& painter) const
{
    const std::optional<TabPosition> marked = editor_.selectedNoteFretPosition();
    // An open string, fret 0, is left to its filled badge. A position on a string the tuning lacks
    // isn't drawn.
    if (!marked || marked->fret < firstShownFret() || marked->fret > lastShownFret()
        || marked->string >= stringCount())
        return;
    const QPointF centre = place(marked->string, marked->fret);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 191), 2.5));
    // The halo's pen covers 9.25 to 11.75 from the centre, so it stays just outside the disc of 9
    // that follows.
    painter.drawEllipse(centre, 10.5, 10.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(onNeck(BrandColor::music()));
    painter.drawEllipse(centre, 9, 9);
    painter.setFont(BrandType::monospacedDigits(BrandType::font(10, BrandWeight::bold)));
    painter.setPen(onNeck(BrandColor::ink()));
    painter.drawText(QRectF(centre.x() - 10, centre.y() - 9, 20, 18), Qt::AlignCenter,
                     QString::number(marked->fret));
}

} // namespace qv
