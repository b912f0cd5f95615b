/*
 * Couples the practice state to the defaults store. A setter for a stored field assigns it and
 * hands its key to store(), which writes and then signals; the setters of the four unstored fields
 * signal directly. Hiding the chord explorer runs on through the degree setter to
 * selectDiatonicDegree, which settles the chord position.
 */
#include "Shell/State/AppState.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/State/AppStateDefaults.h"

namespace qv {

AppState::AppState(DefaultsStore& defaults, QObject* parent) : QObject(parent), defaults_(defaults)
{
    restore();
}

// Fills the fields directly instead of through the setters, so loading writes nothing back and
// emits nothing.
void AppState::restore()
{
    rootNote_ = app_state_defaults::loadRootNote(defaults_);
    selectedScale_ = app_state_defaults::loadSelectedScale(defaults_);
    favoriteScaleIDs_ = app_state_defaults::loadFavoriteScaleIDs(defaults_);
    displayMode_ = app_state_defaults::loadDisplayMode(defaults_);
    tuning_ = app_state_defaults::loadTuning(defaults_);
    showFingering_ = app_state_defaults::loadFlag(defaults_, "Quorvalen.showFingering", true);
    showChordExplorer_ = app_state_defaults::loadFlag(defaults_, "Quorvalen.showChordExplorer", true);
    isLeftHanded_ = defaults_.boolReading("isLeftHanded");
    textSize_ = app_state_defaults::loadTextSize(defaults_);
    fretboardSize_ = app_state_defaults::loadFretboardSize(defaults_);
}

void AppState::store(std::string_view key, nlohmann::json value)
{
    defaults_.setValue(key, std::move(value));
    emit changed();
}

void AppState::setRootNote(int rootNote)
{
    rootNote_ = rootNote;
    store("Quorvalen.rootNote", rootNote);
}

void AppState::setSelectedScale(const Scale& scale)
{
    selectedScale_ = scale;
    store("Quorvalen.selectedScaleID", scale.id);
}

void AppState::setFavoriteScaleIDs(std::set<std::string> ids)
{
    favoriteScaleIDs_ = std::move(ids);
    // Built from the field, since the parameter has been moved from. The set's order makes the
    // stored list sorted and free of duplicates.
    store("Quorvalen.favoriteScaleIDs",
          std::vector<std::string>(favoriteScaleIDs_.begin(), favoriteScaleIDs_.end()));
}

void AppState::setDisplayMode(DisplayMode mode)
{
    displayMode_ = mode;
    // Stored as the raw text, not the enum's number, so reordering the enumerators leaves saved
    // values readable.
    store("Quorvalen.displayMode", std::string(rawValue(mode)));
}

void AppState::setTuning(const Tuning& tuning)
{
    tuning_ = tuning;
    store("Quorvalen.tuningID", tuning.id);
}

void AppState::setShowFingering(bool show)
{
    showFingering_ = show;
    store("Quorvalen.showFingering", show);
}

void AppState::setShowHarmonicGradient(bool show)
{
    showHarmonicGradient_ = show;
    emit changed();
}

void AppState::setShowChordExplorer(bool show)
{
    showChordExplorer_ = show;
    store("Quorvalen.showChordExplorer", show);
    // Runs after the flag is stored and published, so listeners first hear of the hidden explorer
    // while the old degree is still set.
    if (!show)
        setSelectedDiatonicDegree(std::nullopt);
}

void AppState::setSelectedDiatonicDegree(std::optional<int> degree)
{
    // Copied before the assignment, because selectDiatonicDegree needs the old degree to locate
    // the old chord position.
    const auto previous = selectedDiatonicDegree_;
    selectedDiatonicDegree_ = degree;
    // Listeners see the new degree here with the position not yet adjusted; a change of position
    // sends its own changed() afterwards.
    emit changed();
    selectDiatonicDegree(previous);
}

void AppState::setShowSeventhChords(bool show)
{
    showSeventhChords_ = show;
    emit changed();
}

void AppState::setSelectedChordPosition(std::optional<int> position)
{
    selectedChordPosition_ = position;
    emit changed();
}

void AppState::setIsLeftHanded(bool leftHanded)
{
    isLeftHanded_ = leftHanded;
    store("isLeftHanded", leftHanded);
}

void AppState::setTextSize(TextSize size)
{
    textSize_ = size;
    store("Quorvalen.textSize", std::string(rawValue(size)));
}

void AppState::setFretboardSize(FretboardSize size)
{
    fretboardSize_ = size;
    store("Quorvalen.fretboardSize", std::string(rawValue(size)));
}

void AppState::toggleFavorite(const std::string& scaleID)
{
    auto ids = favoriteScaleIDs_;
    // Erasing nothing means the scale was no favourite, so it is added. Working on a copy leaves
    // the field to the setter.
    if (ids.erase(scaleID) == 0)
        ids.insert(scaleID);
    setFavoriteScaleIDs(std::move(ids));
}

std::vector<Scale> AppState::favoriteScales() const
{
    std::vector<Scale> scales;
    for (const Scale& scale : Scale::all()) {
        // Favourite ids that the library does not know are passed over here but stay in the set.
        if (favoriteScaleIDs_.count(scale.id) != 0)
            scales.push_back(scale);
    }
    return scales;
}

} // namespace qv
