/*
 * Builds a popup with one entry per amplifier model and hands the chosen model to a callback. The
 * constructor walks `allAmpModels` and pushes the widgets into `rows_` in the same order, so a
 * shared index is what ties a model to its widget. An entry draws itself from its model and its
 * selected flag, which is set once when the popup is built. A click runs the callback, then closes
 * the popup, which deletes itself.
 */
#include "Amp/AmpModelPicker.h"

#include "Amp/AmpButton.h"
#include "Amp/Skin/AmpModelBadge.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Views/TokenColor.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qv {

namespace {

QString modelDescription(AmpModel model)
{
    return QString::fromStdString(localizedDescription(model));
}

} // namespace

class AmpModelPicker::Row : public AmpButton {
public:
    // The selected flag drives the tint, the dot, the name's colour and the tick in `paintEvent`,
    // so it has to be set here. The fixed 324 by 64 size is what the offsets in the painting are
    // laid out for.
    Row(AmpModel model, bool current, QWidget* parent) : AmpButton(parent), model_(model)
    {
        // The description is the row's value only: as a hint too it would be read twice.
        setAccessibleName(ampModelSpokenName(model));
        setSelected(current);
        setFixedSize(324, 64);
    }

    QString accessibleValue() const override { return modelDescription(model_); }

protected:
    // Lays out by hand: the dot is centred at x 16, the texts start at 32 and the tick is centred
    // 18 from the right edge. The first line is placed by running x along it, the description by a
    // wrapping box below.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = BrandColor::accent().color(this);
        if (isSelected()) {
            QColor tint = accent;
            tint.setAlphaF(0.12f);
            const QPainterPath shape = continuousRoundedRect(QRectF(rect()), 6);
            p.fillPath(shape, tint);
        }
        QColor dot = isSelected() ? accent : BrandColor::textTertiary().color(this);
        // Scales the token's own alpha instead of replacing it, so a colour that is already
        // translucent gets fainter still: 0.6 becomes 0.3.
        if (!isSelected())
            dot.setAlphaF(dot.alphaF() * 0.5f);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QPointF(16, height() / 2.0), 4, 4);

        const QFont nameFont = BrandType::font(15, QFont::DemiBold);
        const QFont eraFont = BrandType::font(11, QFont::Medium);
        const std::string_view name = displayName(model_);
        // A string view need not end in a zero, so its length is passed along with the pointer.
        const QString title = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
        const QFontMetricsF nameMetrics(nameFont);
        double x = 32;
        p.setFont(nameFont);
        p.setPen(isSelected() ? accent : BrandColor::text().color(this));
        // Drawing at a point places the baseline, hence the ascent: the top of the text lands at y
        // 10.
        p.drawText(QPointF(x, 10 + nameMetrics.ascent()), title);
        x += nameMetrics.horizontalAdvance(title) + 6;
        p.setPen(BrandColor::textTertiary().color(this));
        // Still in the name's font, so the name's metrics also measure it. A name 80 wide puts the
        // separator at 32 + 80 + 6 = 118.
        p.drawText(QPointF(x, 10 + nameMetrics.ascent()), localized("amp.model.separator"));
        x += nameMetrics.horizontalAdvance(localized("amp.model.separator")) + 6;
        p.setFont(eraFont);
        p.setPen(BrandColor::textSecondary().color(this));
        const auto skin = AmpSkin::forModelName(name);
        // The era is in a smaller font but uses the name's ascent, which keeps both on one
        // baseline. A name without a skin leaves the era blank.
        p.drawText(QPointF(x, 10 + nameMetrics.ascent()), QString::fromStdString(skin ? skin->era : ""));
        p.setFont(BrandType::font(10, QFont::Normal));
        // In a 324-wide row the box runs from 32 to 292, short of the tick, which is 12 wide
        // around x 306.
        p.drawText(QRectF(32, 10 + nameMetrics.height() + 2, width() - 64, 28),
                   Qt::TextWordWrap | Qt::AlignLeft, modelDescription(model_));
        if (isSelected())
            Symbols::paint(p, "checkmark", QPointF(width() - 18, height() / 2.0), 12, accent, QFont::Bold);
    }

private:
    AmpModel model_;
};

AmpModelPicker::AmpModelPicker(AmpModel current, std::function<void(AmpModel)> choose, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    // Closing deletes the popup, whether by a choice, the close button or a click outside, so a
    // pointer to it must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);

    auto* titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(16, 16, 16, 16);
    auto* title = new QLabel(BrandType::styledText(BrandType::label(), localized("amp.model.select")));
    title->setFont(BrandType::textFont(BrandType::label()));
    keepTokenColor(*title, QPalette::WindowText, BrandColor::textTertiary());
    markAsHeader(*title);
    title->setAccessibleName(localized("amp.model.select"));
    titleBar->addWidget(title);
    titleBar->addStretch();
    auto* close = new BrandIconButton("xmark", localized("a11y.close"));
    connect(close, &QAbstractButton::clicked, this, &QWidget::close);
    titleBar->addWidget(close);
    column->addLayout(titleBar);

    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    // A line between parts: a drawing, nothing to tell.
    markAsDecorative(*divider);
    divider->setAutoFillBackground(true);
    keepTokenColor(*divider, QPalette::Window, BrandColor::line());
    column->addWidget(divider);

    auto* list = new QVBoxLayout;
    list->setContentsMargins(8, 8, 8, 0);
    list->setSpacing(2);
    for (const AmpModel model : allAmpModels) {
        auto* row = new Row(model, model == current, this);
        // `choose` is captured by value because the constructor's parameter is gone by the time of
        // a click. Deletion on close is deferred to the event loop, so the clicked row outlives
        // its own handler.
        connect(row, &QAbstractButton::clicked, this, [this, model, choose] {
            choose(model);
            this->close();
        });
        // Must stay one push per model in the loop's order: `row()` looks a widget up by the
        // model's index in `allAmpModels`.
        rows_.push_back(row);
        list->addWidget(row);
    }
    column->addLayout(list);
}

QWidget* AmpModelPicker::row(AmpModel model) const
{
    // A model at index 2 of `allAmpModels` gives `rows_[2]`; a model that is not in the array
    // gives null.
    for (std::size_t i = 0; i < allAmpModels.size(); ++i)
        if (allAmpModels[i] == model)
            return rows_[i];
    return nullptr;
}

void AmpModelPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::surface().color(this));
    painter.setPen(BrandColor::line().color(this));
    // A pen one point wide straddles its path, so the half-point inset keeps the border inside the
    // widget on all four sides.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace qv
