/*
 * Manages the list of saved boards and ties it to the live state: the effects and chain come from
 * the engine behind the preset manager, the visible pedals from the PedalBoard. Capturing reads
 * that state into a preset, and apply writes a preset back to it. Methods that change the list do
 * so in memory, emit their signals and then save the whole list with the current id. A refused
 * save therefore leaves the change in memory.
 */
#include "Presets/PedalBoardPresets.h"

#include "Presets/EffectParameters.h"
#include "Presets/PedalBoard.h"
#include "Presets/PresetEngine.h"
#include "Presets/PresetManager.h"
#include "Presets/StoredRecords.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <algorithm>

namespace qv {
namespace {

// Plug-in tokens are removed so that saved chains and comparisons cover the built-in pedals only.
std::vector<std::string> withoutPlugins(std::vector<std::string> order)
{
    std::erase_if(order, [](const std::string& token) { return PedalChain::isPluginToken(token); });
    return order;
}

} // namespace

PedalBoardPresets::PedalBoardPresets(DefaultsStore& defaults, PresetManager& manager, PedalBoard& board,
                                     PresetNameForms forms, QObject* parent)
    : QObject(parent), defaults_(defaults), manager_(manager), board_(board), forms_(std::move(forms))
{
    // The date form here must match the one in save(), or the stored boards could not be read
    // back.
    presets_ =
        readStoredRecords<PedalBoardPreset>(defaults_, listKey, backupKey, [](const nlohmann::json& record) {
            return pedalBoardPresetFromJson(record, PresetDateForm::secondsSince2001);
        });
    // The stored id is taken only if it parses and names a board that was loaded. It is assigned
    // directly, so no signal is sent during construction.
    if (const auto text = defaults_.text(currentKey))
        if (const auto id = Uuid::parse(*text))
            if (std::any_of(presets_.begin(), presets_.end(), [&](const auto& p) { return p.id == *id; }))
                currentID_ = id;
    connect(&manager_, &PresetManager::presetApplied, this, &PedalBoardPresets::clearCurrent);
}

std::optional<PedalBoardPreset> PedalBoardPresets::current() const
{
    if (!currentID_)
        return std::nullopt;
    const auto found =
        std::find_if(presets_.begin(), presets_.end(), [&](const auto& p) { return p.id == *currentID_; });
    return found == presets_.end() ? std::nullopt : std::optional(*found);
}

std::vector<EffectState> PedalBoardPresets::captureBoardEffects() const
{
    return captureEffectStates(manager_.engine(), board_.ids());
}

std::optional<std::vector<std::string>> PedalBoardPresets::captureChain() const
{
    std::vector<std::string> order = withoutPlugins(manager_.engine().chainOrder());
    // The default order is stored as none, which apply() turns back into the default list.
    if (order == PedalChain::defaultOrderList())
        return std::nullopt;
    return order;
}

bool PedalBoardPresets::isModified() const
{
    const std::optional<PedalBoardPreset> preset = current();
    if (!preset)
        return false;
    if (sortedByName(preset->effects) != sortedByName(captureBoardEffects()))
        return true;
    // Normalising the saved chain keeps a difference in notation alone from counting as a
    // modification.
    return PedalChain::normalizedOrder(preset->chain) != withoutPlugins(manager_.engine().chainOrder());
}

void PedalBoardPresets::apply(const PedalBoardPreset& preset)
{
    PresetEngine& engine = manager_.engine();
    manager_.applyEffects(preset.effects, engine);
    engine.setChainOrder(preset.chain.value_or(PedalChain::defaultOrderList()));
    // The board shows just the pedals of this preset afterwards; pedals that were placed by hand
    // and are not in it disappear.
    board_.replaceIDs(PedalBoard::idsForEffects(preset.effects));
    setCurrentID(preset.id);
    save();
}

bool PedalBoardPresets::save()
{
    nlohmann::json list = nlohmann::json::array();
    for (const PedalBoardPreset& preset : presets_)
        list.push_back(toJson(preset, PresetDateForm::secondsSince2001));
    // The result is held until the current id has been written too; the return value and
    // saveFailed speak of the list alone.
    const bool stored = defaults_.setValue(listKey, std::move(list));
    if (currentID_)
        defaults_.setText(currentKey, currentID_->toString());
    else
        defaults_.remove(currentKey);
    if (!stored)
        emit saveFailed(localized("presets.error.boardSaveFailed"));
    return stored;
}

std::vector<std::string> PedalBoardPresets::names(const std::optional<Uuid>& except) const
{
    std::vector<std::string> all;
    // Leaving out one id lets a board being renamed keep its own name, or change only its case,
    // without clashing with itself.
    for (const PedalBoardPreset& preset : presets_)
        if (!except || preset.id != *except)
            all.push_back(preset.name);
    return all;
}

std::string PedalBoardPresets::uniqueName(const std::string& name) const
{
    return uniquePresetName(name, names(), forms_);
}

void PedalBoardPresets::setCurrentID(std::optional<Uuid> id)
{
    if (currentID_ == id)
        return;
    currentID_ = id;
    emit currentIDChanged();
}

PedalBoardPreset PedalBoardPresets::saveNew(const std::string& name)
{
    PedalBoardPreset preset{Uuid::random(), uniqueName(name), presetTimestampNow(), captureBoardEffects(),
                            captureChain()};
    // Added before setCurrentID, so that listeners to currentIDChanged already find the board
    // through current().
    presets_.push_back(preset);
    emit presetsChanged();
    setCurrentID(preset.id);
    save();
    return preset;
}

void PedalBoardPresets::updateCurrent()
{
    // Without a current id the predicate matches nothing, and the method returns without a change.
    // The id, name and creation date of an updated board are kept.
    const auto found = std::find_if(presets_.begin(), presets_.end(),
                                    [&](const auto& p) { return currentID_ && p.id == *currentID_; });
    if (found == presets_.end())
        return;
    found->effects = captureBoardEffects();
    found->chain = captureChain();
    emit presetsChanged();
    save();
}

void PedalBoardPresets::rename(const Uuid& id, const std::string& newName)
{
    const auto found =
        std::find_if(presets_.begin(), presets_.end(), [&](const auto& p) { return p.id == id; });
    if (found == presets_.end())
        return;
    found->name = uniquePresetName(newName, names(id), forms_);
    emit presetsChanged();
    save();
}

void PedalBoardPresets::remove(const Uuid& id)
{
    // While presetsChanged is being handled, currentID_ may still name the erased board; current()
    // then returns none.
    std::erase_if(presets_, [&](const auto& p) { return p.id == id; });
    emit presetsChanged();
    if (currentID_ == id)
        setCurrentID(std::nullopt);
    save();
}

PedalBoardPreset PedalBoardPresets::insertImported(const PedalBoardPreset& preset)
{
    const auto sameId =
        std::find_if(presets_.begin(), presets_.end(), [&](const auto& p) { return p.id == preset.id; });
    // Importing the same board again adds nothing and returns the stored one. The creation date is
    // not compared, and the effects may come in any order.
    if (sameId != presets_.end() && sortedByName(sameId->effects) == sortedByName(preset.effects)
        && sameId->name == preset.name
        && PedalChain::normalizedOrder(sameId->chain) == PedalChain::normalizedOrder(preset.chain))
        return *sameId;
    PedalBoardPreset copy = preset;
    // Same id but different content: the import becomes a separate board with a fresh id, and the
    // stored one is left alone.
    if (sameId != presets_.end())
        copy.id = Uuid::random();
    copy.name = uniqueName(copy.name);
    copy.createdAt = presetTimestampNow();
    // May reallocate the vector, so sameId must not be used from here on. The import does not
    // become current; that is up to the caller.
    presets_.push_back(copy);
    emit presetsChanged();
    save();
    return copy;
}

void PedalBoardPresets::clearCurrent()
{
    // Runs whenever the manager reports an applied preset, so the early return spares a write when
    // no board is current.
    if (!currentID_)
        return;
    setCurrentID(std::nullopt);
    save();
}

} // namespace qv
