#pragma once

#include "ScorePickers/PopoverMenuRow.h"
#include "ScoreWidgets/ScoreDropdown.h"

#include "QuorvalenModels/Score/Bend.h"

#include <functional>
#include <optional>

namespace qv {

// The palette row that gives the selected notes a bend or takes it away: ten bends and
// "none" in a list beside the row. [main thread]
class BendPicker : public PopoverMenuRow {
    Q_OBJECT

public:
    BendPicker(std::function<void(const std::optional<Bend>&)> apply, QWidget* parent = nullptr);

    void setCurrent(const std::optional<Bend>& current);
    const std::optional<Bend>& current() const { return current_; }
    // The list row marked as chosen: the current bend's, "none" without one; none for a
    // bend the list lacks.
    std::optional<std::size_t> chosenRow() const;
    void pick(std::size_t row);

protected:
    QWidget* makeChoices() override;

private:
    std::function<void(const std::optional<Bend>&)> apply_;
    std::optional<Bend> current_;
    // The list reads its rows from here while it is open.
    std::vector<ScoreDropdown::Option> options_;
};

} // namespace qv
