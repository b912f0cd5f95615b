/*
 * Builds the colour key as a set of small widgets, one for each palette role, arranged by a
 * FirstFitLayout. An item keeps its name from construction but reads its colour when painting, so
 * a palette change needs a repaint and no new layout.
 */
#include "Scales/PaletteLegend.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/FirstFitLayout.h"

#include <QPainter>

#include <cmath>

namespace qv {

namespace {

// One swatch and its name.
class LegendItem : public QWidget {
public:
    LegendItem(PaletteManager& palette, PaletteRole role, QWidget* parent)
        : QWidget(parent), palette_(palette), role_(role), text_(localized(nameKey(role)))
    {
        setAccessibleName(text_);
        connect(&palette_, &PaletteManager::changed, this, qOverload<>(&QWidget::update));
    }

    QSize sizeHint() const override
    {
        // Must use the same font as paintEvent, or the name could be cut off. The width is the
        // 11-point swatch, a gap of 6 and the text, rounded up.
        const QFontMetricsF metrics(BrandType::textFont(BrandType::caption()));
        return {static_cast<int>(std::ceil(11 + 6 + metrics.horizontalAdvance(text_))),
                static_cast<int>(std::ceil(std::max(11.0, metrics.height())))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette_.color(role_));
        // Centres the swatch vertically: in an item 15 high it starts at y 2. The text starts at
        // 17, the swatch plus the gap.
        painter.drawEllipse(QRectF(0, (height() - 11) / 2.0, 11, 11));
        painter.setFont(BrandType::textFont(BrandType::caption()));
        painter.setPen(BrandColor::textSecondary().color(this));
        painter.drawText(QRectF(17, 0, width() - 17, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

private:
    PaletteManager& palette_;
    PaletteRole role_;
    QString text_;
};

} // namespace

PaletteLegend::PaletteLegend(PaletteManager& palette, QWidget* parent) : QWidget(parent)
{
    layout_ = new FirstFitLayout(16, 6, Qt::AlignVCenter, this);
    for (PaletteRole role : allPaletteRoles)
        layout_->addWidget(new LegendItem(palette, role, this));
}

} // namespace qv
