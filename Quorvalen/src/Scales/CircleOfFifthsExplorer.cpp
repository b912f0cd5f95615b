/*
 * Draws the wheel and its side panel from one value, the current key: the picked key if there is
 * one, else the key worked out from the tab's root and scale. A click on a cell or a panel link
 * ends in pick, which stores the key, plays its tonic, repaints the wheel and rebuilds the panel.
 * A new root or scale drops the pick and refreshes the same two parts. The wheel and its cells
 * read the current key each time they paint, while the panel's widgets are made for one key and
 * replaced together.
 */
#include "Scales/CircleOfFifthsExplorer.h"

#include "MusicTheory/NotationCore.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/SpokenElement.h"
#include "Scales/ContentScaled.h"
#include "Scales/ScalesPlayer.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/FirstBaselineRow.h"
#include "Shell/Views/FirstFitLayout.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenLabel.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>
#include <utility>

namespace qv {

namespace {

constexpr double tonicLength = 0.55;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// Angles are in degrees, clockwise from three o'clock, and `to` must be the larger for the sector
// to run clockwise from `from`. The top place runs from -105 to -75.
QPainterPath ringSector(QPointF centre, double from, double to, double inner, double outer)
{
    QPainterPath path;
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    // Qt measures angles counter-clockwise; the circle's angles run clockwise.
    path.arcMoveTo(outerBox, -from);
    // For the top place this starts at 105 in Qt's angles and sweeps -30, ending at 75.
    path.arcTo(outerBox, -from, -(to - from));
    // The inner arc runs backwards, from 75 up to 105. arcTo joins it to the outer arc with a
    // straight edge, and closing the path draws the other edge.
    path.arcTo(innerBox, -to, to - from);
    path.closeSubpath();
    return path;
}

QString circleText(const std::string& text)
{
    return QString::fromStdString(text);
}

QString signatureText(const CircleKey& key)
{
    const auto count = CircleOfFifths::signatureCount(key);
    return count ? circleText(*count) : localized("scales.circle.signature.none");
}

// One of the 24 keys of the wheel: its name (both spellings at place 6) and its
// numeral in the current key, a button of its own for pointer and assistive
// technology alike. [main thread]
class CircleCell : public QAbstractButton, public AccessibleControl {
public:
    // Neighbouring inner cells come closest between 30 and 60 degrees, where their centres are
    // 36.6 apart both across and down. The height of 36 stays just under that, so a taller cell
    // would overlap its neighbour.
    static constexpr double width = 40;
    static constexpr double height = 36;

