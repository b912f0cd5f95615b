/*
 * Keeps a set of pedal ids in memory and mirrors it to the defaults store under one key. A real
 * change emits idsChanged first and saves afterwards, so listeners see the new set even when the
 * store refuses it. A refused save rolls nothing back in memory.
 */
#include "Presets/PedalBoard.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv {

PedalBoard::PedalBoard(DefaultsStore& defaults, QObject* parent) : QObject(parent), defaults_(defaults)
{
    if (const auto stored = defaults_.textList(key))
        ids_ = std::set<std::string>(stored->begin(), stored->end());
}

void PedalBoard::add(const std::string& id)
{
    if (ids_.insert(id).second) {
        emit idsChanged();
        save();
    }
}

void PedalBoard::replaceIDs(const std::set<std::string>& ids)
{
    if (ids == ids_)
        return;
    ids_ = ids;
    emit idsChanged();
    save();
}

bool PedalBoard::save()
{
    // A std::set iterates in ascending order, so the stored list is sorted.
    if (defaults_.setTextList(key, std::vector<std::string>(ids_.begin(), ids_.end())))
        return true;
    emit saveFailed(localized("presets.error.pedalsSaveFailed"));
    return false;
}

std::set<std::string> PedalBoard::idsForEffects(const std::vector<EffectState>& effects)
{
    std::set<std::string> ids;
    // A pedal that is switched off but has parameters still counts; one that is off with none is
    // left out.
    for (const EffectState& effect : effects)
        if (effect.enabled || !effect.parameters.empty())
            ids.insert(effect.name);
    return ids;
}

} // namespace qv
