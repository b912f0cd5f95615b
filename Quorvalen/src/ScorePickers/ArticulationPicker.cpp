/*
 * Lets the user set an articulation's attack and length from a popup, and draws the marks shown in
 * the row and in the popup's cells. setCurrent stores the articulation and refreshes the row;
 * makeChoices builds the cells from that stored value. A click on a cell or on the clear button
 * goes through choose, which hands a complete articulation to the apply callback and dismisses the
 * popup. choose leaves current_ alone, so the row shows a new value only once setCurrent is called
 * with it.
 */
#include "ScorePickers/ArticulationPicker.h"

#include "ScorePickers/ArticulationChoices.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ChoiceFrame.h"
#include "QuorvalenDesign/PlateBehind.h"
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace qv {

namespace {

void strokeMark(QPainter& painter, const QPainterPath& path, const QColor& tint, double width,
                Qt::PenJoinStyle join)
{
    QPen pen(tint, width, Qt::SolidLine, Qt::RoundCap, join);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void fillMark(QPainter& painter, const QPainterPath& path, const QColor& tint)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawPath(path);
}

QPainterPath markLine(double x0, double x1, double y)
{
    QPainterPath path;
    path.moveTo(x0, y);
    path.lineTo(x1, y);
    return path;
}

// One cell of the popup: the articulation's marks over its name, framed as a choice.
class ArticulationCell final : public QAbstractButton, public AccessibleControl {
public:
    ArticulationCell(ArticulationChoices::Choice choice, QWidget* parent)
        : QAbstractButton(parent), choice_(std::move(choice))
    {
        setText(localized(choice_.labelKey));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
    }
    const ArticulationChoices::Choice& choice() const { return choice_; }
    // The height is 30 for the marks, 3 between, 12 for the name, and 4 each above and below: 53
    // in all. paintEvent repeats these numbers, so both change together.
    QSize sizeHint() const override { return {62, 30 + 3 + 12 + 8}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return choice_.selected; }
    bool accessiblePressable() const override { return isEnabled(); }
    // Goes through click(), so a press from assistive technology emits the same clicked signal as
    // the mouse and reaches choose.
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintChoiceFrame(painter, QRectF(rect()), choice_.selected, this);
        // At the hinted width of 62 the box starts at (62 - 34) / 2 = 14. It ends at 4 + 30 = 34,
        // so the name below runs from 37 to 49. Dividing by 2.0 keeps the half point at odd
        // widths.
        const QRectF glyph((width() - 34) / 2.0, 4, 34, 30);
        paintArticulation(painter, glyph, choice_.applied, 11, BrandColor::text().color(this));
        painter.setFont(BrandType::font(8, BrandWeight::regular));
        painter.setPen((choice_.selected ? BrandColor::text() : BrandColor::textSecondary()).color(this));
        painter.drawText(QRectF(0, glyph.bottom() + 3, width(), 12), Qt::AlignCenter, text());
    }

private:
    ArticulationChoices::Choice choice_;
};

} // namespace

void paintArticulation(QPainter& painter, const QRectF& box, const Articulation& articulation, double unit,
                       const QColor& tint)
{
    // The pen, brush and render hint changed below are the caller's, so each way out of this
    // function must restore them.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double x = box.center().x();
    const double middle = box.center().y();
    if (articulation.isPlain()) {
        QColor faint = tint;
        faint.setAlphaF(tint.alphaF() * 0.35f);
        QPen pen(faint, 0.12 * unit, Qt::CustomDashLine, Qt::RoundCap, Qt::MiterJoin);
        // A dash of 0.25 / 0.12 pen widths, with a pen of 0.12 units, is 0.25 units long, and so
        // is the gap. The line is one unit long and so shows two dashes.
        pen.setMiterLimit(10);
        // Qt measures dashes in pen widths.
        pen.setDashPattern({0.25 / 0.12, 0.25 / 0.12});
        painter.setPen(pen);
        painter.drawLine(QPointF(x - 0.5 * unit, middle), QPointF(x + 0.5 * unit, middle));
        painter.restore();
        return;
    }
    // y grows downwards, so this is the bottom of the stack of marks: half its extent below the
    // middle. The length mark is centred here and the attack goes above it, which centres the pair
    // as a whole.
    const double y0 = middle + ArticulationGlyph::stackExtent(articulation) * unit / 2;
    using Length = Articulation::Length;
    switch (articulation.length) {
    case Length::normal:
        break;
    case Length::staccato: {
        QPainterPath dot;
        dot.addEllipse(QPointF(x, y0), 0.17 * unit, 0.17 * unit);
        fillMark(painter, dot, tint);
        break;
    }
    case Length::staccatissimo: {
        QPainterPath wedge;
        // The base is on the larger y, so the wedge points up. At unit 10 it is 4.8 wide and 5.8
        // high.
        wedge.moveTo(x - 0.24 * unit, y0 + 0.29 * unit);
        wedge.lineTo(x + 0.24 * unit, y0 + 0.29 * unit);
        wedge.lineTo(x, y0 - 0.29 * unit);
        wedge.closeSubpath();
        fillMark(painter, wedge, tint);
        break;
    }
    case Length::tenuto:
        strokeMark(painter, markLine(x - 0.4 * unit, x + 0.4 * unit, y0), tint, 0.16 * unit, Qt::RoundJoin);
        break;
    case Length::portato: {
        QPainterPath dot;
        dot.addEllipse(QPointF(x, y0), 0.16 * unit, 0.16 * unit);
        fillMark(painter, dot, tint);
        // The portato line sits above its dot: at unit 10 the dot is centred on y0 and the line
        // runs 5.2 higher.
        strokeMark(painter, markLine(x - 0.4 * unit, x + 0.4 * unit, y0 - 0.52 * unit), tint, 0.16 * unit,
                   Qt::RoundJoin);
        break;
    }
    }
    if (articulation.attack != Articulation::Attack::none) {
        // Subtracting moves the attack up from the length mark by the height the engraving
        // measures give for this articulation, so the spacing is not decided here.
        const double ya = y0 - ArticulationGlyph::stackHeight(articulation, unit);
        QPainterPath chevron;
        // An accent opens to the left with its point on the right, 0.92 units wide and 0.6 high.
        // The other attack is an upright peak, 0.68 wide and 0.52 high.
        if (articulation.attack == Articulation::Attack::accent) {
            chevron.moveTo(x - 0.46 * unit, ya - 0.3 * unit);
            chevron.lineTo(x + 0.46 * unit, ya);
            chevron.lineTo(x - 0.46 * unit, ya + 0.3 * unit);
        } else {
            chevron.moveTo(x - 0.34 * unit, ya + 0.26 * unit);
            chevron.lineTo(x, ya - 0.26 * unit);
            chevron.lineTo(x + 0.34 * unit, ya + 0.26 * unit);
        }
        strokeMark(painter, chevron, tint, 0.16 * unit, Qt::RoundJoin);
    }
    painter.restore();
}