    CircleCell(CircleOfFifthsExplorer& explorer, const CircleKey& key, QWidget* parent)
        : QAbstractButton(parent), explorer_(explorer), key_(key)
    {
        // The key of a cell doesn't change and the wheel has a fixed size, so place and spoken
        // name are set once here.
        const QPointF centre = CircleOfFifthsExplorer::cellCentre(key);
        setGeometry(QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height).toRect());
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(circleText(CircleOfFifths::keyName(key)) + QStringLiteral(", ")
                          + signatureText(key));
        setAccessibleDescription(localized("a11y.circle.key.hint"));
        reportQuickHelpHover(this, "guide.scales.circle.cell");
        connect(this, &QAbstractButton::clicked, this, [this] { explorer_.pick(key_); });
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    // Both place and ring must match, so at most one of the cells is selected; a key and its
    // relative minor share a place.
    bool accessibleSelected() const override { return key_ == explorer_.currentKey(); }
    bool accessiblePressable() const override { return true; }
    // Going through click() emits the same signal as a pointer press, so assistive technology also
    // ends in the explorer's pick.
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const CircleKey current = explorer_.currentKey();
        const bool isCurrent = key_ == current;
        const BrandTextStyle& style = key_.minor ? BrandType::control() : BrandType::sectionTitle();
        const QString label = circleText(CircleOfFifths::cellLabel(key_));
        const auto numeral = CircleOfFifths::cellNumeral(key_, current);
        BrandMusicText::Options options;
        options.alignment = Qt::AlignCenter;
        options.weight = isCurrent ? BrandWeight::bold : BrandWeight::semibold;
        const QColor ink = isCurrent    ? BrandColor::ink().color(this)
                           : key_.minor ? BrandColor::textSecondary().color(this)
                                        : BrandColor::text().color(this);
        const QStringList lines = label.split(u'\n');
        // Only a place 6 label has two lines. The factor divides by the style's own size because
        // the two rings use different styles.
        if (lines.size() > 1)
            options.scale = 9 / style.size;
        // Lines are set 2 closer than their measured height. The drawing box below adds the 2
        // back, so the boxes overlap a little instead of cutting the text.
        const double lineHeight = BrandMusicText::size(lines.front(), style, options).height() - 2;
        BrandMusicText::Options small;
        small.alignment = Qt::AlignCenter;
        small.scale = 8.0 / 11;
        small.weight = BrandWeight::bold;
        // Without a numeral the height is 0, which leaves the name centred alone in the cell.
        const double numeralHeight =
            numeral ? BrandMusicText::size(circleText(*numeral), BrandType::caption(), small).height() : 0;
        // Centres names and numeral as one block. With two lines spaced 10 apart and a numeral 10
        // high, the block is 30 high and starts at 18 - 15 = 3.
        double y = height / 2 - (lineHeight * lines.size() + numeralHeight) / 2;
        painter.setPen(ink);
        for (const QString& line : lines) {
            BrandMusicText::draw(painter, QRectF(0, y, width, lineHeight + 2), line, style, options);
            y += lineHeight;
        }
        // By now y has moved past the last line of the name, so the numeral sits directly below
        // it.
        if (numeral) {
            painter.setPen(isCurrent ? BrandColor::ink().color(this) : BrandColor::music().color(this));
            BrandMusicText::draw(painter, QRectF(0, y, width, numeralHeight), circleText(*numeral),
                                 BrandType::caption(), small);
        }
    }

private:
    CircleOfFifthsExplorer& explorer_;
    CircleKey key_;
};

// The wheel itself: rings, the current key's block and cell and the centre name,
// under the 24 cells.
class CircleView : public QWidget {
public:
    CircleView(CircleOfFifthsExplorer& explorer, QWidget* parent) : QWidget(parent), explorer_(explorer)
    {
        // cellCentre computes its points in a square of this same side, so the cells match the
        // painted rings only while the two sizes agree.
        setFixedSize(CircleOfFifthsExplorer::circleSide, CircleOfFifthsExplorer::circleSide);
        // The first twelve are the major keys and the rest the minor ones: n = 15 is the minor key
        // at place 3. Each cell is a child of the wheel, which owns it and is painted before it,
        // so the cell's text lies over the rings.
        for (int n = 0; n < 24; ++n)
            new CircleCell(explorer_, CircleKey{n % 12, n >= 12}, this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre(CircleOfFifthsExplorer::circleSide / 2.0,
                             CircleOfFifthsExplorer::circleSide / 2.0);
        const CircleKey current = explorer_.currentKey();
        const QColor accent = BrandColor::accent().color(this);
        for (int place = 0; place < 12; ++place) {
            // Subtracting 90 turns place 0 to the top. Each sector reaches 15 degrees to either
            // side, so twelve of them close the circle.
            const double angle = place * 30 - 90;
            painter.fillPath(ringSector(centre, angle - 15, angle + 15, 120, 166),
                             BrandColor::pageRaised().color(this));
            painter.fillPath(ringSector(centre, angle - 15, angle + 15, 80, 120),
                             BrandColor::surface().color(this));
            painter.strokePath(ringSector(centre, angle - 15, angle + 15, 80, 166),
                               QPen(BrandColor::pageBottom().color(this), 1.5));
        }
        const double keyAngle = current.position * 30 - 90;
        // The block spans three places, the current one and a neighbour on each side, in both
        // rings. These are the six cells for which cellNumeral returns a numeral. For place 0 it
        // runs from -135 to -45.
        const QPainterPath block = ringSector(centre, keyAngle - 45, keyAngle + 45, 80, 166);
        // The tint is translucent and must follow the rings, which would otherwise cover it; the
        // solid fill of the current cell then goes over the tint.
        painter.fillPath(block, BrandColor::accent().color(this, 0.12));
        painter.strokePath(block, QPen(accent, 1.5));
        painter.fillPath(current.minor ? ringSector(centre, keyAngle - 15, keyAngle + 15, 80, 120)
                                       : ringSector(centre, keyAngle - 15, keyAngle + 15, 120, 166),
                         accent);
        // drawEllipse would also stroke with the current pen, so the pen is turned off. The radius
        // of 74 leaves a gap of 6 before the inner ring at 80.
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::pageBottom().color(this));
        painter.drawEllipse(centre, 74, 74);

        BrandMusicText::Options middle;
        middle.alignment = Qt::AlignCenter;
        painter.setPen(BrandColor::music().color(this));
        // The box of the name ends 8 below the centre and that of the signature starts 10 below
        // it, so the two don't meet.
        BrandMusicText::draw(painter, QRectF(centre.x() - 70, centre.y() - 8 - 16, 140, 32),
                             circleText(CircleOfFifths::keyName(current)), BrandType::tabTitle(), middle);
        BrandMusicText::Options signature = middle;
        signature.weight = BrandWeight::semibold;
        painter.setPen(BrandColor::textSecondary().color(this));
        BrandMusicText::draw(painter, QRectF(centre.x() - 70, centre.y() + 20 - 10, 140, 20),
                             signatureText(current), BrandType::body(), signature);
    }

private:
    CircleOfFifthsExplorer& explorer_;
};

// An underlined accent link that picks a key.
class KeyLink : public QAbstractButton {
public:
    KeyLink(const QString& text, QWidget* parent) : QAbstractButton(parent)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setAccessibleDescription(localized("a11y.circle.key.hint"));
    }
    QSize sizeHint() const override
    {
        // The extra 2 in height is the strip for the underline, which textRect takes off again
        // before the text is measured or drawn.
        return BrandMusicText::size(text(), BrandType::body(), textOptions()).toSize() + QSize(2, 2);
    }

