#include "Help/HelpPages.h"

#include "Help/HelpBlocks.h"
#include "Help/NotationSignsPage.h"

#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

namespace qv::HelpPages {

namespace {

using HelpBlockMaker = std::function<QWidget*(QWidget*)>;

// A block made from one localisation key.
using KeyedBlock = QWidget* (*)(const std::string& key, QWidget* parent);

template <KeyedBlock Make>
HelpBlockMaker keyed(std::string key)
{
    return [key = std::move(key)](QWidget* parent) { return Make(key, parent); };
}

const auto part = keyed<&HelpBlocks::partTitle>;
const auto sub = keyed<&HelpBlocks::subtitle>;
const auto text = keyed<&HelpBlocks::paragraph>;
const auto tip = keyed<&HelpBlocks::tip>;
const auto action = keyed<&HelpBlocks::action>;
const auto howTo = keyed<&HelpBlocks::howTo>;

HelpBlockMaker steps(std::vector<std::string> keys)
{
    return [keys = std::move(keys)](QWidget* parent) { return HelpBlocks::steps(keys, parent); };
}

HelpBlockMaker commands(std::string prefix, std::vector<std::string> ids)
{
    return [prefix = std::move(prefix), ids = std::move(ids)](QWidget* parent) {
        return HelpBlocks::commands(prefix, ids, parent);
    };
}

HelpBlockMaker shortcut(const char* keys, std::string actionKey)
{
    return [keys, actionKey = std::move(actionKey)](QWidget* parent) {
        return HelpBlocks::shortcutRow(QString::fromUtf8(keys), actionKey, parent);
    };
}

HelpBlockMaker link(std::string titleKey, std::string icon, std::string url)
{
    return [titleKey = std::move(titleKey), icon = std::move(icon), url = std::move(url)](QWidget* parent) {
        return HelpBlocks::externalLink(titleKey, icon, url, parent);
    };
}

std::vector<HelpBlockMaker> gettingStartedBlocks()
{
    return {
        text("help.start.intro"),
        part("help.start.part.tabs"),
        commands("guide.start.tabs", {"scales", "tuner", "amp", "partitions", "backing"}),
        commands("guide.start.window", {"sidebar", "metronome", "demo"}),
        part("help.start.part.audio"),
        steps({"help.start.audio.step1", "help.start.audio.step2", "help.start.audio.step3",
               "help.start.audio.step4"}),
        tip("help.start.audio.tip"),
        commands("guide.start.settings", {"general", "audio", "appearance"}),
        part("help.start.part.files"),
        text("help.start.files.text"),
        part("help.start.part.quick"),
        howTo("help.start.quick.howto"),
    };
}

std::vector<HelpBlockMaker> scalesBlocks()
{
    return {
        text("help.scales.intro"),
        part("help.scales.part.banner"),
        commands("guide.scales.banner", {"tonic", "scale", "tuning", "listen", "facts"}),
        part("help.scales.part.toolbar"),
        commands("guide.scales.toolbar", {"display", "fingering", "harmony", "seventh", "colors"}),
        part("help.scales.part.harmony"),
        commands("guide.scales.chords", {"cards", "play", "positions"}),
        commands("guide.scales.arpeggios", {"degree", "position"}),
        commands("guide.scales.triads", {"grid", "root"}),
        commands("guide.scales.circle", {"cell", "panel"}),
        tip("help.scales.tip"),
    };
}

std::vector<HelpBlockMaker> tunerBlocks()
{
    return {
        text("help.tuner.intro"),
        steps({"help.tuner.step1", "help.tuner.step2", "help.tuner.step3"}),
        commands("guide.tuner.pedal", {"display", "strings", "tuning", "reference", "mode", "footswitch"}),
        tip("help.tuner.tip"),
    };
}

std::vector<HelpBlockMaker> ampBlocks()
{
    return {
        text("help.amp.intro"),
        part("help.amp.part.head"),
        commands("guide.amp.top", {"power", "levels", "demo"}),
        commands("guide.amp.head", {"model", "gain", "drive", "blend", "eq", "master", "lights"}),
        commands("guide.amp.cab", {"switch", "choice"}),
        part("help.amp.part.pedals"),
        commands("guide.amp.pedals", {"strip", "view", "categories", "classic", "pedal", "plugin", "order", "presets"}),
        commands("guide.amp.plugins", {"catalog", "chain", "module", "license"}),
        sub("help.amp.sub.presets"),
        commands("guide.amp.presets", {"menu", "save", "manage"}),
        action("help.amp.action"),
        tip("help.amp.tip"),
    };
}

// Numbered keys: `prefix` followed by 1 … count.
std::vector<std::string> numbered(const std::string& prefix, int count)
{
    std::vector<std::string> keys;
    for (int step = 1; step <= count; ++step)
        keys.push_back(prefix + std::to_string(step));
    return keys;
}

std::vector<HelpBlockMaker> partitionsBlocks()
{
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

std::vector<HelpBlockMaker> backingBlocks()
{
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
        commands(g + "sound", {"simple", "advanced", "partial", "keys", "guitar", "bass", "perso", "brass", "strings",
                               "percussion", "schools"}),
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

std::vector<HelpBlockMaker> metronomeBlocks()
{
    return {
        text("help.metronome.intro"),
        commands("guide.metronome.header", {"play", "leds", "expand", "move"}),
        commands("guide.metronome.panel",
                 {"tempo", "signature", "subdivision", "accent", "volume", "presets"}),
        tip("help.metronome.tip"),
    };
}

std::vector<HelpBlockMaker> shortcutsBlocks()
{
    return {
        text("help.shortcuts.intro"),
        sub("help.shortcuts.sub.app"),
        shortcut("Ctrl+1 … Ctrl+5", "help.shortcuts.tabs"),
        shortcut("Ctrl+`", "menu.nav.sidebar.toggle"),
        shortcut("Ctrl+,", "menu.settings"),
        shortcut("Ctrl+?", "menu.help"),
        shortcut("Ctrl+Alt+/", "menu.help.quick"),
        shortcut("Ctrl+Alt+P", "pedalwindow.open"),
        shortcut("Ctrl+Alt+U", "pluginswindow.open"),
        shortcut("Ctrl+Q", "menu.quit"),
        sub("help.shortcuts.sub.scores"),
        shortcut("Ctrl+I", "commands.import"),
        shortcut("Ctrl+E", "commands.export"),
        shortcut("Ctrl+Z  Ctrl+Shift+Z", "help.shortcuts.undo"),
        shortcut("Ctrl+←  Ctrl+→", "help.shortcuts.move"),
        shortcut("Esc", "help.shortcuts.escape"),
    };
}

std::vector<HelpBlockMaker> legalBlocks()
{
    return {
        text("help.legal.intro"),    part("help.legal.part.privacy"),
        text("help.legal.privacy"),  part("help.legal.part.licences"),
        text("help.legal.licences"), link("help.legal.link.site", "info.circle", "https://quorvalen.app/"),
    };
}

std::vector<HelpBlockMaker> blocksOf(HelpSection section)
{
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
    case HelpSection::signs:
        return {[](QWidget* parent) { return NotationSignsPage::make(parent); }};
    case HelpSection::backing:
        return backingBlocks();
    case HelpSection::metronome:
        return metronomeBlocks();
    case HelpSection::shortcuts:
        return shortcutsBlocks();
    case HelpSection::legal:
        return legalBlocks();
    }
    return {};
}

} // namespace

QWidget* page(HelpSection section, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    for (const HelpBlockMaker& make : blocksOf(section))
        column->addWidget(make(page));
    return page;
}

} // namespace qv::HelpPages
