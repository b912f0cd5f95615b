#pragma once

#include "BackingEditor/SectionMenus.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qv {

class BrandToggle;
class DefaultsStore;
class SectionInstrumentCard;
class SongEditorController;
class TileGrid;

// The band of the section the pane shows, one card per instrument, with the switch between
// the simple cards (parts only) and the advanced ones (levels, plays, schools, drive,
// formation, percussion). The advanced flag is the sound panel's, shared through the user
// defaults, unless a preview fixes it. Every choice is one undoable edit of the section's
// settings in the chart; the cards are built anew after each. [main thread]
class SectionInstruments : public QWidget {
    Q_OBJECT
public:
    using ContextSource = std::function<SectionSoundContext()>;

    SectionInstruments(SongEditorController& controller, DefaultsStore& defaults, ContextSource context,
                       std::optional<bool> previewAdvanced = std::nullopt, QWidget* parent = nullptr);

    bool advanced() const;
    void toggleAdvanced();
    BrandToggle* advancedToggle() const { return toggle_; }
    SectionInstrumentCard* card(SectionInstrument instrument) const;
    // Builds the cards anew when what they show changed, or always when forced.
    void refresh(bool force = false);

private:
    void edit(const std::function<void(SectionDrums&)>& change);
    void commitLevel(SectionInstrument instrument);
    // The card holding the focus and the place of the focused control among its controls.
    std::optional<std::pair<SectionInstrument, std::size_t>> focusedControl() const;
    static std::vector<QWidget*> focusableControls(const SectionInstrumentCard& card);

    SongEditorController& controller_;
    DefaultsStore& defaults_;
    ContextSource context_;
    std::optional<bool> previewAdvanced_;
    std::optional<bool> previewToggle_;
    std::map<SectionInstrument, float> levelDraft_;
    BrandToggle* toggle_ = nullptr;
    QWidget* tiles_ = nullptr;
    TileGrid* grid_ = nullptr;
    std::vector<SectionInstrumentCard*> cards_;
    // What the cards were last built from.
    struct Shown {
        std::optional<std::int64_t> block;
        SectionDrums drums;
        bool advanced = false;
        std::string style;
        SongPlays plays;
        std::optional<BackingSound> sound;
        Meter chartMeter;
        Meter blockMeter;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

} // namespace qv