    // The baseline of the key's text, drawn above the underline's 2 points.
    static double baseline(const QWidget& link, const QSize& size)
    {
        // The cast is unchecked: this may be given to a row only together with a KeyLink. It
        // measures in the same rectangle that paintEvent draws in, which keeps the reported
        // baseline true to the painted one.
        return BrandMusicText::baselineIn(textRect(size), static_cast<const KeyLink&>(link).text(),
                                          BrandType::body(), textOptions());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(BrandColor::accent().color(this));
        BrandMusicText::draw(painter, textRect(size()), text(), BrandType::body(), textOptions());
        // The line lies inside the bottom 2 points that textRect leaves free of text.
        painter.drawLine(QPointF(0, height() - 1.5), QPointF(width(), height() - 1.5));
    }

private:
    static BrandMusicText::Options textOptions()
    {
        BrandMusicText::Options options;
        options.weight = BrandWeight::semibold;
        return options;
    }
    static QRectF textRect(const QSize& size)
    {
        return QRectF(QPointF(), QSizeF(size)).adjusted(0, 0, 0, -2);
    }
};

// A chord of the key: its numeral above its name, outlined.
class KeyChordChip : public QWidget {
public:
    KeyChordChip(const QString& numeral, const QString& name, bool diminished, QWidget* parent)
        : QWidget(parent), numeral_(numeral), name_(name), diminished_(diminished)
    {
        setAccessibleName(numeral + u' ' + name);
        // The minimum is taken once from the texts, which don't change after construction, so a
        // narrow row can't squeeze the chip below them.
        setMinimumSize(sizeHint());
    }
    QSize sizeHint() const override
    {
        const QSizeF top = BrandMusicText::size(numeral_, BrandType::caption(), weight());
        const QSizeF bottom = BrandMusicText::size(name_, BrandType::body(), weight());
        // The height adds 5 above, 2 between the texts and 5 below, and paintEvent relies on these
        // amounts. With texts 10 and 14 high the chip is 36 high; the name starts at 17 and gets
        // 36 - 10 - 12 = 14.
        return {static_cast<int>(std::ceil(std::max(top.width(), bottom.width()) + 12)),
                static_cast<int>(std::ceil(top.height() + 2 + bottom.height() + 10))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a point of inset keeps the stroke, 1 wide and centred on the path, inside the
        // widget.
        const QPainterPath frame = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6);
        painter.strokePath(
            frame,
            QPen(diminished_ ? BrandColor::line().color(this) : BrandColor::accent().color(this, 0.6), 1));
        BrandMusicText::Options options = weight();
        options.alignment = Qt::AlignCenter;
        const double top = BrandMusicText::size(numeral_, BrandType::caption(), options).height();
        painter.setPen(BrandColor::textTertiary().color(this));
        BrandMusicText::draw(painter, QRectF(0, 5, width(), top), numeral_, BrandType::caption(), options);
        painter.setPen(BrandColor::text().color(this));
        BrandMusicText::draw(painter, QRectF(0, 5 + top + 2, width(), height() - top - 12), name_,
                             BrandType::body(), options);
    }

private:
    static BrandMusicText::Options weight()
    {
        BrandMusicText::Options options;
        options.weight = BrandWeight::semibold;
        return options;
    }

