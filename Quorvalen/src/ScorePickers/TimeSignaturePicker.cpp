/*
 * Draws a time signature as a button and offers presets and groupings in its popover. The button
 * has two looks, a palette row or a compact well with a chevron, chosen once at construction by
 * whether a title is given. A click in the popover writes through the binding, refreshes the
 * button and dismisses the popup, in that order. The popover's content is built from the signature
 * current at opening, so showing new groupings takes another opening.
 */
#include "ScorePickers/TimeSignaturePicker.h"

#include "Notation/EngravingGlyphs.h"
#include "Notation/MusicTermNames.h"
#include "ScorePickers/SignatureChoices.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/WrappingRow.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

QString spokenSignature(const TimeSignature& signature)
{
    return localizedFormat("a11y.signature",
                           {std::int64_t{signature.beats()},
                            std::int64_t{TimeSignatureSign::unitDenominator(signature.unit())}});
}

// Cells and chips share their look: the accent fill when selected, else a faint rim, on corners
// that flow out of the sides.
void paintChoiceFace(QPainter& painter, const QWidget& widget, bool selected, double radius)
{
    // The half-pixel inset keeps the one-pixel rim wholly inside the widget: in a 40-point cell
    // the frame runs from 0.5 to 39.5.
    const QRectF frame = QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(selected ? BrandColor::accent().color(&widget, 0.12) : QColor(Qt::transparent));
    painter.setPen(selected ? QPen(Qt::NoPen) : QPen(BrandColor::text().color(&widget, 0.14), 1));
    painter.drawPath(continuousRoundedRect(frame, radius));
}

// A preset's cell: a button to assistive technology, selected while it is the signature.
class SignatureCell final : public QAbstractButton, public AccessibleControl {
public:
    // The selection is fixed for the cell's life; a new one appears when the popover's content is
    // next built.
    SignatureCell(TimeSignature preset, bool selected, QWidget* parent)
        : QAbstractButton(parent), preset_(std::move(preset)), selected_(selected)
    {
        setToolTip(QString::fromStdString(preset_.label()));
        setAccessibleName(spokenSignature(preset_));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(40, 40);
    }
    bool isSelected() const { return selected_; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return selected_; }
    bool accessiblePressable() const override { return isEnabled(); }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintChoiceFace(painter, *this, selected_, 6);
        // A sign 30 tall in a cell of 40 leaves 5 above and below.
        paintSignatureSign(painter, QRectF(rect()).center(), preset_, 30, BrandColor::text().color(this));
    }

private:
    TimeSignature preset_;
    bool selected_;
};

