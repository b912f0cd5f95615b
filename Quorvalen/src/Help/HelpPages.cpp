/*
 * Lists what each help page contains and builds a page on request. Small functions turn
 * localisation keys into HelpBlockMaker closures, and a page is an ordered vector of them; no text
 * is looked up and no widget made until page() runs each closure with the new page as parent.
 * blocksOf picks the vector for a section, except for the signs page, which NotationSignsPage
 * makes by itself. The amplifier and pedal tables and the folders named in the privacy text come
 * from the application's own catalogues and paths, so they follow changes made there.
 */
#include "Help/HelpPages.h"

#include "Help/HelpBlocks.h"
#include "Help/NotationSignsPage.h"
#include "Pedals/PedalSpec.h"
#include "QuorvalenDesign/AmpSkin.h"
#include "QuorvalenModels/Effects/AmpModel.h"
#include "Shell/Help/ProductSite.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenPlatform/Paths/AppPaths.h"

#include <QDir>
#include <QVBoxLayout>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv::HelpPages {

namespace {

using HelpBlockMaker = std::function<QWidget*(QWidget*)>;

// A block made from one localisation key.
using KeyedBlock = QWidget* (*)(const std::string& key, QWidget* parent);

// The block function is a template argument, so one body serves all blocks that need a single key.
// The key is moved into the closure, which therefore owns it and can be run more than once.
template <KeyedBlock Make> HelpBlockMaker keyed(std::string key)
{
    return [key = std::move(key)](QWidget* parent) { return Make(key, parent); };
}

// These names are pointers to instances of keyed(). A call such as part("guide.start.part.tabs")
// only stores the key in a new maker and creates no widget.
const auto part = keyed<&HelpBlocks::partTitle>;
const auto sub = keyed<&HelpBlocks::subtitle>;
// keyedText is overloaded; the parameter type KeyedBlock selects the form without format
// arguments.
const auto text = keyed<&HelpBlocks::keyedText>;
const auto paragraph = keyed<&HelpBlocks::paragraph>;
const auto quote = keyed<&HelpBlocks::dialogQuote>;
const auto tip = keyed<&HelpBlocks::tip>;
const auto action = keyed<&HelpBlocks::action>;

HelpBlockMaker steps(std::vector<std::string> keys)
{
    // The namespace must be written out here, as the bare name would mean this function and not
    // the block it wraps. The same holds for commands below.
    return [keys = std::move(keys)](QWidget* parent) { return HelpBlocks::steps(keys, parent); };
}

HelpBlockMaker commands(std::string prefix, std::vector<std::string> ids)
{
    return [prefix = std::move(prefix), ids = std::move(ids)](QWidget* parent) {
        return HelpBlocks::commands(prefix, ids, parent);
    };
}

// Only the pointer to the keys is stored, so it has to be a string literal or something else that
// lasts as long as the maker. The text is read as UTF-8 because some combinations contain arrows
// and other signs outside ASCII.
HelpBlockMaker shortcut(const char* keys, std::string actionKey)
{
    return [keys, actionKey = std::move(actionKey)](QWidget* parent) {
        return HelpBlocks::shortcutRow(QString::fromUtf8(keys), actionKey, parent);
    };
}

// For keys whose names are translated: the first argument is itself a localisation key, not the
// text to show. It is looked up when the page is built.
HelpBlockMaker localizedShortcut(std::string keysKey, std::string actionKey)
{
    return [keysKey = std::move(keysKey), actionKey = std::move(actionKey)](QWidget* parent) {
        return HelpBlocks::shortcutRow(localized(keysKey), actionKey, parent);
    };
}

HelpBlockMaker link(std::string titleKey, std::string icon, std::string url)
{
    return [titleKey = std::move(titleKey), icon = std::move(icon), url = std::move(url)](QWidget* parent) {
        return HelpBlocks::externalLink(titleKey, icon, url, parent);
    };
}

// Numbered keys: `prefix` followed by 1 … count.
std::vector<std::string> numbered(const std::string& prefix, int count)
{
    // The prefix has to bring its own final dot: "guide.tuner.start." with 4 gives
    // guide.tuner.start.1 to guide.tuner.start.4. A count of 0 gives no keys.
    std::vector<std::string> keys;
    for (int step = 1; step <= count; ++step)
        keys.push_back(prefix + std::to_string(step));
    return keys;
}

// The order here is the order on the page. Each id in a commands list stands for one table row and
// two texts, so the five ids of the first list need ten localised entries.
std::vector<HelpBlockMaker> gettingStartedBlocks()
{
    return {
        text("guide.start.intro"),
        part("guide.start.part.tabs"),
        commands("guide.start.tabs", {"scales", "tuner", "amp", "partitions", "backing"}),
        part("guide.start.part.window"),
        commands("guide.start.window", {"sidebar", "metronome", "space", "demo"}),
        part("guide.start.part.settings"),
        commands("guide.start.settings", {"general", "audio", "appearance"}),
        part("guide.start.part.firstlaunch"),
        text("guide.start.firstlaunch.mic"),
        sub("help.firstlaunch.title"),
        paragraph("help.firstlaunch.intro"),
        quote("help.firstlaunch.dialog_quote"),
        paragraph("help.firstlaunch.normal"),
        action("help.firstlaunch.action"),
        tip("guide.start.tip"),
    };
}

// The number of steps is written here and not found from the texts. A fifth step needs its text
// under guide.scales.start.5 and the count raised to 5, or it is not shown.
std::vector<HelpBlockMaker> scalesBlocks()
{
    return {
        text("guide.scales.intro"),
        sub("guide.scales.start.title"),
        steps(numbered("guide.scales.start.", 4)),
        part("guide.scales.part.banner"),
        commands("guide.scales.banner", {"tonic", "scale", "tuning", "listen", "facts"}),
        part("guide.scales.part.neck"),
        text("guide.scales.neck.text"),
        part("guide.scales.part.toolbar"),
        commands("guide.scales.toolbar", {"display", "colors", "seventh", "fingering", "harmony"}),
        part("guide.scales.part.harmony"),
        text("guide.scales.harmony.text"),
        sub("guide.scales.chords.title"),
        commands("guide.scales.chords", {"cards", "play", "positions"}),
        sub("guide.scales.triads.title"),
        commands("guide.scales.triads", {"root", "grid"}),
        sub("guide.scales.arpeggios.title"),
        commands("guide.scales.arpeggios", {"degree", "position"}),
        sub("guide.scales.circle.title"),
        commands("guide.scales.circle", {"cell", "panel"}),
        part("guide.scales.part.info"),
        text("guide.scales.info.text"),
        tip("guide.scales.tip"),
    };
}

// The steps share the prefix guide.tuner.start with their title, but the title is a key of its own
// and takes no number.
std::vector<HelpBlockMaker> tunerBlocks()
{
    return {
        text("guide.tuner.intro"),
        sub("guide.tuner.start.title"),
        steps(numbered("guide.tuner.start.", 4)),
        part("guide.tuner.part.pedal"),
        commands("guide.tuner.pedal", {"display", "mode", "strings", "tuning", "reference", "footswitch"}),
        text("guide.tuner.notes"),
        tip("guide.tuner.tip"),
    };
}

// A table of the command table's two columns, one row per entry of a catalogue.
HelpBlockMaker catalogueTable(const char* name,
                              std::function<std::vector<std::pair<QString, QString>>()> rows)
{
    // The rows are asked for inside the closure, so the catalogue is read and its texts localised
    // each time the page is built. Only the pointer to `name` is kept, so it has to be a literal.
    return [name, rows = std::move(rows)](QWidget* parent) {
        QWidget* table = HelpBlocks::commandTable(rows(), parent);
        // commandTable leaves its card without a tag, so it is set here, for instance "table
        // ampModels".
        HelpBlocks::setBlockTag(table, QStringLiteral("table ") + QLatin1String(name));
        return table;
    };
}

// The amplifier models in the amp's own order: name and era, then what it sounds like.
std::vector<std::pair<QString, QString>> ampModelRows()
{
    std::vector<std::pair<QString, QString>> rows;
    for (AmpModel model : allAmpModels) {
        const std::string_view name = displayName(model);
        // The skin is found by the model's display name, so the two have to be spelt alike. A
        // model without a skin still gets its row, with nothing after the dot.
        const std::optional<AmpSkin> skin = AmpSkin::forModelName(name);
        // The length is passed because a string_view need not end in a null character.
        rows.emplace_back(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
                              + QStringLiteral(" · ")
                              + QString::fromStdString(skin ? skin->era : std::string()),
                          QString::fromStdString(localizedDescription(model)));
    }
    return rows;
}

// One row per pedal of the catalogue, so a new pedal appears here without a change to this
// function. It does need a description under the key pedalHelpKey makes from its id.
std::vector<std::pair<QString, QString>> pedalRows()
{
    std::vector<std::pair<QString, QString>> rows;
    for (const PedalSpec& pedal : PedalSpec::catalogue())
        rows.emplace_back(pedal.id() + QStringLiteral(" · ") + pedal.design.nickname,
                          localized(pedalHelpKey(pedal.id()).toStdString()));
    return rows;
}

// The catalogue tables are handed ampModelRows and pedalRows themselves, not their results, so
// neither runs until the page is built.
std::vector<HelpBlockMaker> ampBlocks()
{
    return {
        text("guide.amp.intro"),
        sub("guide.amp.start.title"),
        steps(numbered("guide.amp.start.", 4)),
        part("guide.amp.part.top"),
        commands("guide.amp.top", {"power", "demo", "levels"}),
        part("guide.amp.part.head"),
        commands("guide.amp.head", {"model", "gain", "eq", "drive", "blend", "master", "lights"}),
        text("guide.amp.head.gestures"),
        part("guide.amp.part.models"),
        text("guide.amp.models.text"),
        catalogueTable("ampModels", ampModelRows),
        part("guide.amp.part.cab"),
        commands("guide.amp.cab", {"switch", "choice"}),
        part("guide.amp.part.presets"),
        commands("guide.amp.presets", {"menu", "save", "manage", "files"}),
        part("guide.amp.part.pedals"),
        text("guide.amp.pedals.text"),
        commands("guide.amp.pedals", {"view", "pedal", "presets", "order", "classic"}),
        sub("guide.amp.part.pedallist"),
        catalogueTable("pedals", pedalRows),
        part("guide.amp.part.plugins"),
        text("guide.amp.plugins.text"),
        commands("guide.amp.plugins", {"chain", "catalog", "module", "license"}),
        tip("guide.amp.tip"),
    };
}

std::vector<HelpBlockMaker> partitionsBlocks()
{
    // Puts the page's common prefix before each list: group("files", {"open"}) reads
    // guide.partitions.files.open.cmd and guide.partitions.files.open.fx. It covers only command
    // lists; the titles and texts below write their keys in full.
    const auto group = [](const std::string& name, std::vector<std::string> ids) {
        return commands("guide.partitions." + name, std::move(ids));
    };
    return {
        text("guide.partitions.intro"),
        sub("guide.partitions.start.title"),
        steps(numbered("guide.partitions.start.", 5)),
        part("guide.partitions.part.carnet"),
        group("carnet", {"search", "sort", "select", "open", "menu"}),
        part("guide.partitions.part.files"),
        group("files", {"new", "open", "import", "tracks", "conflict"}),
        part("guide.partitions.part.editor"),
        text("guide.partitions.editor.text"),
        sub("guide.partitions.bar.title"),
        group("bar", {"play", "home", "loop", "undo", "delete", "cursor", "status", "tuning", "key",
                      "signature", "tempo", "display"}),
        sub("guide.partitions.tools.title"),
        group("tools", {"header", "palette", "grid", "lyrics", "sections", "drums", "backtrack", "saved"}),
        part("guide.partitions.part.select"),
        group("select", {"note", "range", "bar", "cursor", "drag", "keys"}),
        part("guide.partitions.part.fretboard"),
        group("fretboard", {"modes", "open", "scale", "chord"}),
        part("guide.partitions.part.palette"),
        text("guide.partitions.palette.text"),
        sub("guide.partitions.signature.title"),
        steps(numbered("guide.partitions.signature.", 3)),
        text("guide.partitions.signature.palette"),
        part("guide.partitions.part.grid"),
        group("grid", {"text", "chords", "preview", "save"}),
        part("guide.partitions.part.lyrics"),
        text("guide.partitions.lyrics.text"),
        part("guide.partitions.part.sections"),
        text("guide.partitions.sections.text"),
        group("sections", {"available", "order", "detail"}),
        part("guide.partitions.part.play"),
        group("play", {"play", "song", "region", "ruler", "sound"}),
        part("guide.partitions.part.reader"),
        text("guide.partitions.reader.text"),
        part("guide.partitions.part.export"),
        text("guide.partitions.export.text"),
        group("export", {"quorvalen", "musicxml", "midi", "text", "pdf"}),
        part("guide.partitions.part.save"),
        text("guide.partitions.save.text"),
        tip("guide.partitions.tip"),
    };
}

// A title and the list under it need not share a prefix. The list below sound.strings.title is
// read straight from guide.backing.sound, so its id "simple" means guide.backing.sound.simple.cmd,
// while the drums and room lists have their own level, as in guide.backing.sound.drums.level.cmd.
std::vector<HelpBlockMaker> backingBlocks()
{
    // A std::string, so that + joins the keys; two plain literals cannot be added.
    const std::string g = "guide.backing.";
    return {
        text(g + "intro"),
        sub(g + "start.title"),
        steps({g + "start.1", g + "start.2", g + "start.3", g + "start.4", g + "start.5"}),
        part(g + "part.transport"),
        commands(g + "transport", {"play", "key", "semitone", "style", "tempo", "meter", "volume", "title"}),
        text(g + "transport.status"),
        part(g + "part.neck"),
        commands(g + "neck", {"timeline", "chord", "scale", "tuning", "display", "bass"}),
        text(g + "neck.stopped"),
        part(g + "part.grid"),
        text(g + "grid.text"),
        commands(g + "grid", {"sections", "edit", "click", "menu"}),
        part(g + "part.sound"),
        text(g + "sound.text"),
        sub(g + "sound.knobs.title"),
        text(g + "sound.knobs.text"),
        sub(g + "sound.drums.title"),
        commands(g + "sound.drums", {"level", "hand", "play", "take", "pieces"}),
        sub(g + "sound.strings.title"),
        commands(g + "sound", {"simple", "advanced", "partial", "keys", "guitar", "bass", "perso", "brass",
                               "strings", "percussion", "schools"}),
        sub(g + "sound.room.title"),
        commands(g + "sound.room", {"room", "sends"}),
        text(g + "templates"),
        part(g + "part.editor"),
        text(g + "editor.text"),
        commands(g + "editor", {"settings", "pane", "available", "order", "add", "type", "repeat", "energy",
                                "instruments", "bars", "barmenu", "textgrid"}),
        sub(g + "chooser.title"),
        commands(g + "chooser", {"beats", "key", "chord", "nc"}),
        sub(g + "keys.title"),
        text(g + "keys.text"),
        part(g + "part.carnet"),
        commands(g + "carnet", {"switch", "collections", "find", "gestures", "menu"}),
        part(g + "part.files"),
        commands(g + "files", {"open", "import", "export"}),
        text(g + "files.conflict"),
        part(g + "part.elsewhere"),
        text(g + "elsewhere.text"),
        tip(g + "tip"),
    };
}

// An id has meaning only under its prefix. "play" here reads guide.metronome.header.play.cmd and
// shares no text with the "play" of the backing page.
std::vector<HelpBlockMaker> metronomeBlocks()
{
    return {
        text("guide.metronome.intro"),
        part("guide.metronome.part.header"),
        commands("guide.metronome.header", {"play", "leds", "expand", "move"}),
        part("guide.metronome.part.panel"),
        commands("guide.metronome.panel",
                 {"tempo", "volume", "signature", "subdivision", "accent", "presets"}),
        text("guide.metronome.notes"),
        tip("guide.metronome.tip"),
    };
}

// The key combinations as this system's keyboards name them; two spaces separate two
// combinations that do related things.
std::vector<HelpBlockMaker> shortcutsBlocks()
{
    const std::string g = "guide.shortcuts.";
    // Filled in three stages, because the rows for the space bar come from a loop and belong
    // between two fixed lists. In that loop each row shows the same key name, from
    // guide.shortcuts.space, and its own description: "amp" takes guide.shortcuts.space.amp. The
    // combinations are written only to be shown and nothing is bound from them, so a change to a
    // real shortcut has to be repeated here.
    std::vector<HelpBlockMaker> blocks{
        text(g + "intro"),
        part(g + "part.nav"),
        shortcut("Ctrl+1 … Ctrl+5", g + "nav.tabs"),
        shortcut("Ctrl+@", g + "nav.sidebar"),
        shortcut("Ctrl+,", g + "nav.settings"),
        shortcut("Ctrl+?", g + "nav.help"),
        shortcut("Ctrl+Alt+/", g + "nav.quickhelp"),
        shortcut("Ctrl+Alt+P", g + "nav.pedals"),
        shortcut("Ctrl+Alt+U", g + "nav.plugins"),
        part(g + "part.space"),
    };
    // The space bar's name is the user's language's.
    for (const char* screen : {"scales", "amp", "backing", "score"})
        blocks.push_back(localizedShortcut(g + "space", g + "space." + screen));
    // Kept apart until the space bar rows are in, then appended, so that the files part follows
    // them on the page.
    const std::vector<HelpBlockMaker> rest{
        part(g + "part.files"),
        shortcut("Ctrl+N", g + "files.new"),
        shortcut("Ctrl+O", g + "files.open"),
        shortcut("Ctrl+I", g + "files.import"),
        shortcut("Ctrl+E", g + "files.export"),
        shortcut("Ctrl+S", g + "files.save"),
        shortcut("Ctrl+W", g + "files.close"),
        shortcut("Ctrl+Q", g + "files.quit"),
        part(g + "part.writing"),
        shortcut("Ctrl+Z  Ctrl+Shift+Z", g + "writing.undo"),
        shortcut("Ctrl+X Ctrl+C Ctrl+V", g + "writing.clipboard"),
        shortcut("Ctrl+A", g + "writing.selectAll"),
        shortcut("⌫", g + "writing.delete"),
        shortcut("Ctrl+← Ctrl+→", g + "writing.move"),
        shortcut("← → ↑ ↓", g + "writing.carnet"),
        part(g + "part.grid"),
        shortcut("← → ↑ ↓", g + "grid.arrows"),
        shortcut("⌫", g + "grid.delete"),
        shortcut("Ctrl+X Ctrl+C Ctrl+V", g + "grid.clipboard"),
        shortcut("Ctrl+← Ctrl+→", g + "grid.move"),
        shortcut("Ctrl+Z", g + "grid.undo"),
        shortcut("↩  ⌫", g + "grid.carnet"),
        part(g + "part.sheets"),
        shortcut("↩", g + "sheets.confirm"),
        shortcut("Esc", g + "sheets.cancel"),
        shortcut("Shift / Ctrl", g + "sheets.fine"),
    };
    // Copies the makers, since an initializer list and a const vector do not let their elements be
    // moved out.
    blocks.insert(blocks.end(), rest.begin(), rest.end());
    return blocks;
}

// A path as the user types it, the home folder written "~".
std::string homeRelative(const std::filesystem::path& path)
{
    const std::string home = QDir::homePath().toStdString();
    const std::string shown = path.string();
    // The slash after the home folder makes the match stop at a whole folder name. With a home of
    // /home/user, /home/user/data becomes ~/data, while /home/username/data stays as it is. A home
    // that is empty or the root is not shortened, as "~" would then tell the reader nothing, and
    // the home folder itself, without a slash after it, is also shown in full.
    if (!home.empty() && home != "/" && shown.starts_with(home + '/'))
        return "~" + shown.substr(home.size());
    return shown;
}

// The privacy text names the very folders the app writes, so the two cannot drift apart.
HelpBlockMaker privacyText()
{
    // The paths are asked for when the page is built, not when the list of blocks is put together.
    return [](QWidget* parent) {
        // The format gets the support folder first, with a slash added to show that it is a
        // folder, then the defaults file. A translation has to expect them in this order.
        return HelpBlocks::keyedText(
            "guide.legal.privacy.text",
            {homeRelative(AppPaths::supportFolder()) + '/', homeRelative(AppPaths::defaultsFile())}, parent);
    };
}

// The addresses of both buttons come from ProductSite, and link() copies them into its closures.
// The privacy part uses privacyText instead of text() because its wording has paths to fill in.
std::vector<HelpBlockMaker> legalBlocks()
{
    return {
        text("guide.legal.intro"),
        part("guide.legal.privacy.title"),
        privacyText(),
        link("help.legal.privacy.button", "hand.raised.fill", ProductSite::privacyPolicy),
        part("guide.legal.support.title"),
        text("guide.legal.support.text"),
        link("help.legal.support.button", "envelope", ProductSite::supportContact),
        part("guide.legal.credits.title"),
        text("guide.legal.credits.text"),
    };
}

std::vector<HelpBlockMaker> blocksOf(HelpSection section)
{
    // There is no default case, so a compiler that checks enum switches can point out a section
    // added without its blocks.
    switch (section) {
    case HelpSection::gettingStarted:
        return gettingStartedBlocks();
    case HelpSection::scales:
        return scalesBlocks();
    case HelpSection::tuner:
        return tunerBlocks();
    case HelpSection::amp:
        return ampBlocks();
    case HelpSection::partitions:
        return partitionsBlocks();
    // page() handles this section before it asks for blocks, so the empty list only completes the
    // switch.
    case HelpSection::signs:
        return {};
    case HelpSection::backing:
        return backingBlocks();
    case HelpSection::metronome:
        return metronomeBlocks();
    case HelpSection::shortcuts:
        return shortcutsBlocks();
    case HelpSection::legal:
        return legalBlocks();
    }
    // Reached only by a value that is none of the enumerators; it gives a page without blocks.
    return {};
}

} // namespace

// The id is put in lower case and its spaces are taken out, so "Blue Drive" becomes
// guide.amp.pedal.bluedrive. Other signs, such as a hyphen, stay in the key. Two ids that differ
// only in case or spaces would share one description.
QString pedalHelpKey(const QString& pedalId)
{
    return QStringLiteral("guide.amp.pedal.") + pedalId.toLower().remove(QLatin1Char(' '));
}

QWidget* page(HelpSection section, QWidget* parent)
{
    // Returned before the column below is made, since this page brings its own layout.
    if (section == HelpSection::signs)
        return NotationSignsPage::make(parent);
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    // The page adds no margin of its own, so the space around it is left to whatever holds it.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // The makers run in list order, each with the page as parent, so the page owns every block.
    // The list itself is temporary and is gone after the loop; the blocks must not rely on it, and
    // makers that need their strings later copy them.
    for (const HelpBlockMaker& make : blocksOf(section))
        column->addWidget(make(page));
    return page;
}

} // namespace qv::HelpPages
