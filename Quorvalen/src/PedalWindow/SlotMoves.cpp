/*
 * One table ties each localised name to its step, -1 or +1, so `names` and `run` agree on order
 * and meaning.
 */
#include "PedalWindow/SlotMoves.h"

#include "Shell/Localization/Localizer.h"

#include <utility>

namespace qv {

namespace {

constexpr std::pair<const char*, int> steps[] = {{"pedalwindow.chain.earlier", -1},
                                                 {"pedalwindow.chain.later", +1}};

} // namespace

QStringList SlotMoves::names() const
{
    QStringList result;
    if (!canMove)
        return result;
    for (const auto& [key, step] : steps)
        if (canMove(step))
            result << localized(key);
    return result;
}

bool SlotMoves::run(const QString& name) const
{
    // `canMove` is asked again, since the chain may have changed after `names` was read.
    for (const auto& [key, step] : steps)
        if (name == localized(key) && canMove && canMove(step)) {
            move(step);
            return true;
        }
    return false;
}

} // namespace qv