// A chip for one grouping of the beats, with a small trailing note when it is the default. Its
// size hint and its painting measure text with the same fonts, and must keep doing so for the text
// to fit.
class GroupingChip final : public QAbstractButton {
public:
    GroupingChip(SignatureChoices::Chip chip, QWidget* parent)
        : QAbstractButton(parent), chip_(std::move(chip))
    {
        setText(QString::fromStdString(TimeSignature::groupingLabel(chip_.groups)));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
    }
    const SignatureChoices::Chip& chip() const { return chip_; }
    QSize sizeHint() const override
    {
        const QFontMetricsF label(labelFont());
        double width = label.horizontalAdvance(text());
        // The note adds a gap of 4 and its own width, matching the offset used in paintEvent.
        if (chip_.isDefault)
            width +=
                4 + QFontMetricsF(BrandType::font(8, BrandWeight::regular)).horizontalAdvance(defaultText());
        // The 14 is the 7-point margin on both sides; rounding up keeps a fractional text width
        // from being cut.
        return {int(std::ceil(width + 14)), int(std::ceil(label.height() + 8))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintChoiceFace(painter, *this, chip_.selected, 5);
        painter.setPen(BrandColor::text().color(this));
        painter.setFont(labelFont());
        const double labelWidth = QFontMetricsF(labelFont()).horizontalAdvance(text());
        painter.drawText(QRectF(7, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (chip_.isDefault) {
            // The note is the last thing painted, so the lowered opacity need not be restored.
            painter.setOpacity(0.7);
            painter.setFont(BrandType::font(8, BrandWeight::regular));
            painter.drawText(QRectF(7 + labelWidth + 4, 0, width(), height()),
                             Qt::AlignLeft | Qt::AlignVCenter, defaultText());
        }
    }

private:
    QFont labelFont() const
    {
        QFont font = BrandType::font(BrandType::caption());
        // Bold changes the text's width, so a selected chip can measure wider than the same chip
        // unselected.
        font.setBold(chip_.selected);
        return BrandType::monospacedDigits(font);
    }
    static QString defaultText() { return localized("scores.signature.grouping.default"); }

    SignatureChoices::Chip chip_;
};

QLabel* sectionHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(BrandType::styledText(BrandType::label(), text), parent);
    heading->setFont(BrandType::textFont(BrandType::label()));
    // The capitals are the look: heard as written.
    heading->setAccessibleName(text);
    // The colour is resolved now and written into the style sheet; each opening builds new
    // headings and so resolves it again.
    heading->setStyleSheet(
        QStringLiteral("color: %1;").arg(BrandColor::textTertiary().color(parent).name(QColor::HexArgb)));
    return heading;
}

} // namespace

void paintSignatureSign(QPainter& painter, QPointF centre, const TimeSignature& signature, double height,
                        const QColor& colour)
{
    // Two rows of digits a 2.08th of the height tall, one at the top and one at the bottom,
    // with 0.08 of a digit between them. The engraved digits are 22 points tall: the sign is
    // drawn at that size and scaled to `height`.
    constexpr double digitHeight = 22;
    // This is 45.76: two digits of 22 and a gap of 1.76.
    constexpr double engravedHeight = 2.08 * digitHeight;
    painter.save();
    // Puts the origin at the top of the sign on its centre line, so the vertical positions below
    // count down from the top.
    painter.translate(centre.x(), centre.y() - height / 2);
    // For a height of 30 the scale is about 0.66, which makes each digit about 14.4 tall.
    painter.scale(height / engravedHeight, height / engravedHeight);
    // The rows are centred half a digit in from each end, at 11 and 34.76 before scaling.
    EngravingGlyphs::drawSignature(painter, signature, 0, digitHeight / 2, engravedHeight - digitHeight / 2,
                                   colour);
    painter.restore();
}

// The base gets an empty glyph because the real one depends on the signature; refresh() supplies
// it once binding_ is set.
TimeSignaturePicker::TimeSignaturePicker(Binding binding, std::optional<QString> paletteTitle,
                                         QWidget* parent)
    : PopoverMenuRow(Side::below, paletteTitle.value_or(QString()), {}, parent), binding_(std::move(binding)),
      palette_(paletteTitle.has_value())
{
    setObjectName(QStringLiteral("timeSignaturePicker"));
    setToolTip(localized("scores.signature.help"));
    // Replaces the name the base class took from the title.
    setAccessibleName(localized("scores.signature.help"));
    refresh();
}

void TimeSignaturePicker::setPaletteActive(bool active)
{
    paletteActive_ = active;
    refresh();
}

// Must run after the signature or the active state changes, since the glyph keeps copies of both
// from this moment.
void TimeSignaturePicker::refresh()
{
    const TimeSignature current = signature();
    const bool active = paletteActive_;
    // The colour handed in is ignored: the sign takes the accent only while the palette row is
    // active, so an open popover alone does not tint it.
    setGlyph([this, current, active](QPainter& painter, const QRectF& box, const QColor&) {
        paintSignatureSign(painter, box.center(), current, 21,
                           (active ? BrandColor::accent() : BrandColor::text()).color(this));
    });
    setRow(std::nullopt, active);
    // Has to follow setRow, which with no value sets the spoken value to an empty string.
    setSpokenValue(spokenSignature(current));
    // The compact width depends on the digits, so the layout must ask for the size again.
    updateGeometry();
}

QSize TimeSignaturePicker::sizeHint() const
{
    if (palette_)
        return PopoverMenuRow::sizeHint();
    const TimeSignature current = signature();
    const double glyph = TimeSignatureSign::width(current.beats(), current.unit(), 13).width;
    // From the left: margin 8, sign, gap 5, chevron 8, margin 8. A sign 12 wide gives 41.
    return {int(std::ceil(8 + glyph + 5 + 8 + 8)), 30};
}

void TimeSignaturePicker::paintEvent(QPaintEvent* event)
{
    if (palette_) {
        // The base opens its own painter on this widget, so this branch must return before the one
        // below is created.
        PopoverMenuRow::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(shownOpacity());
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::well().color(this));
    painter.drawPath(continuousRoundedRect(QRectF(rect()), 6));
    const TimeSignature current = signature();
    const double glyph = TimeSignatureSign::width(current.beats(), current.unit(), 13).width;
    paintSignatureSign(painter, QPointF(8 + glyph / 2, height() / 2.0), current, 26,
                       BrandColor::text().color(this));
    // The chevron is placed by its centre: past the margin, the sign and the gap of 5, then half
    // its size of 8.
    Symbols::paint(painter, "chevron.down", QPointF(8 + glyph + 5 + 4, height() / 2.0), 8,
                   BrandColor::textTertiary().color(this), QFont::Bold);
}

QWidget* TimeSignaturePicker::makeChoices()
{
    const TimeSignature current = signature();
    // Made without a parent; openPopover adds it to the frame's layout, which takes it over.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("timeSignatureChoices"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    for (const auto& row : SignatureChoices::familyRows()) {
        auto* block = new QVBoxLayout;
        block->setSpacing(6);
        block->addWidget(
            sectionHeading(QString::fromStdString(MusicTermNames::familyName(row.family)), content));
        auto* cells = new QHBoxLayout;
        cells->setSpacing(6);
        for (const TimeSignature& preset : row.presets) {
            auto* cell = new SignatureCell(preset, SignatureChoices::isSelected(preset, current), content);
            // The preset is captured by value because the rows it comes from are gone after the
            // loop, long before a click.
            connect(cell, &QAbstractButton::clicked, this, [this, preset] {
                // Asks for the signature afresh at the click and decides before writing, as the
                // write may change what signature() returns.
                const auto click = SignatureChoices::clickCell(preset, signature());
                // Called unchecked, so the binding needs a set function. It comes first so that
                // the refresh and any reopened popover see the new value.
                binding_.set(click.written);
                refresh();
                // The popup is deleted on close through the event loop, so this cell outlives its
                // own click handler, and openPopover finds no popup in its way.
                dismiss();
                // A signature with groupings opens again at once, its grouping block shown.
                if (!click.closes)
                    openPopover();
            });
            cells->addWidget(cell);
        }
        cells->addStretch(1);
        block->addLayout(cells);
        column->addLayout(block);
    }
    // Empty when the signature has no grouping choices, and then the popover ends after the preset
    // rows.
    const auto chips = SignatureChoices::chips(current);
    if (!chips.empty()) {
        auto* grouping = new QWidget(content);
        grouping->setObjectName(QStringLiteral("groupingBlock"));
        grouping->setFixedWidth(292);
        auto* block = new QVBoxLayout(grouping);
        block->setContentsMargins(0, 0, 0, 0);
        block->setSpacing(6);
        block->addWidget(sectionHeading(localized("scores.signature.grouping"), grouping));
        auto* flow = new QWidget(grouping);
        auto* wrapping = new WrappingRow(6, 6, flow);
        for (const auto& chip : chips) {
            auto* button = new GroupingChip(chip, flow);
            connect(button, &QAbstractButton::clicked, this, [this, chip] {
                // A chip changes only the grouping, so the popover closes for good.
                binding_.set(SignatureChoices::clickChip(chip, signature()));
                refresh();
                dismiss();
            });
            wrapping->addWidget(button);
        }
        // The chips flow within the block's width; the block is as tall as their lines.
        flow->setFixedSize(292, wrapping->heightForWidth(292));
        block->addWidget(flow);
        column->addWidget(grouping);
    }
    return content;
}

} // namespace qv
