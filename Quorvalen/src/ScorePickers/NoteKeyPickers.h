#pragma once

#include "QuorvalenModels/Score/Dynamic.h"
#include "QuorvalenModels/Score/PlayingTechniques.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

class PaletteKey;

// Eight palette keys, ppp to fff, five to a row: a key sets its dynamic on the selected
// notes, or clears it when it is the current one. [main thread]
class DynamicPicker : public QWidget {
    Q_OBJECT

public:
    DynamicPicker(std::function<void(const std::optional<Dynamic>&)> apply, QWidget* parent = nullptr);

    void setState(const std::optional<Dynamic>& current, bool enabled);
    const std::vector<PaletteKey*>& keys() const { return keys_; }

private:
    std::function<void(const std::optional<Dynamic>&)> apply_;
    std::optional<Dynamic> current_;
    std::vector<PaletteKey*> keys_;
};

// Seven palette keys after a leading view, five to a row: each switches its technique on
// or off for the selected notes; the owner combines it with the others. [main thread]
class TechniquePicker : public QWidget {
    Q_OBJECT

public:
    TechniquePicker(QWidget* leading, std::function<void(PlayingTechniques, bool)> apply,
                    QWidget* parent = nullptr);

    void setState(PlayingTechniques current, bool enabled);
    const std::vector<PaletteKey*>& keys() const { return keys_; }

private:
    std::function<void(PlayingTechniques, bool)> apply_;
    PlayingTechniques current_;
    std::vector<PaletteKey*> keys_;
};

} // namespace qv
