#include "BackingScreen/NeckOptionsStrip.h"

#include "Scales/ScalesSymbols.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/WrappingRow.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace qv {
namespace {

// One entry of the legend: a dot in a role's palette colour and the role's name, spoken as
// one text.
class NeckLegendItem : public QWidget, public AccessibleControl {
public:
    NeckLegendItem(PaletteManager& palette, PaletteRole role, QWidget* parent)
        : QWidget(parent), palette_(palette), role_(role), key_(nameKey(role))
    {
        setAccessibleName(localized(key_));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(&palette_, &PaletteManager::changed, this, qOverload<>(&QWidget::update));
    }

    QColor color() const { return palette_.color(role_); }
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

    QSize sizeHint() const override
    {
        const double advance = QFontMetricsF(font()).horizontalAdvance(localized(key_));
        return {static_cast<int>(std::ceil(dot + spacing + advance)), 22};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color());
        painter.drawEllipse(QRectF(0, height() / 2.0 - dot / 2, dot, dot));
        painter.setFont(font());
        painter.setPen(BrandColor::textSecondary().color(this));
        painter.drawText(QRectF(dot + spacing, 0, width() - dot - spacing, height()),
                         Qt::AlignLeft | Qt::AlignVCenter, localized(key_));
    }

private:
    static constexpr double dot = 10;
    static constexpr double spacing = 6;
    static QFont font() { return BrandType::font(BrandType::caption().size, BrandWeight::medium); }

    PaletteManager& palette_;
    PaletteRole role_;
    std::string key_;
};

// The palette's role colours with their names, the seventh only while it has its own.
class NeckLegend : public QWidget {
public:
    NeckLegend(PaletteManager& palette, QWidget* parent) : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 0, 0, 0);
        row->setSpacing(14);
        for (const PaletteRole role : allPaletteRoles) {
            auto* item = new NeckLegendItem(palette, role, this);
            row->addWidget(item);
            if (role == PaletteRole::seventh)
                seventh_ = item;
        }
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    void setSevenths(bool sevenths) { seventh_->setVisible(sevenths); }

private:
    QWidget* seventh_ = nullptr;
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
    colors_->setSpokenValue(state(display.colors));
    sevenths_->setOn(display.sevenths);
    sevenths_->setEnabled(display.colors);
    sevenths_->setSpokenValue(state(display.sevenths));
    static_cast<NeckLegend*>(legend_)->setSevenths(display.sevenths);
    legend_->setVisible(display.colors);
}

} // namespace qv
