/*
 * Turns a chain order into a row of measured boxes that touch, by advancing one running x from
 * left to right. Text widths come from the same font helpers the strip paints with, rounded up to
 * whole units. Nothing is kept between calls, so a changed order, name or on state shows only
 * after another layout.
 */
#include "PedalWindow/RunLayout.h"

#include "Pedals/PedalSpec.h"

#include "QuorvalenDesign/BrandType.h"

#include <QFontMetricsF>

#include <cmath>

namespace qv {

namespace {

constexpr double stripHeight = 40;
constexpr double chipHeight = 26;
constexpr double cableWidth = 22;

double textWidth(const QFont& font, const QString& text)
{
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
}

} // namespace

QFont runEndFont()
{
    return BrandType::font(10, QFont::Bold);
}

QFont runChipFont(bool isOn)
{
    return BrandType::font(10, isOn ? QFont::DemiBold : QFont::Medium);
}

std::vector<RunItem> layoutRun(const PedalChain::Order& order,
                               const std::function<std::optional<QString>(const std::string&)>& pluginName,
                               const std::function<bool(const std::string&)>& isOn)
{
    std::vector<RunItem> items;
    double x = 0;
    const double top = (stripHeight - chipHeight) / 2;
    // Appends one box at the current x and then advances x by its width, so the order of the calls
    // is the order on screen.
    const auto add = [&](RunItem::Kind kind, const std::string& id, const QString& text, double width) {
        items.push_back({kind, id, text, QRectF(x, top, width, chipHeight)});
        x += width;
    };
    const auto addCable = [&] { add(RunItem::Kind::cable, {}, {}, cableWidth); };
    add(RunItem::Kind::end, "IN", QStringLiteral("IN"), textWidth(runEndFont(), QStringLiteral("IN")) + 8);
    for (const std::string& id : order) {
        addCable();
        if (id == PedalChain::ampToken || id == PedalChain::cabinetToken) {
            const QString label = id == PedalChain::ampToken ? QStringLiteral("AMP") : QStringLiteral("CAB");
            add(RunItem::Kind::stage, id, label, textWidth(runEndFont(), label) + 18);
        } else if (const std::optional<QString> name = pluginName(id)) {
            // 6 for the dot, 5 for the gap after it and 8 of padding on either side: text 30 wide
            // gives a chip of 57. The heavier on font is used whatever the bypass state, so
            // bypassing a plug-in doesn't shift the run.
            add(RunItem::Kind::plugin, id, *name, 6 + 5 + textWidth(runChipFont(true), *name) + 16);
        } else if (const PedalSpec* spec = PedalSpec::find(QString::fromStdString(id))) {
            const QString title = capitalizedTitle(spec->design.title);
            // Measured in the font of the pedal's present state, so switching a pedal can change
            // its width and move everything after it.
            add(RunItem::Kind::pedal, id, title, 6 + 5 + textWidth(runChipFont(isOn(id)), title) + 16);
        }
    }
    addCable();
    add(RunItem::Kind::end, "OUT", QStringLiteral("OUT"), textWidth(runEndFont(), QStringLiteral("OUT")) + 8);
    return items;
}

} // namespace qv
