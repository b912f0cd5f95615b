#include "Plugins/GenericPluginEditor.h"

#include "Pedalboard/PedalboardEngine.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>
#include <functional>

namespace qv {

namespace {

QString number(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, std::round(value * 100.0f) / 100.0f).ptr;
    return QString::fromLatin1(text, static_cast<int>(end - text));
}

// A control port's slider as a screen reader hears it: the value shown beside it rather than the
// slider's step count, stepped one step at a time.
class PortSlider : public QSlider, public AccessibleControl {
public:
    explicit PortSlider(std::function<QString()> shown) : QSlider(Qt::Horizontal), shown_(std::move(shown)) {}

    QAccessible::Role accessibleRole() const override { return QAccessible::Slider; }
    QString accessibleValue() const override { return shown_(); }
    bool accessibleAdjustable() const override { return true; }
    void accessibleIncrement() override { triggerAction(SliderSingleStepAdd); }
    void accessibleDecrement() override { triggerAction(SliderSingleStepSub); }

private:
    std::function<QString()> shown_;
};

} // namespace

GenericPluginEditor::GenericPluginEditor(PedalboardEngine& engine, const QUuid& plugin, QWidget* parent)
    : QWidget(parent), engine_(engine), plugin_(plugin)
{
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget;
    auto* form = new QFormLayout(rows);
    form->setContentsMargins(16, 16, 16, 16);
    form->setVerticalSpacing(10);
    if (const auto* loaded = engine_.loadedPlugin(plugin_)) {
        for (const auto& port : loaded->host->instance().controlPorts()) {
            auto* label = new QLabel(QString::fromStdString(port.name));
            label->setFont(BrandType::font(BrandType::control()));
            form->addRow(label, makeControl(port));
        }
    }
    scroll->setWidget(rows);
    outer->addWidget(scroll);
}

int GenericPluginEditor::steps(const PluginControlPort& port)
{
    if (port.isInteger)
        return std::max(1, static_cast<int>(std::lround(port.maximum - port.minimum)));
    return 1000;
}

float GenericPluginEditor::valueAt(const PluginControlPort& port, int position)
{
    const double fraction = static_cast<double>(position) / steps(port);
    if (port.isLogarithmic)
        return static_cast<float>(port.minimum * std::pow(port.maximum / port.minimum, fraction));
    return static_cast<float>(port.minimum + fraction * (port.maximum - port.minimum));
}

int GenericPluginEditor::positionOf(const PluginControlPort& port, float value)
{
    const float clamped = std::clamp(value, port.minimum, port.maximum);
    const double fraction = port.isLogarithmic
                                ? std::log(clamped / port.minimum) / std::log(port.maximum / port.minimum)
                                : (clamped - port.minimum) / (port.maximum - port.minimum);
    return static_cast<int>(std::lround(fraction * steps(port)));
}

QWidget* GenericPluginEditor::makeControl(const PluginControlPort& port)
{
    const float current = read(port.symbol).value_or(port.defaultValue);
    const std::string symbol = port.symbol;
    if (port.isToggle) {
        auto* box = new QCheckBox;
        box->setChecked(current > 0.0f);
        connect(box, &QCheckBox::toggled, this, [this, symbol](bool on) { write(symbol, on ? 1.0f : 0.0f); });
        return box;
    }
    if (!port.choices.empty()) {
        auto* menu = new QComboBox;
        for (const auto& [value, label] : port.choices)
            menu->addItem(QString::fromStdString(label), value);
        menu->setCurrentIndex(std::max(0, menu->findData(current)));
        connect(menu, &QComboBox::currentIndexChanged, this,
                [this, symbol, menu](int index) { write(symbol, menu->itemData(index).toFloat()); });
        return menu;
    }
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* shown = new QLabel(number(current));
    auto* slider = new PortSlider([shown] { return shown->text(); });
    slider->setAccessibleName(QString::fromStdString(port.name));
    slider->setRange(0, steps(port));
    slider->setValue(positionOf(port, current));
    slider->setMinimumWidth(240);
    shown->setMinimumWidth(56);
    layout->addWidget(slider, 1);
    layout->addWidget(shown);
    connect(slider, &QSlider::valueChanged, this, [this, port, shown](int position) {
        const float value = valueAt(port, position);
        shown->setText(number(value));
        write(port.symbol, value);
    });
    return row;
}

void GenericPluginEditor::write(const std::string& symbol, float value)
{
    if (const auto* loaded = engine_.loadedPlugin(plugin_))
        loaded->host->instance().setControlValue(symbol, value);
}

std::optional<float> GenericPluginEditor::read(const std::string& symbol) const
{
    const auto* loaded = engine_.loadedPlugin(plugin_);
    return loaded ? loaded->host->instance().controlValue(symbol) : std::nullopt;
}

} // namespace qv
