#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <functional>
#include <vector>

namespace qv {

// A chain tile as assistive technology sees it: a button whose named actions its owner sets (moving
// the tile earlier or later in the chain). [main thread]
class TileAccessibility : public AccessibleControl {
public:
    struct Action {
        QString title;
        std::function<void()> run;
    };

    void setAccessibleActions(std::vector<Action> actions) { actions_ = std::move(actions); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QStringList accessibleNamedActions() const override
    {
        QStringList titles;
        for (const auto& action : actions_)
            titles << action.title;
        return titles;
    }
    void accessibleNamedAction(int index) override
    {
        if (index >= 0 && index < static_cast<int>(actions_.size()))
            actions_[static_cast<std::size_t>(index)].run();
    }

private:
    std::vector<Action> actions_;
};

} // namespace qv
