/*
 * Supplies the name, description, description key and sound settings of each amp model, and finds
 * a model from stored text. The model's numeric value is the row number in two parallel tables,
 * one for texts and one for settings. Lookup from text runs the other way, comparing against the
 * raw names and, for stored text, then against a table of older names.
 */
#include "QuorvalenModels/Effects/AmpModel.h"

#include "NameLookup.h"

#include <cctype>
#include <utility>

namespace qv {
namespace {

struct ModelText {
    std::string_view name;
    std::string_view description;
};

// Rows must stand in the order of the AmpModel enumerators, because indexOf turns the enumerator
// straight into a row number. Swapping two rows would still compile but give each model the
// other's text. The names double as raw values and are spelled out again in the factory presets,
// so a renamed row needs the same change there, and an entry in legacyAmpNames if text stored
// under the former name must still resolve.
constexpr std::array<ModelText, 8> modelTexts{{
    {"Thunder", "Le son tube vintage par excellence. Gros, chaud, avec du grind."},
    {"Velvet", "Tweed classique. Rondeur et breakup musical."},
    {"Granite", "Puissance hi-fi. Headroom massif et punch chirurgical."},
    {"Crystal", "Brillant et articulé. Claquant et défini."},
    {"Tempest", "Britannique et gras. Saturation épaisse et médiums sales."},
    {"Mirage", "Médiums nasillards. Funk et son années 70."},
    {"Eclipse", "Britannique moderne. Précis et scoopé."},
    {"Obsidian", "Metal moderne. Agressif et tranchant."},
}};

// Names that older presets stored, with the model each one stands for.
constexpr std::array<std::pair<std::string_view, AmpModel>, 16> legacyAmpNames{{
    {"SVT Classic", AmpModel::svt},
    {"Bassman '59", AmpModel::bassman},
    {"Bass 400+", AmpModel::mesa},
    {"GK 800", AmpModel::gk},
    {"AD200B", AmpModel::orange},
    {"360", AmpModel::acoustic},
    {"GP12", AmpModel::trace},
    {"Microtubes", AmpModel::darkglass},
    {"svt", AmpModel::svt},
    {"bassman", AmpModel::bassman},
    {"mesa", AmpModel::mesa},
    {"gk", AmpModel::gk},
    {"orange", AmpModel::orange},
    {"acoustic", AmpModel::acoustic},
    {"trace", AmpModel::trace},
    {"darkglass", AmpModel::darkglass},
}};

// Holds the settings of one model; ampPreset copies them member by member into an AmpPreset.
struct ModelRecord {
    std::array<EQBand, 5> bands;
    SaturationType saturation;
    float saturationAmount;
    float compression;
    float tubeBias;
    float presence;
    AmpCharacter character;
};

// Rows follow the same order as modelTexts, so the first belongs to "Thunder" and the last to
// "Obsidian". A new model needs a row at the same place in both tables.
constexpr std::array<ModelRecord, 8> modelRecords{{
    {{{{40, 3, 0.8f}, {80, 2, 1.0f}, {500, -2, 1.2f}, {2500, 1, 1.0f}, {6000, -1, 0.8f}}},
     SaturationType::tube,
     0.3f,
     0.4f,
     0.6f,
     0.5f,
     AmpCharacter::warm},
    {{{{60, 1, 1.0f}, {200, 2, 0.8f}, {800, 1, 1.0f}, {3000, 0, 1.0f}, {8000, -2, 0.7f}}},
     SaturationType::tube,
     0.2f,
     0.3f,
     0.7f,
     0.4f,
     AmpCharacter::vintage},
    {{{{50, 2, 1.2f}, {120, 1, 1.0f}, {400, -1, 1.0f}, {1500, 2, 0.9f}, {5000, 1, 1.0f}}},
     SaturationType::tube,
     0.25f,
     0.35f,
     0.5f,
     0.6f,
     AmpCharacter::aggressive},
    {{{{60, 1, 1.5f}, {250, 0, 1.0f}, {500, -1, 1.2f}, {2000, 2, 0.8f}, {7000, 3, 0.7f}}},
     SaturationType::solid,
     0.1f,
     0.2f,
     0.1f,
     0.8f,
     AmpCharacter::bright},
    {{{{50, 4, 0.7f}, {150, 2, 0.9f}, {600, -1, 1.0f}, {2000, 1, 1.0f}, {5000, -2, 0.8f}}},
     SaturationType::tube,
     0.5f,
     0.5f,
     0.8f,
     0.4f,
     AmpCharacter::dirty},
    {{{{40, 2, 1.0f}, {150, -1, 1.2f}, {800, 3, 0.8f}, {2500, 2, 0.9f}, {6000, 0, 1.0f}}},
     SaturationType::solid,
     0.15f,
     0.25f,
     0.2f,
     0.7f,
     AmpCharacter::midForward},
    {{{{80, 3, 1.0f}, {250, -3, 1.2f}, {600, -4, 1.0f}, {2000, 1, 1.0f}, {5000, 3, 0.9f}}},
     SaturationType::solid,
     0.1f,
     0.4f,
     0.1f,
     0.6f,
     AmpCharacter::scooped},
    {{{{60, 2, 1.5f}, {250, -2, 1.0f}, {1000, 3, 0.7f}, {3000, 4, 0.8f}, {8000, 2, 1.0f}}},
     SaturationType::diode,
     0.6f,
     0.3f,
     0.0f,
     0.9f,
     AmpCharacter::aggressive},
}};

// The model must be a real enumerator with a value below 8, as the tables are read with this index
// unchecked.
constexpr std::size_t indexOf(AmpModel model) noexcept
{
    return static_cast<std::size_t>(model);
}

} // namespace

std::string_view rawValue(AmpModel model) noexcept
{
    return modelTexts[indexOf(model)].name;
}

std::string_view displayName(AmpModel model) noexcept
{
    // The shown name and the stored name are the same text, so changing one changes the other, and
    // with it descriptionKey.
    return rawValue(model);
}

std::string_view defaultDescription(AmpModel model) noexcept
{
    return modelTexts[indexOf(model)].description;
}

// Builds the key from the lower-cased display name: "Thunder" becomes
// "amp.model.thunder.description".
std::string descriptionKey(AmpModel model)
{
    std::string key = "amp.model.";
    for (char c : displayName(model)) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold, hence the cast to unsigned char.
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key + ".description";
}

std::optional<AmpModel> ampModelFromRawValue(std::string_view text) noexcept
{
    return caseWithRawValue(allAmpModels, text);
}

std::optional<AmpModel> ampModelFromStored(std::string_view text) noexcept
{
    // Current names are tried first; older text such as "GK 800" falls through to the legacy
    // table. Text found in neither gives an empty result.
    if (auto model = ampModelFromRawValue(text)) {
        return model;
    }
    return valueNamed(legacyAmpNames, text);
}

AmpPreset ampPreset(AmpModel model) noexcept
{
    const ModelRecord& record = modelRecords[indexOf(model)];
    // The values are matched to AmpPreset members by position, so their order here must follow
    // that type's declaration.
    return AmpPreset{record.bands,    record.saturation, record.saturationAmount, record.compression,
                     record.tubeBias, record.presence,   record.character};
}

} // namespace qv
