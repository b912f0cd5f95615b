#pragma once

#include <QWidget>

#include <string_view>
#include <vector>

namespace qv {

class MetronomeEngine;
class OutlinedButton;

// The presets section: a grid of four columns of preset buttons; a click applies the
// preset through the engine and marks nothing. [main thread]
class MetronomePresetsSection : public QWidget {
    Q_OBJECT

public:
    MetronomePresetsSection(MetronomeEngine& engine, QWidget* parent = nullptr);

    const std::vector<OutlinedButton*>& buttons() const { return buttons_; }
    // The shown name of a preset: its localised style name, or the name itself ("6/8").
    static QString displayName(std::string_view name);

private:
    std::vector<OutlinedButton*> buttons_;
};

} // namespace qv
