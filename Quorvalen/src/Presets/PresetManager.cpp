/*
 * Keeps the user presets in memory and in the defaults store, and carries presets to and from the
 * engine. Applying makes a preset current, then resets the engine and writes amplifier, pedals,
 * plug-ins and chain order over the defaults. Capturing reads the live settings back into a new
 * preset. The current preset is a separate copy, not a reference into the list, so edits to the
 * list have to be repeated on it.
 */
#include "Presets/PresetManager.h"

#include "Presets/EffectParameters.h"
#include "Presets/FiniteValues.h"
#include "Presets/PedalBoard.h"
#include "Presets/PresetEngine.h"
#include "Presets/PresetNames.h"
#include "Presets/StoredRecords.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"
#include "QuorvalenModels/Effects/FactoryPresets.h"
#include "QuorvalenModels/Effects/PresetJson.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <algorithm>

namespace qv {
namespace {

// The preset to fall back on when no last preset is stored or the stored name matches nothing.
constexpr const char* practiceClean = "Practice Clean";

auto withId(const Uuid& id)
{
    return [id](const Preset& preset) { return preset.id == id; };
}

} // namespace

PresetManager::PresetManager(DefaultsStore& defaults, PresetEngine& engine, PedalBoard& board,
                             QObject* parent)
    : QObject(parent), defaults_(defaults), engine_(engine), board_(board)
{
    // The list has to be loaded first: restoreLastPreset searches it, and a remembered user preset
    // would not be found in an empty one. Nothing can be connected to the signals yet, so owners
    // read the state after construction.
    loadUserPresets();
    restoreLastPreset();
}

std::vector<Preset> PresetManager::allPresets() const
{
    std::vector<Preset> all = factoryPresets();
    all.insert(all.end(), userPresets_.begin(), userPresets_.end());
    return all;
}

void PresetManager::setHasUnsavedChanges(bool changed)
{
    // An unchanged value emits nothing, so listeners hear only real changes.
    if (hasUnsavedChanges_ == changed)
        return;
    hasUnsavedChanges_ = changed;
    emit hasUnsavedChangesChanged(changed);
}

void PresetManager::setCurrentPreset(std::optional<Preset> preset)
{
    currentPreset_ = std::move(preset);
    emit currentPresetChanged();
}

void PresetManager::loadUserPresets()
{
    userPresets_ =
        readStoredRecords<Preset>(defaults_, userPresetsKey, backupKey, [](const nlohmann::json& record) {
            // The date form has to match the one saveUserPresets writes, or the creation dates
            // would be misread.
            return presetFromJson(record, PresetDateForm::secondsSince2001);
        });
    emit userPresetsChanged();
}

bool PresetManager::saveUserPresets()
{
    nlohmann::json records = nlohmann::json::array();
    // nlohmann::json writes NaN and infinity as null, so each preset has such values replaced
    // before it becomes a record.
    for (const Preset& preset : userPresets_)
        records.push_back(toJson(withFiniteValues(preset), PresetDateForm::secondsSince2001));
    if (defaults_.setValue(userPresetsKey, std::move(records)))
        return true;
    emit saveFailed(localized("presets.error.saveFailed"));
    return false;
}

void PresetManager::restoreLastPreset()
{
    const std::vector<Preset> all = allPresets();
    auto named = [&](const std::string& name) {
        // The first match wins, and allPresets lists the factory presets first; that order decides
        // between equal names.
        return std::find_if(all.begin(), all.end(), [&](const Preset& p) { return p.name == name; });
    };
    std::string wanted = defaults_.text(lastPresetKey).value_or(practiceClean);
    // A stored "Clean" is looked up as "Practice Clean".
    if (wanted == "Clean")
        wanted = practiceClean;
    auto found = named(wanted);
    if (found == all.end())
        found = named(practiceClean);
    // When neither name is in the list, the current preset stays as it was.
    if (found != all.end())
        setCurrentPreset(*found);
}

void PresetManager::rememberCurrentPreset()
{
    // Without a current preset the stored name is kept, not cleared, so the earlier one is still
    // found at the next start.
    if (!currentPreset_)
        return;
    defaults_.setText(lastPresetKey, currentPreset_->name);
}

void PresetManager::apply(const Preset& preset)
{
    apply(preset, engine_);
}

void PresetManager::applyAmp(const Preset& preset, PresetEngine& engine)
{
    // Starting from the engine's own controls means that an unknown model or cabinet name leaves
    // the engine's choice in place. Within apply that choice is the default, as the reset has just
    // run.
    AmpControls amp = engine.ampControls();
    if (const auto model = ampModelFromStored(preset.ampModel))
        amp.model = *model;
    // The controls go through as stored (the amplifier keeps its own working range); only a value
    // that is not a number is replaced, as it could be neither shown nor saved again.
    const Preset finite = withFiniteValues(preset);
    amp.gain = finite.ampGain;
    amp.bass = finite.ampBass;
    amp.mid = finite.ampMid;
    amp.treble = finite.ampTreble;
    amp.drive = finite.ampDrive;
    amp.master = finite.ampMaster;
    amp.blend = finite.ampBlend;
    amp.cabEnabled = preset.cabEnabled;
    if (const auto cabinet = cabTypeFromStored(preset.cabType))
        amp.cabType = *cabinet;
    engine.setAmpControls(amp);
}

void PresetManager::apply(const Preset& preset, PresetEngine& engine)
{
    setCurrentPreset(preset);
    setHasUnsavedChanges(false);
    // Has to follow setCurrentPreset, because it stores the name of whatever preset is current.
    rememberCurrentPreset();
    // The reset comes before all the writes, as it would wipe them. It also settles pedals the
    // preset does not list: they stay off, except the compressor and the EQ, which stay on.
    engine.resetToDefaults();
    applyAmp(preset, engine);
    for (const EffectState& effect : preset.effects) {
        engine.setEffectEnabled(effect.name, effect.enabled);
        applyEffectParameters(effect.name, effect.parameters, engine);
    }
    // A missing plug-in list is passed as an empty one. A missing chain is passed as none here,
    // while setChainOrder below gets the default order instead.
    engine.applyPresetPlugins(preset.plugins.value_or(std::vector<PluginState>{}),
                              preset.pluginsBeforeBuiltIn.value_or(false), preset.chain);
    engine.setChainOrder(preset.chain.value_or(PedalChain::defaultOrderList()));
    // capturePreset takes its pedals from the board's ids, so the board has to follow the preset
    // that was just applied.
    board_.replaceIDs(PedalBoard::idsForEffects(preset.effects));
    emit presetApplied();
}

Preset PresetManager::capturePreset(const std::string& name) const
{
    return capturePreset(name, engine_);
}

Preset PresetManager::capturePreset(const std::string& name, PresetEngine& engine) const
{
    Preset preset;
    preset.name = name;
    const AmpControls amp = engine.ampControls();
    preset.ampModel = std::string(rawValue(amp.model));
    preset.ampGain = amp.gain;
    preset.ampBass = amp.bass;
    preset.ampMid = amp.mid;
    preset.ampTreble = amp.treble;
    preset.ampDrive = amp.drive;
    preset.ampMaster = amp.master;
    preset.ampBlend = amp.blend;
    preset.cabEnabled = amp.cabEnabled;
    preset.cabType = std::string(rawValue(amp.cabType));
    preset.effects = captureEffectStates(engine, board_.ids());
    // Plug-ins and chain are stored only when they differ from the default. apply turns the
    // missing members back into an empty list and the default order, so leaving them out loses
    // nothing.
    if (std::vector<PluginState> plugins = engine.pluginStates(); !plugins.empty())
        preset.plugins = std::move(plugins);
    if (std::vector<std::string> chain = engine.presetChainOrder(); chain != PedalChain::defaultOrderList())
        preset.chain = std::move(chain);
    return withFiniteValues(std::move(preset));
}

void PresetManager::applyEffects(const std::vector<EffectState>& effects, PresetEngine& engine)
{
    // All built-in pedals go off first, so one that the list does not name ends up off. Unlike
    // apply, this leaves amplifier, plug-ins and chain order alone and marks the sound as changed.
    for (const std::string_view id : builtInPedalIds)
        engine.setEffectEnabled(id, false);
    for (const EffectState& effect : effects) {
        engine.setEffectEnabled(effect.name, effect.enabled);
        applyEffectParameters(effect.name, effect.parameters, engine);
    }
    setHasUnsavedChanges(true);
}

bool PresetManager::save(const Preset& preset)
{
    std::vector<Preset> before = userPresets_;
    // A known id is replaced in place and keeps its position in the list; a new one goes to the
    // end.
    const auto found = std::find_if(userPresets_.begin(), userPresets_.end(), withId(preset.id));
    if (found != userPresets_.end())
        *found = preset;
    else
        userPresets_.push_back(preset);
    if (!saveUserPresets()) {
        // The list in memory stays what is stored, so that later saves are not refused too.
        userPresets_ = std::move(before);
        return false;
    }
    // Published only once the store has accepted the list, so listeners never see a change that is
    // rolled back.
    emit userPresetsChanged();
    setCurrentPreset(preset);
    setHasUnsavedChanges(false);
    engine_.storePresetPlugins(preset.plugins.value_or(std::vector<PluginState>{}),
                               preset.pluginsBeforeBuiltIn.value_or(false), preset.chain);
    return true;
}

void PresetManager::remove(const Preset& preset)
{
    if (preset.isFactory)
        return;
    std::erase_if(userPresets_, withId(preset.id));
    emit userPresetsChanged();
    saveUserPresets();
    // The current preset is its own copy and survives the erase, so it is cleared here. The engine
    // is not touched and keeps its sound.
    if (currentPreset_ && currentPreset_->id == preset.id)
        setCurrentPreset(std::nullopt);
}

void PresetManager::rename(const Preset& preset, const std::string& newName)
{
    if (preset.isFactory)
        return;
    const auto found = std::find_if(userPresets_.begin(), userPresets_.end(), withId(preset.id));
    if (found == userPresets_.end())
        return;
    found->name = newName;
    emit userPresetsChanged();
    saveUserPresets();
    if (currentPreset_ && currentPreset_->id == preset.id) {
        currentPreset_->name = newName;
        emit currentPresetChanged();
    }
}

Preset PresetManager::duplicate(const Preset& preset)
{
    Preset copy = preset;
    // The fresh id keeps save, rename and remove from hitting the source preset, and clearing
    // isFactory lets the copy of a factory preset be renamed and removed.
    copy.id = Uuid::random();
    copy.name = copyName(preset.name, PresetNameForms::localized());
    copy.isFactory = false;
    copy.createdAt = presetTimestampNow();
    userPresets_.push_back(copy);
    emit userPresetsChanged();
    saveUserPresets();
    return copy;
}

} // namespace qv
