/*
 * Turns the pedal window's commands into changes of the engine, the board and the defaults store,
 * and works out from those three what the board shows. Selection and mode are read from the store
 * on each call; besides the copied services, only the drag is kept here. Commands do not emit
 * selectionChanged, modeChanged or boardChanged themselves: the constructor forwards them from the
 * objects that changed, so a change made elsewhere reaches the views the same way. Orders set here
 * pass through setOrder, which marks the preset.
 */
#include "PedalWindow/PedalWindowController.h"

#include "Pedalboard/PedalboardEngine.h"
#include "Presets/PedalBoard.h"
#include "Presets/PresetManager.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <algorithm>

namespace qv {

namespace {

// Used only while the store holds no selection; a stored name that matches no pedal is handled in
// selectedSpec instead.
constexpr const char* defaultSelection = "Compressor";

std::string text(const QString& id)
{
    return id.toStdString();
}

} // namespace

PedalWindowController::PedalWindowController(const PedalWindowServices& services, bool compact,
                                             QObject* parent)
    : QObject(parent), services_(services), compact_(compact)
{
    // The services struct was copied, so a callback put into the caller's struct later does not
    // reach this controller. Engine, board and defaults must already be set, as they are wired
    // here once.
    PedalboardEngine* engine = services_.engine;
    connect(engine, &PedalboardEngine::effectsChanged, this, &PedalWindowController::boardChanged);
    connect(engine, &PedalboardEngine::chainOrderChanged, this, &PedalWindowController::boardChanged);
    connect(engine, &PedalboardEngine::loadedPluginsChanged, this, &PedalWindowController::boardChanged);
    connect(services_.board, &PedalBoard::idsChanged, this, &PedalWindowController::boardChanged);
    // The store reports changes of any key, so other keys are dropped. Two controllers over one
    // store both hear a write made by either.
    connect(services_.defaults, &DefaultsStore::changed, this, [this](const QString& key) {
        if (key == QLatin1String(selectedKey))
            emit selectionChanged();
        else if (key == QLatin1String(modeKey))
            emit modeChanged();
    });
}

PedalWindowController::BoardMode PedalWindowController::mode() const
{
    // A missing value, or one that is neither known word, counts as category mode.
    return services_.defaults->text(modeKey) == "pedalboard" ? BoardMode::pedalboard : BoardMode::category;
}

void PedalWindowController::setMode(BoardMode mode)
{
    services_.defaults->setText(modeKey, mode == BoardMode::pedalboard ? "pedalboard" : "category");
}

QString PedalWindowController::selection() const
{
    return QString::fromStdString(services_.defaults->text(selectedKey).value_or(defaultSelection));
}

void PedalWindowController::select(const QString& id)
{
    services_.defaults->setText(selectedKey, text(id));
}

const PedalSpec& PedalWindowController::selectedSpec() const
{
    // Falls back to the first pedal, so callers get a valid reference whatever the store holds;
    // front() needs a catalogue that is not empty.
    const PedalSpec* spec = PedalSpec::find(selection());
    return spec ? *spec : PedalSpec::catalogue().front();
}

PedalChain::Order PedalWindowController::currentOrder() const
{
    return drag_.liveOrder().value_or(services_.engine->chainOrder());
}

std::vector<const PedalSpec*> PedalWindowController::shownSpecs() const
{
    std::vector<const PedalSpec*> specs;
    if (mode() == BoardMode::category) {
        // The category comes from the selected pedal, so selecting a pedal of another category
        // changes what is shown.
        const PedalCategory category = selectedSpec().design.category;
        for (const PedalSpec& spec : PedalSpec::catalogue())
            if (spec.design.category == category)
                specs.push_back(&spec);
        return specs;
    }
    // Uses the engine's order even during a drag; only boardSlots follows the live one. Entries
    // that name no pedal are skipped.
    for (const std::string& id : PedalChain::normalizedOrder(services_.engine->chainOrder())) {
        const PedalSpec* spec = PedalSpec::find(QString::fromStdString(id));
        if (spec && isShownOnBoard(spec->id()))
            specs.push_back(spec);
    }
    return specs;
}

std::set<std::string> PedalWindowController::shownIds() const
{
    std::set<std::string> ids;
    for (const PedalSpec* spec : shownSpecs())
        ids.insert(text(spec->id()));
    return ids;
}

std::vector<std::string> PedalWindowController::boardSlots() const
{
    std::vector<std::string> entries;
    if (mode() == BoardMode::category) {
        for (const PedalSpec* spec : shownSpecs())
            entries.push_back(text(spec->id()));
        return entries;
    }
    // The set only decides which pedals belong, while the sequence comes from currentOrder. A
    // pedal that is off and not on the board drops out, a plug-in token stays while its plug-in is
    // loaded, and the amp and cabinet entries stay regardless.
    const std::set<std::string> shown = shownIds();
    for (const std::string& id : currentOrder())
        if (shown.count(id) || plugin(id) || id == PedalChain::ampToken || id == PedalChain::cabinetToken)
            entries.push_back(id);
    return entries;
}

bool PedalWindowController::isShownOnBoard(const QString& id) const
{
    // A pedal that is switched on shows even when the board does not list it.
    return services_.board->ids().count(text(id)) || isOn(id);
}

bool PedalWindowController::isOn(const QString& id) const
{
    return services_.engine->isEffectEnabled(text(id));
}

const LoadedPlugin* PedalWindowController::plugin(const std::string& token) const
{
    const auto& plugins = services_.engine->loadedPlugins();
    // The pointer refers to an element of the engine's list, so use it at once and do not keep it
    // past a change of that list.
    const auto found = std::find_if(plugins.begin(), plugins.end(),
                                    [&](const LoadedPlugin& loaded) { return loaded.token() == token; });
    return found == plugins.end() ? nullptr : &*found;
}

QString PedalWindowController::countText() const
{
    const auto& catalogue = PedalSpec::catalogue();
    // Counts over the whole catalogue, so in category mode pedals of other categories are included
    // too.
    const auto on = std::count_if(catalogue.begin(), catalogue.end(),
                                  [this](const PedalSpec& spec) { return isOn(spec.id()); });
    QString result = QString::fromStdString(localizedCount("pedalwindow.count", on));
    if (mode() == BoardMode::pedalboard)
        result += QStringLiteral(" · ")
                  + localizedFormat("pedalwindow.board.onBoard", {std::int64_t(shownSpecs().size())});
    return result;
}

std::optional<PedalChain::Order> PedalWindowController::movedOrder(const std::string& id, int step) const
{
    // No value means there is no move to make, and moveEntry then leaves the chain alone.
    return PedalChain::stepOrder(id, step, shownIds(), services_.engine->chainOrder());
}

bool PedalWindowController::setOrder(const PedalChain::Order& order)
{
    // The order is read back from the engine and compared with the earlier one, so only a change
    // the engine took on marks the preset as changed.
    const PedalChain::Order before = services_.engine->chainOrder();
    services_.engine->setChainOrder(order);
    if (services_.engine->chainOrder() == before)
        return false;
    services_.manager->setHasUnsavedChanges(true);
    return true;
}

void PedalWindowController::toggleSelected()
{
    // Goes through selectedSpec, so a stored name that matches no pedal acts on the fallback pedal
    // that is shown as selected.
    togglePedal(selectedSpec().id());
}

void PedalWindowController::removeSelected()
{
    removePedal(selectedSpec().id());
}

void PedalWindowController::applyOrder(const PedalChain::Order& order)
{
    setOrder(order);
}

void PedalWindowController::restoreClassicOrder()
{
    setOrder(PedalChain::defaultOrderList());
}

void PedalWindowController::selectCategory(PedalCategory category)
{
    // Category mode derives its category from the selection, so choosing a category means
    // selecting its first pedal. A category without pedals leaves the selection as it is.
    for (const PedalSpec& spec : PedalSpec::catalogue())
        if (spec.design.category == category) {
            select(spec.id());
            return;
        }
}

void PedalWindowController::togglePedal(const QString& id)
{
    // Put on the board first, so that a pedal shown only because it was on does not vanish when it
    // is switched off.
    services_.board->add(text(id));
    services_.engine->setEffectEnabled(text(id), !isOn(id));
}

void PedalWindowController::addPedal(const QString& id)
{
    services_.board->add(text(id));
    services_.engine->setEffectEnabled(text(id), true);
    select(id);
}

void PedalWindowController::removePedal(const QString& id)
{
    // Both steps are needed, since isShownOnBoard holds while either the switch or the board entry
    // remains. The selection is left unchanged.
    services_.engine->setEffectEnabled(text(id), false);
    std::set<std::string> ids = services_.board->ids();
    ids.erase(text(id));
    services_.board->replaceIDs(ids);
}

void PedalWindowController::moveEntry(const std::string& id, int step)
{
    if (const std::optional<PedalChain::Order> order = movedOrder(id, step))
        setOrder(*order);
}

void PedalWindowController::removePlugin(const std::string& token)
{
    const LoadedPlugin* loaded = plugin(token);
    if (!loaded)
        return;
    // The id is copied because unloading removes the entry that loaded points to. The editor
    // window is closed before its plug-in goes away.
    const QUuid id = loaded->id;
    if (services_.closePluginEditor)
        services_.closePluginEditor(id);
    services_.engine->unloadPlugin(id);
}

void PedalWindowController::togglePluginBypass(const std::string& token)
{
    if (const LoadedPlugin* loaded = plugin(token))
        services_.engine->setPluginBypass(loaded->id, !loaded->bypass);
}

void PedalWindowController::showPluginEditor(const std::string& token)
{
    if (const LoadedPlugin* loaded = plugin(token); loaded && services_.showPluginEditor)
        services_.showPluginEditor(loaded->id);
}

bool PedalWindowController::beginBoardDrag(const std::string& id, QPointF start,
                                           const ChainDrag::Frames& frames)
{
    // Later movements of the same gesture may call this again; they succeed without restarting the
    // drag or changing the selection.
    if (drag_.dragging())
        return true;
    if (!drag_.begin(id, start, frames, services_.engine->chainOrder()))
        return false;
    // Selected only once the drag has begun, so a refused start changes nothing. A plug-in token
    // names no pedal and must not be stored as the selection.
    if (!PedalChain::isPluginToken(id))
        select(QString::fromStdString(id));
    emit dragChanged();
    return true;
}

void PedalWindowController::moveBoardDrag(QPointF location, const ChainDrag::Frames& frames)
{
    if (drag_.move(location, frames, shownIds()))
        emit dragChanged();
}

void PedalWindowController::endBoardDrag()
{
    if (!drag_.dragging())
        return;
    // finish is handed the engine's present order and yields a value only if there is something to
    // commit. dragChanged follows either way, because the drag itself has ended.
    const std::optional<PedalChain::Order> order = drag_.finish(services_.engine->chainOrder());
    if (order)
        setOrder(*order);
    emit dragChanged();
}

QString PedalWindowController::categoryName(PedalCategory category)
{
    const std::string_view name = displayName(category);
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

std::vector<PedalCategory> PedalWindowController::shownCategories()
{
    std::vector<PedalCategory> categories;
    for (const PedalCategory category : allPedalCategories) {
        const auto& catalogue = PedalSpec::catalogue();
        // The catch-all value is not a category of its own, and one without pedals would give a
        // chip that selects nothing.
        if (category != PedalCategory::all
            && std::any_of(catalogue.begin(), catalogue.end(),
                           [category](const PedalSpec& spec) { return spec.design.category == category; }))
            categories.push_back(category);
    }
    return categories;
}

} // namespace qv