ArticulationPicker::ArticulationPicker(std::function<void(const Articulation&)> apply, QWidget* parent)
    : PopoverMenuRow(Side::above, localized("articulation.title"), {}, parent), apply_(std::move(apply))
{
    setObjectName(QStringLiteral("articulationPicker"));
    setToolTip(localized("articulation.help"));
    setCurrent(Articulation::plain());
}

void ArticulationPicker::setCurrent(const Articulation& current)
{
    current_ = current;
    // The glyph is captured by value because the row calls this function whenever it paints, long
    // after setCurrent has returned.
    setGlyph([glyph = ArticulationChoices::rowGlyph(current)](QPainter& painter, const QRectF& box,
                                                              const QColor& colour) {
        paintArticulation(painter, box, glyph, 7, colour);
    });
    setRow(std::nullopt, !current.isPlain());
    // The row shows its marks only as a glyph: a screen reader hears them by name.
    QStringList marks;
    // The front entry of each list is its "none" and is left out by comparing addresses, which
    // works because the loop takes its entries by reference. Accent with staccato yields two
    // names, and a plain articulation yields an empty text.
    for (const auto& choices : {ArticulationChoices::attacks(current), ArticulationChoices::lengths(current)})
        for (const auto& choice : choices)
            if (choice.selected && &choice != &choices.front())
                marks << localized(choice.labelKey);
    setSpokenValue(marks.join(QStringLiteral(", ")));
}

void ArticulationPicker::choose(const Articulation& articulation)
{
    // The callback runs before the popup is dismissed because the reference may point into the
    // clicked cell's own connection, which should not go away while it is being read.
    if (apply_)
        apply_(articulation);
    dismiss();
}

QWidget* ArticulationPicker::makeChoices()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    // Adds one titled row of cells to the column. It captures locals by reference, so it must be
    // called only within this function and not stored.
    const auto section = [&](const char* titleKey, const std::vector<ArticulationChoices::Choice>& choices) {
        auto* title = new QLabel(BrandType::styledText(BrandType::label(), localized(titleKey)), content);
        title->setFont(BrandType::textFont(BrandType::label()));
        // The capitals are the look: heard as written.
        title->setAccessibleName(localized(titleKey));
        title->setStyleSheet(QStringLiteral("color: %1;")
                                 .arg(BrandColor::textTertiary().color(content).name(QColor::HexArgb)));
        auto* block = new QVBoxLayout;
        block->setSpacing(6);
        block->addWidget(title);
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        for (const auto& choice : choices) {
            auto* cell = new ArticulationCell(choice, content);
            // The articulation is copied into the handler, as the list of choices is a temporary
            // that is gone by the time of a click.
            connect(cell, &QAbstractButton::clicked, this,
                    [this, applied = choice.applied] { choose(applied); });
            row->addWidget(cell);
        }
        // The stretch takes the spare width, so the cells stay together at the left.
        row->addStretch(1);
        block->addLayout(row);
        column->addLayout(block);
    };
    section("articulation.axis.attack", ArticulationChoices::attacks(current_));
    section("articulation.axis.length", ArticulationChoices::lengths(current_));
    auto* clear = new QPushButton(localized("articulation.clear"), content);
    clear->setObjectName(QStringLiteral("articulationClear"));
    clear->setFlat(true);
    clear->setFont(BrandType::font(10, BrandWeight::semibold));
    // With nothing set there is nothing to clear, and a disabled button emits no clicked signal.
    clear->setEnabled(!current_.isPlain());
    // Disabled, the whole button fades to 0.4: its text and its tinted well.
    const double shown = current_.isPlain() ? 0.4 : 1.0;
    clear->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 5px 10px; }")
            .arg(BrandColor::text().color(content, shown).name(QColor::HexArgb)));
    // The well fades along with the text: 0.06 * 0.4 = 0.024 when disabled. The colour is worked
    // out inside the function, so it can be asked for anew.
    layPlateBehind(*clear, 4, [clear, shown] { return BrandColor::text().color(clear, 0.06 * shown); });
    connect(clear, &QAbstractButton::clicked, this, [this] { choose(Articulation::plain()); });
    column->addWidget(clear, 0, Qt::AlignLeft);
    return content;
}

} // namespace qv
