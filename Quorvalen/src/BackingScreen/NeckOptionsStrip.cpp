#include "BackingScreen/NeckOptionsStrip.h"

#include "Scales/ScalesSymbols.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/WrappingRow.h"

#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandType.h"

#include <QPainter>

namespace qv {
namespace {

// The palette's role colours with their names, the seventh only when it has its own.
class NeckLegend : public QWidget {
public:
    NeckLegend(PaletteManager& palette, QWidget* parent) : QWidget(parent), palette_(palette)
    {
        connect(&palette_, &PaletteManager::changed, this, qOverload<>(&QWidget::update));
    }

    void setSevenths(bool sevenths)
    {
        sevenths_ = sevenths;
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        double width = 8;
        const QFontMetricsF metrics(font());
        for (const auto& item : items())
            width += 16 + metrics.horizontalAdvance(localized(item.second)) + 14;
        return {static_cast<int>(width), 22};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font());
        double x = 8;
        for (const auto& [color, key] : items()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(QRectF(x, height() / 2.0 - 5, 10, 10));
            x += 16;
            const QString text = localized(key);
            painter.setPen(BrandColor::textSecondary().color(this));
            const double advance = QFontMetricsF(font()).horizontalAdvance(text);
            painter.drawText(QRectF(x, 0, advance + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
            x += advance + 14;
        }
    }

private:
    QFont font() const { return BrandType::font(BrandType::caption().size, BrandWeight::medium); }

    std::vector<std::pair<QColor, std::string_view>> items() const
    {
        std::vector<std::pair<QColor, std::string_view>> list{{palette_.rootColor(), "palette.role.root"},
                                                              {palette_.thirdColor(), "palette.role.third"},
                                                              {palette_.fifthColor(), "palette.role.fifth"}};
        if (sevenths_)
            list.emplace_back(palette_.seventhColor(), "palette.role.seventh");
        list.emplace_back(palette_.scaleToneColor(), "palette.role.scaleTone");
        return list;
    }

    PaletteManager& palette_;
    bool sevenths_ = true;
};

} // namespace

NeckOptionsStrip::NeckOptionsStrip(PaletteManager& palette, QWidget* parent) : QWidget(parent)
{
    registerScalesSymbols();
    std::vector<BrandSegment::Option> options;
    for (DisplayMode mode : allDisplayModes)
        options.push_back({static_cast<int>(mode), QString::fromStdString(localizedName(mode))});
    labels_ =
        new BrandSegment(localized("scales.display.label"), options, static_cast<int>(display_.labels), this);
    reportQuickHelpHover(labels_, "guide.backing.neck.display");
    colors_ =
        new BrandToggle("paintpalette", "paintpalette.fill", localized("scales.berklee.label"), true, this);
    colors_->setAccessibleDescription(localized("a11y.berklee.hint"));
    sevenths_ = new BrandToggle("7.circle", "7.circle.fill", localized("scales.seventh.label"), true, this);
    sevenths_->setAccessibleDescription(localized("a11y.seventh.hint"));
    legend_ = new NeckLegend(palette, this);

    auto* row = new WrappingRow(14, 8, this);
    for (QWidget* widget : {static_cast<QWidget*>(labels_), static_cast<QWidget*>(colors_),
                            static_cast<QWidget*>(sevenths_), legend_})
        row->addWidget(widget);

    connect(labels_, &BrandSegment::selected, this, [this](const QVariant& option) {
        BackingNeckDisplay display = display_;
        display.labels = static_cast<DisplayMode>(option.toInt());
        emit displayChosen(display);
    });
    connect(colors_, &QAbstractButton::clicked, this, [this] {
        BackingNeckDisplay display = display_;
        display.colors = !display.colors;
        emit displayChosen(display);
    });
    connect(sevenths_, &QAbstractButton::clicked, this, [this] {
        BackingNeckDisplay display = display_;
        display.sevenths = !display.sevenths;
        emit displayChosen(display);
    });
    setDisplay(display_);
}

void NeckOptionsStrip::setDisplay(const BackingNeckDisplay& display)
{
    display_ = display;
    labels_->setSelection(static_cast<int>(display.labels));
    const auto state = [](bool on) { return localized(on ? "a11y.enabled" : "a11y.disabled"); };
    colors_->setOn(display.colors);
    colors_->setAccessibleName(localized("scales.berklee.label") + QStringLiteral(", ")
                               + state(display.colors));
    sevenths_->setOn(display.sevenths);
    sevenths_->setEnabled(display.colors);
    sevenths_->setAccessibleName(localized("scales.seventh.label") + QStringLiteral(", ")
                                 + state(display.sevenths));
    static_cast<NeckLegend*>(legend_)->setSevenths(display.sevenths);
    legend_->setVisible(display.colors);
}

} // namespace qv