    QString numeral_;
    QString name_;
    bool diminished_;
};

} // namespace

// The followed root and scale start from the state as it is now, so a first change that touches
// neither is ignored.
CircleOfFifthsExplorer::CircleOfFifthsExplorer(AppState& state, ScalesPlayer& player, QWidget* parent)
    : QWidget(parent), state_(state), player_(player), followedRoot_(state.rootNote()),
      followedScale_(state.selectedScale().id)
{
    setAccessibleName(localized("scales.chords.mode.circle"));
    circle_ = new CircleView(*this, this);
    panel_ = new QWidget(this);
    panel_->setMinimumWidth(320);
    panelLayout_ = new QVBoxLayout(panel_);
    panelLayout_->setContentsMargins(0, 0, 0, 0);
    panelLayout_->setSpacing(14);
    reportQuickHelpHover(panel_, "guide.scales.circle.panel");
    auto* layout = new FirstFitLayout(32, 20, Qt::AlignTop, this);
    layout->addWidget(circle_);
    layout->addWidget(panel_);
    layout->setStretchInColumn(true);
    layout->setLastFillsRow(true);

    connect(&state_, &AppState::changed, this, [this] {
        // Other changes of the state must not discard a pick, so only a different root or scale id
        // gets past this point.
        if (state_.rootNote() == followedRoot_ && state_.selectedScale().id == followedScale_)
            return;
        followedRoot_ = state_.rootNote();
        followedScale_ = state_.selectedScale().id;
        // The pick has to go before the refresh, because both the wheel and the panel ask
        // currentKey, which prefers a pick.
        picked_.reset();
        circle_->update();
        refreshPanel();
    });
    refreshPanel();
}

CircleKey CircleOfFifthsExplorer::currentKey() const
{
    // value_or evaluates its argument even when a key is picked, so the root and scale of the
    // state are read on each call.
    return picked_.value_or(
        CircleOfFifths::keyFromScale(state_.rootNote(), state_.selectedScale().intervals));
}

void CircleOfFifthsExplorer::pick(const CircleKey& key)
{
    // The key is stored first because the repaint and the rebuilt panel read it back through
    // currentKey. The tab's own root and scale stay as they are.
    picked_ = key;
    player_.playSequence({CircleOfFifths::tonicMidi(key)}, tonicLength, tonicLength, tonicLength);
    circle_->update();
    refreshPanel();
}

QPointF CircleOfFifthsExplorer::cellCentre(const CircleKey& key)
{
    // These are the middles of the painted rings, 80 to 120 and 120 to 166, and must move with
    // them.
    const double distance = key.minor ? 100 : 143;
    // Place 3 gives angle 0, so its major cell is centred at 170 + 143 = 313 across and 170 down.
    const double angle = radians(key.position * 30 - 90);
    return {circleSide / 2.0 + distance * std::cos(angle), circleSide / 2.0 + distance * std::sin(angle)};
}

QString CircleOfFifthsExplorer::panelTitle() const
{
    const CircleKey key = currentKey();
    const auto notes = CircleOfFifths::keyNotes(key);
    // Only the bare tonic goes into the title; the choice of localized text tells major from
    // minor.
    const std::string tonic = notes.empty() ? std::string() : CircleOfFifths::noteText(notes.front());
    return localizedFormat(key.minor ? "scales.circle.key.minor" : "scales.circle.key.major", {tonic});
}

