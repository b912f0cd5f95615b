/*
 * Turns a typed name into a stored preset: save() trims the name, captures the engine's sound,
 * looks for a user preset of that name, asks before replacing it, then stores and remembers the
 * result. Where it gives up on the way, it returns nullopt and leaves the remembered preset alone.
 * The preview helpers are static and only read the engine, so they can run without a flow.
 */
#include "Presets/SavePresetFlow.h"

#include "Presets/PresetDialogs.h"
#include "Presets/PresetEngine.h"
#include "Presets/PresetManager.h"
#include "Presets/PresetNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenAudio/Pedalboard/EffectRack.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace qv {

SavePresetFlow::SavePresetFlow(PresetManager& manager, PresetEngine& engine, PresetDialogs& dialogs)
    : manager_(manager), engine_(engine), dialogs_(dialogs)
{
}

QString SavePresetFlow::trimmedName(const QString& typed)
{
    auto isBlank = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    // Tabs and Unicode space separators are cut, but line breaks are not. "\t My Lead " has ten
    // characters: first stops at 2, last at 9, and the seven between them remain. If all are
    // blank, first meets last and the result is empty.
    qsizetype first = 0, last = typed.size();
    while (first < last && isBlank(typed[first]))
        ++first;
    while (last > first && isBlank(typed[last - 1]))
        --last;
    return typed.mid(first, last - first);
}

std::optional<Preset> SavePresetFlow::save(const QString& typed)
{
    const std::string name = trimmedName(typed).toStdString();
    if (name.empty())
        return std::nullopt;
    // The sound is captured before the question is asked, so what gets stored is the sound at the
    // moment of saving, however long the dialog stays open.
    Preset preset = manager_.capturePreset(name, engine_);
    const std::vector<Preset>& stored = manager_.userPresets();
    const auto sameName = std::find_if(stored.begin(), stored.end(), [&](const Preset& p) {
        return lowerCased(p.name) == lowerCased(name);
    });
    if (sameName != stored.end()) {
        // The question quotes the name as it stands in the field.
        const QString message = localizedFormat("presets.overwrite.message", {typed.toStdString()});
        if (!dialogs_.confirmDestructive(localized("presets.overwrite.title") + "\n" + message,
                                         localized("common.replace")))
            return std::nullopt;
        // sameName points into the stored list, so the id and creation date are copied before
        // save() can change that list.
        preset.id = sameName->id;
        preset.createdAt = sameName->createdAt;
    }
    // The preset is remembered as current only after the store has taken it.
    if (!manager_.save(preset))
        return std::nullopt;
    manager_.rememberCurrentPreset();
    return preset;
}

std::vector<std::string> SavePresetFlow::enabledEffectNames(const std::vector<EffectState>& effects)
{
    // The result follows the order of this table, not that of `effects`: with Delay and Fuzz on,
    // it is "Fuzz", "Delay". A pedal missing from the table is left out of the preview, so a new
    // one needs an entry here and a larger array size.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> shortNames{{
        {"Noise Gate", "Gate"},     {"Compressor", "Comp"}, {"Octaver", "Oct"},       {"Wah", "Wah"},
        {"Envelope Filter", "Env"}, {"Boost", "Boost"},     {"Overdrive", "OD"},      {"Distortion", "Dist"},
        {"Fuzz", "Fuzz"},           {"Chorus", "Chorus"},   {"Flanger", "Flanger"},   {"Phaser", "Phaser"},
        {"Tremolo", "Trem"},        {"Delay", "Delay"},     {"Reverb", "Reverb"},     {"EQ", "EQ"},
        {"Swarm", "Swarm"},         {"Plasma", "Plasma"},   {"Fracture", "Fracture"}, {"Warp", "Warp"},
        {"Synth", "Synth"},         {"Tape", "Tape"},
    }};
    std::vector<std::string> names;
    for (const auto& [id, shortName] : shortNames)
        if (std::any_of(effects.begin(), effects.end(),
                        [&](const EffectState& e) { return e.name == id && e.enabled; }))
            names.emplace_back(shortName);
    return names;
}

std::vector<PreviewRow> SavePresetFlow::previewRows(const PresetEngine& engine)
{
    const AmpControls amp = engine.ampControls();
    std::vector<PreviewRow> rows{
        {localized("presets.preview.amp"), QString::fromUtf8(displayName(amp.model))},
        {localized("presets.preview.cab"), QString::fromUtf8(rawValue(amp.cabType))},
    };
    std::vector<EffectState> effects;
    // The third member stays empty, because enabledEffectNames() reads only the name and the
    // switch.
    for (const std::string_view name : EffectRack::pedalNames)
        effects.push_back({std::string(name), engine.isEffectEnabled(name), {}});
    const std::vector<std::string> names = enabledEffectNames(effects);
    if (!names.empty()) {
        QStringList shortNames;
        for (const std::string& name : names)
            shortNames.push_back(QString::fromStdString(name));
        rows.push_back({localized("presets.preview.effects"), shortNames.join(QStringLiteral(", "))});
    }
    return rows;
}

} // namespace qv