void CircleOfFifthsExplorer::refreshPanel()
{
    // takeAt hands over the layout item but deleting that item doesn't delete its widget, so both
    // are released. The widget goes through deleteLater because a panel link may be the sender:
    // its click runs pick and then this method while the link is still emitting. The closing
    // stretch is an item without a widget.
    while (QLayoutItem* item = panelLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // The old pointers lead to widgets now waiting for deletion, so they are dropped before new
    // links are added.
    links_.clear();
    const CircleKey key = currentKey();
    // The labels below are new and have missed any factor applied earlier, so the one in force is
    // looked up from the explorer upwards.
    const double textScale = ContentScaled::scaleAt(*this);
    auto* title = new BrandMusicLabel(panelTitle(), BrandType::sectionTitle(), BrandColor::music(), panel_);
    ContentScaled::follow(*title, textScale);
    panelLayout_->addWidget(title);

    // Each row is spoken once: the signature's as one element, its label then its value; a
    // link's by the link, which says its label before its key.
    const auto row = [&](std::string_view labelKey, QWidget* line, QWidget* value,
                         FirstBaselineRow::Baseline valueBaseline) {
        auto* layout = new FirstBaselineRow(line, 10);
        auto* label = new BrandSectionLabel(localized(labelKey), line);
        // The label paints in the caption font: its baseline is measured in that font.
        label->setFont(BrandType::textFont(BrandType::label()));
        label->setFixedWidth(130);
        markAsDecorative(*label);
        // The value was made without a parent; from here the line owns it, and it goes when the
        // line is deleted.
        value->setParent(line);
        layout->addWidget(label, FirstBaselineRow::centredTextBaseline);
        layout->addWidget(value, std::move(valueBaseline));
        panelLayout_->addWidget(line);
    };
    QStringList signature;
    for (const Note& note : CircleOfFifths::signatureNotes(key))
        signature << circleText(CircleOfFifths::noteText(note));
    // D major reads "2♯ — F♯ C♯". A key without accidentals shows only the localized wording, with
    // no dash.
    const QString signatureValue = signature.isEmpty()
                                       ? signatureText(key)
                                       : signatureText(key) + QStringLiteral(" — ") + signature.join(u' ');
    auto* value = new BrandMusicLabel(signatureValue, BrandType::body(), BrandColor::text());
    BrandMusicText::Options medium;
    medium.weight = BrandWeight::medium;
    value->setOptions(medium);
    auto* signatureRow = new SpokenElement(localized("scales.circle.signature"), panel_);
    signatureRow->setSpokenValue(signatureValue);
    row("scales.circle.signature", signatureRow, value, FirstBaselineRow::musicTextBaseline);
    // The relative key keeps the place and changes ring. Adding 11 steps back by one without going
    // negative: place 0 gives 11, and place 5 gives 16, so 4. The order here is also the order of
    // links().
    const std::pair<std::string_view, CircleKey> linked[] = {
        {"scales.circle.relative", CircleKey{key.position, !key.minor}},
        {"scales.circle.fifth", CircleKey{(key.position + 1) % 12, key.minor}},
        {"scales.circle.fourth", CircleKey{(key.position + 11) % 12, key.minor}},
    };
    for (const auto& [labelKey, target] : linked) {
        auto* link = new KeyLink(circleText(CircleOfFifths::keyName(target)), nullptr);
        link->setAccessibleName(localized(labelKey) + u' ' + link->text());
        // The click comes after this method has returned and its array is gone, so the handler
        // keeps its own copy of the key.
        const CircleKey chosen = target;
        connect(link, &QAbstractButton::clicked, this, [this, chosen] { pick(chosen); });
        links_.push_back(link);
        row(labelKey, new QWidget(panel_), link, KeyLink::baseline);
    }

    auto* chords = new QWidget(panel_);
    auto* chordsColumn = new QVBoxLayout(chords);
    chordsColumn->setContentsMargins(0, 0, 0, 0);
    chordsColumn->setSpacing(6);
    chordsColumn->addWidget(new BrandSectionLabel(localized("scales.circle.chords"), chords));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    const auto keyChords = CircleOfFifths::keyChords(key);
    // The diminished chord is the second in minor and the seventh in major, as in the tables of
    // keyChords; a change of order there must be made here too.
    for (std::size_t i = 0; i < keyChords.size(); ++i)
        chips->addWidget(new KeyChordChip(circleText(keyChords[i].first), circleText(keyChords[i].second),
                                          i == (key.minor ? 1u : 6u), chords));
    chips->addStretch(1);
    chordsColumn->addLayout(chips);
    // The heading and chips are inside one widget, so the clearing loop of the next refresh
    // removes them with it.
    panelLayout_->addWidget(chords);

    auto* hint = new TokenLabel(localized("scales.circle.hint"), BrandType::font(BrandType::caption()),
                                BrandColor::textSecondary(), panel_);
    hint->setWordWrap(true);
    ContentScaled::follow(*hint, BrandType::caption().size, textScale);
    panelLayout_->addWidget(hint);
    // The stretch takes up spare height, which keeps the rows together at the top.
    panelLayout_->addStretch(1);
}

} // namespace qv
