/*
 * Builds the help pages and single help blocks and checks their contents, mostly through the tag
 * that HelpBlocks::blockTag gives a block: its kind followed by the keys it shows. The tags read
 * from a page's layout are compared with lists written out here, and are also parsed back into
 * localization keys that are looked up in the English and French tables. Where a tag says too
 * little, the checks go down to the labels inside a block: line spacing, table rows, folder names
 * in the privacy text. Pages and blocks come from their factories as raw pointers and are held in
 * a unique_ptr, so no window is needed.
 */
#include "Help/HelpPages.h"
#include "Help/HelpBlocks.h"
#include "Help/HelpRichText.h"
#include "Help/HelpSections.h"
#include "Pedals/PedalSpec.h"
#include "QuorvalenModels/Effects/AmpModel.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "QuorvalenPlatform/Paths/AppPaths.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace qv {
namespace {

// The tags of a page's blocks, top to bottom.
QStringList blockTagsOf(QWidget* page)
{
    // Tags are collected by position, so the list doubles as the page order that the tests compare
    // index by index.
    QStringList tags;
    // The page must carry a layout with its blocks as direct items. A block nested in an inner
    // layout would not be found.
    QLayout* column = page->layout();
    // A layout item that is a spacer or an inner layout has no widget and is passed over, so an
    // index in the result counts blocks, not layout items.
    for (int i = 0; i < column->count(); ++i)
        if (QWidget* block = column->itemAt(i)->widget())
            tags.append(HelpBlocks::blockTag(block));
    return tags;
}

// Builds the tags expected for one part of the shortcuts page: its title, then one line per row.
// Part "files" with the row {"Ctrl+N", "files.new"} gives "partTitle guide.shortcuts.part.files"
// and "shortcut Ctrl+N = guide.shortcuts.files.new". The keys are given as the text shown, the
// action as the end of a localization key.
QStringList shortcutRows(const QString& part, const std::vector<std::pair<QString, QString>>& rows)
{
    // The title goes in first, so a part with no rows would still give one tag.
    QStringList tags{QStringLiteral("partTitle guide.shortcuts.part.") + part};
    // The " = " between keys and action is what keysOfTag splits on. A plain space would not do,
    // since the keys can hold spaces themselves, as in "Ctrl+Z  Ctrl+Shift+Z".
    for (const auto& [keys, action] : rows)
        tags.append(QStringLiteral("shortcut ") + keys + QStringLiteral(" = guide.shortcuts.") + action);
    return tags;
}

// The whole expected shortcuts page, put together from its parts in page order. Changing the order
// of the parts or of the rows in one changes what the page must show.
QStringList shortcutsPage()
{
    // The space bar is written as a word, so its tag holds translated text where the other rows
    // hold fixed key names. Looking it up here keeps the expected tags in step with the language
    // the page is built in.
    const QString space = localized("guide.shortcuts.space");
    // One intro, then the parts with 7, 4, 7, 6, 6 and 3 rows, each under its title: 1 + 6 + 33 =
    // 40 tags, the total checked at the end of the page test. A new row has to be counted there
    // too.
    return QStringList{QStringLiteral("richText guide.shortcuts.intro")}
           + shortcutRows(QStringLiteral("nav"),
                          {{QStringLiteral("Ctrl+1 … Ctrl+5"), QStringLiteral("nav.tabs")},
                           {QStringLiteral("Ctrl+@"), QStringLiteral("nav.sidebar")},
                           {QStringLiteral("Ctrl+,"), QStringLiteral("nav.settings")},
                           {QStringLiteral("Ctrl+?"), QStringLiteral("nav.help")},
                           {QStringLiteral("Ctrl+Alt+/"), QStringLiteral("nav.quickhelp")},
                           {QStringLiteral("Ctrl+Alt+P"), QStringLiteral("nav.pedals")},
                           {QStringLiteral("Ctrl+Alt+U"), QStringLiteral("nav.plugins")}})
           + shortcutRows(QStringLiteral("space"), {{space, QStringLiteral("space.scales")},
                                                    {space, QStringLiteral("space.amp")},
                                                    {space, QStringLiteral("space.backing")},
                                                    {space, QStringLiteral("space.score")}})
           + shortcutRows(QStringLiteral("files"),
                          {{QStringLiteral("Ctrl+N"), QStringLiteral("files.new")},
                           {QStringLiteral("Ctrl+O"), QStringLiteral("files.open")},
                           {QStringLiteral("Ctrl+I"), QStringLiteral("files.import")},
                           {QStringLiteral("Ctrl+E"), QStringLiteral("files.export")},
                           {QStringLiteral("Ctrl+S"), QStringLiteral("files.save")},
                           {QStringLiteral("Ctrl+W"), QStringLiteral("files.close")},
                           {QStringLiteral("Ctrl+Q"), QStringLiteral("files.quit")}})
           + shortcutRows(QStringLiteral("writing"),
                          {{QStringLiteral("Ctrl+Z  Ctrl+Shift+Z"), QStringLiteral("writing.undo")},
                           {QStringLiteral("Ctrl+X Ctrl+C Ctrl+V"), QStringLiteral("writing.clipboard")},
                           {QStringLiteral("Ctrl+A"), QStringLiteral("writing.selectAll")},
                           {QStringLiteral("⌫"), QStringLiteral("writing.delete")},
                           {QStringLiteral("Ctrl+← Ctrl+→"), QStringLiteral("writing.move")},
                           {QStringLiteral("← → ↑ ↓"), QStringLiteral("writing.carnet")}})
           + shortcutRows(QStringLiteral("grid"),
                          {{QStringLiteral("← → ↑ ↓"), QStringLiteral("grid.arrows")},
                           {QStringLiteral("⌫"), QStringLiteral("grid.delete")},
                           {QStringLiteral("Ctrl+X Ctrl+C Ctrl+V"), QStringLiteral("grid.clipboard")},
                           {QStringLiteral("Ctrl+← Ctrl+→"), QStringLiteral("grid.move")},
                           {QStringLiteral("Ctrl+Z"), QStringLiteral("grid.undo")},
                           {QStringLiteral("↩  ⌫"), QStringLiteral("grid.carnet")}})
           + shortcutRows(QStringLiteral("sheets"),
                          {{QStringLiteral("↩"), QStringLiteral("sheets.confirm")},
                           {QStringLiteral("Esc"), QStringLiteral("sheets.cancel")},
                           {QStringLiteral("Shift / Ctrl"), QStringLiteral("sheets.fine")}});
}

// Every page's blocks, in order, by kind and keys.
std::map<HelpSection, QStringList> expectedPages()
{
    // The strings must match the tags character for character, separators included: "commands"
    // takes a key prefix, a colon and ids split by ", ", while "steps" takes whole keys split by
    // single spaces. Long entries are written as adjacent literals that the compiler joins, so the
    // separator has to stay inside the quotes at the break. A section is compared block by block
    // only if it has an entry here.
    return {
        {HelpSection::gettingStarted,
         {"richText guide.start.intro", "partTitle guide.start.part.tabs",
          "commands guide.start.tabs: scales, tuner, amp, partitions, backing",
          "partTitle guide.start.part.window", "commands guide.start.window: sidebar, metronome, space, demo",
          "partTitle guide.start.part.settings", "commands guide.start.settings: general, audio, appearance",
          "partTitle guide.start.part.firstlaunch", "richText guide.start.firstlaunch.mic",
          "subtitle help.firstlaunch.title", "paragraph help.firstlaunch.intro",
          "dialogQuote help.firstlaunch.dialog_quote", "paragraph help.firstlaunch.normal",
          "action help.firstlaunch.action", "tip guide.start.tip"}},
        {HelpSection::scales,
         {"richText guide.scales.intro",
          "subtitle guide.scales.start.title",
          "steps guide.scales.start.1 guide.scales.start.2 guide.scales.start.3 guide.scales.start.4",
          "partTitle guide.scales.part.banner",
          "commands guide.scales.banner: tonic, scale, tuning, listen, facts",
          "partTitle guide.scales.part.neck",
          "richText guide.scales.neck.text",
          "partTitle guide.scales.part.toolbar",
          "commands guide.scales.toolbar: display, colors, seventh, fingering, harmony",
          "partTitle guide.scales.part.harmony",
          "richText guide.scales.harmony.text",
          "subtitle guide.scales.chords.title",
          "commands guide.scales.chords: cards, play, positions",
          "subtitle guide.scales.triads.title",
          "commands guide.scales.triads: root, grid",
          "subtitle guide.scales.arpeggios.title",
          "commands guide.scales.arpeggios: degree, position",
          "subtitle guide.scales.circle.title",
          "commands guide.scales.circle: cell, panel",
          "partTitle guide.scales.part.info",
          "richText guide.scales.info.text",
          "tip guide.scales.tip"}},
        {HelpSection::tuner,
         {"richText guide.tuner.intro", "subtitle guide.tuner.start.title",
          "steps guide.tuner.start.1 guide.tuner.start.2 guide.tuner.start.3 guide.tuner.start.4",
          "partTitle guide.tuner.part.pedal",
          "commands guide.tuner.pedal: display, mode, strings, tuning, reference, footswitch",
          "richText guide.tuner.notes", "tip guide.tuner.tip"}},
        {HelpSection::amp,
         {"richText guide.amp.intro",
          "subtitle guide.amp.start.title",
          "steps guide.amp.start.1 guide.amp.start.2 guide.amp.start.3 guide.amp.start.4",
          "partTitle guide.amp.part.top",
          "commands guide.amp.top: power, demo, levels",
          "partTitle guide.amp.part.head",
          "commands guide.amp.head: model, gain, eq, drive, blend, master, lights",
          "richText guide.amp.head.gestures",
          "partTitle guide.amp.part.models",
          "richText guide.amp.models.text",
          "table ampModels",
          "partTitle guide.amp.part.cab",
          "commands guide.amp.cab: switch, choice",
          "partTitle guide.amp.part.presets",
          "commands guide.amp.presets: menu, save, manage, files",
          "partTitle guide.amp.part.pedals",
          "richText guide.amp.pedals.text",
          "commands guide.amp.pedals: view, pedal, presets, order, classic",
          "subtitle guide.amp.part.pedallist",
          "table pedals",
          "partTitle guide.amp.part.plugins",
          "richText guide.amp.plugins.text",
          "commands guide.amp.plugins: chain, catalog, module, license",
          "tip guide.amp.tip"}},
        {HelpSection::partitions,
         {"richText guide.partitions.intro",
          "subtitle guide.partitions.start.title",
          "steps guide.partitions.start.1 guide.partitions.start.2 guide.partitions.start.3 "
          "guide.partitions.start.4 guide.partitions.start.5",
          "partTitle guide.partitions.part.carnet",
          "commands guide.partitions.carnet: search, sort, select, open, menu",
          "partTitle guide.partitions.part.files",
          "commands guide.partitions.files: new, open, import, tracks, conflict",
          "partTitle guide.partitions.part.editor",
          "richText guide.partitions.editor.text",
          "subtitle guide.partitions.bar.title",
          "commands guide.partitions.bar: play, home, loop, undo, delete, cursor, status, tuning, key, "
          "signature, "
          "tempo, display",
          "subtitle guide.partitions.tools.title",
          "commands guide.partitions.tools: header, palette, grid, lyrics, sections, drums, backtrack, saved",
          "partTitle guide.partitions.part.select",
          "commands guide.partitions.select: note, range, bar, cursor, drag, keys",
          "partTitle guide.partitions.part.fretboard",
          "commands guide.partitions.fretboard: modes, open, scale, chord",
          "partTitle guide.partitions.part.palette",
          "richText guide.partitions.palette.text",
          "subtitle guide.partitions.signature.title",
          "steps guide.partitions.signature.1 guide.partitions.signature.2 guide.partitions.signature.3",
          "richText guide.partitions.signature.palette",
          "partTitle guide.partitions.part.grid",
          "commands guide.partitions.grid: text, chords, preview, save",
          "partTitle guide.partitions.part.lyrics",
          "richText guide.partitions.lyrics.text",
          "partTitle guide.partitions.part.sections",
          "richText guide.partitions.sections.text",
          "commands guide.partitions.sections: available, order, detail",
          "partTitle guide.partitions.part.play",
          "commands guide.partitions.play: play, song, region, ruler, sound",
          "partTitle guide.partitions.part.reader",
          "richText guide.partitions.reader.text",
          "partTitle guide.partitions.part.export",
          "richText guide.partitions.export.text",
          "commands guide.partitions.export: quorvalen, musicxml, midi, text, pdf",
          "partTitle guide.partitions.part.save",
          "richText guide.partitions.save.text",
          "tip guide.partitions.tip"}},
        {HelpSection::signs,
         {"richText guide.signs.intro",
          "partTitle scores.palette.duration",
          "subtitle scores.figure",
          "richText guide.signs.figures.text",
          "table figures",
          "howTo guide.signs.figures.howto",
          "subtitle scores.rests",
          "richText guide.signs.rests.text",
          "table rests",
          "howTo guide.signs.rests.howto",
          "subtitle scores.group",
          "richText guide.signs.tuplets.text",
          "table tuplets",
          "howTo guide.signs.tuplets.howto",
          "partTitle scores.palette.play",
          "subtitle guide.signs.title.techniques",
          "table techniques",
          "howTo guide.signs.techniques.howto",
          "subtitle articulation.title",
          "richText guide.signs.accents.text",
          "table accents",
          "howTo guide.signs.accents.howto",
          "subtitle link.title",
          "richText guide.signs.links.text",
          "table links",
          "howTo guide.signs.links.howto",
          "subtitle scores.bend",
          "richText guide.signs.bends.text",
          "table bends",
          "howTo guide.signs.bends.howto",
          "subtitle scores.grace",
          "table grace",
          "howTo guide.signs.grace.howto",
          "subtitle guide.signs.title.dynamics",
          "richText guide.signs.dynamics.text",
          "table dynamics",
          "howTo guide.signs.dynamics.howto",
          "partTitle scores.palette.signature",
          "table signature",
          "howTo guide.signs.signature.howto",
          "partTitle guide.signs.title.marks",
          "richText guide.signs.marks.text",
          "subtitle scores.marks.group.repeats",
          "table repeats",
          "subtitle scores.marks.group.endings",
          "table endings",
          "subtitle scores.marks.group.jumps",
          "table jumps",
          "howTo guide.signs.marks.howto",
          "partTitle scores.marks.group.rehearsal",
          "richText guide.signs.rehearsal.text",
          "table rehearsal",
          "howTo guide.signs.rehearsal.howto"}},
        {HelpSection::backing,
         {"richText guide.backing.intro",
          "subtitle guide.backing.start.title",
          "steps guide.backing.start.1 guide.backing.start.2 guide.backing.start.3 guide.backing.start.4 "
          "guide.backing.start.5",
          "partTitle guide.backing.part.transport",
          "commands guide.backing.transport: play, key, semitone, style, tempo, meter, volume, title",
          "richText guide.backing.transport.status",
          "partTitle guide.backing.part.neck",
          "commands guide.backing.neck: timeline, chord, scale, tuning, display, bass",
          "richText guide.backing.neck.stopped",
          "partTitle guide.backing.part.grid",
          "richText guide.backing.grid.text",
          "commands guide.backing.grid: sections, edit, click, menu",
          "partTitle guide.backing.part.sound",
          "richText guide.backing.sound.text",
          "subtitle guide.backing.sound.knobs.title",
          "richText guide.backing.sound.knobs.text",
          "subtitle guide.backing.sound.drums.title",
          "commands guide.backing.sound.drums: level, hand, play, take, pieces",
          "subtitle guide.backing.sound.strings.title",
          "commands guide.backing.sound: simple, advanced, partial, keys, guitar, bass, perso, brass, "
          "strings, percussion, schools",
          "subtitle guide.backing.sound.room.title",
          "commands guide.backing.sound.room: room, sends",
          "richText guide.backing.templates",
          "partTitle guide.backing.part.editor",
          "richText guide.backing.editor.text",
          "commands guide.backing.editor: settings, pane, available, order, add, type, repeat, energy, "
          "instruments, bars, barmenu, textgrid",
          "subtitle guide.backing.chooser.title",
          "commands guide.backing.chooser: beats, key, chord, nc",
          "subtitle guide.backing.keys.title",
          "richText guide.backing.keys.text",
          "partTitle guide.backing.part.carnet",
          "commands guide.backing.carnet: switch, collections, find, gestures, menu",
          "partTitle guide.backing.part.files",
          "commands guide.backing.files: open, import, export",
          "richText guide.backing.files.conflict",
          "partTitle guide.backing.part.elsewhere",
          "richText guide.backing.elsewhere.text",
          "tip guide.backing.tip"}},
        {HelpSection::metronome,
         {"richText guide.metronome.intro", "partTitle guide.metronome.part.header",
          "commands guide.metronome.header: play, leds, expand, move", "partTitle guide.metronome.part.panel",
          "commands guide.metronome.panel: tempo, volume, signature, subdivision, accent, presets",
          "richText guide.metronome.notes", "tip guide.metronome.tip"}},
        {HelpSection::shortcuts, shortcutsPage()},
        {HelpSection::legal,
         {"richText guide.legal.intro", "partTitle guide.legal.privacy.title",
          "richText guide.legal.privacy.text",
          "link help.legal.privacy.button hand.raised.fill https://quorvalen.app/privacy-policy.html",
          "partTitle guide.legal.support.title", "richText guide.legal.support.text",
          "link help.legal.support.button envelope https://quorvalen.app/contact.html?sujet=support",
          "partTitle guide.legal.credits.title", "richText guide.legal.credits.text"}},
    };
}

// Builds each section listed in expectedPages and compares its tags one by one, so an added,
// dropped, moved or renamed block fails with its section and position.
TEST(HelpPagesTest, EveryPageHoldsItsBlocksInOrder)
{
    for (const auto& [section, expected] : expectedPages()) {
        // The page is returned without a parent to delete it, so the unique_ptr owns it. Its
        // blocks go with it at the end of each round.
        std::unique_ptr<QWidget> page(HelpPages::page(section));
        const QStringList tags = blockTagsOf(page.get());
        // An expectation and not an assertion: with a wrong count the loop below still runs and
        // shows where the two lists part.
        EXPECT_EQ(tags.size(), expected.size()) << rawValue(section);
        // Stops at the shorter list so that neither is read past its end. A block missing near the
        // top shifts the rest, so the first mismatch reported is the one to look at; the message
        // counts blocks from 1.
        for (qsizetype i = 0; i < std::min(tags.size(), expected.size()); ++i)
            EXPECT_EQ(tags[i], expected[i]) << rawValue(section) << " block " << i + 1;
    }
    // Six part titles and 33 key rows under the intro.
    EXPECT_EQ(shortcutsPage().size(), 40);
}

// The height a label adds to three lines over one when its text asks for `spacing`: the
// font's own line height cancels out, so what is left is the spacing between lines.
int addedBetweenLines(int spacing)
{
    // Measures a label that is never shown: sizeHint is worked out from the text and font alone. A
    // new label for each call keeps one measurement from affecting the next.
    const auto height = [](const QString& text, int extra) {
        QLabel label;
        label.setText(HelpRichText::html(text, Qt::black, extra));
        return label.sizeHint().height();
    };
    // HelpRichText::html turns each "\n" into a line break, so this text has three lines and two
    // gaps whatever the width.
    const QString three = QStringLiteral("one\ntwo\nthree");
    const QString one = QStringLiteral("one");
    // Each bracket is the growth caused by the spacing alone, and the second takes away what a
    // single line gains. With spacing 4, if each line grows by 4 the result is 12 - 4 = 8; if only
    // the gaps grow it is 8 - 0 = 8. Both ways it is the two gaps times the spacing.
    return (height(three, spacing) - height(three, 0)) - (height(one, spacing) - height(one, 0));
}

// The extra line spacing every label of a block asks for (0 when none does).
std::set<int> lineSpacingsOf(const QWidget* block)
{
    // Reads the spacing back from the markup, so "line-height:4px" gives 4. Only whole pixels
    // match: a value in another unit would be counted as 0. The expression is static so that it is
    // compiled once for all calls.
    static const QRegularExpression spacing(QStringLiteral("line-height:(\\d+)px"));
    std::set<int> found;
    // Gathers the labels first because a block may be a label itself, or a container with labels
    // inside.
    QList<const QLabel*> labels;
    // findChildren looks only below the widget it is called on, so a block that is a label has to
    // be added by hand.
    if (const auto* self = qobject_cast<const QLabel*>(block))
        labels.append(self);
    // The search goes down through all levels, which also reaches labels inside inner frames.
    for (const QLabel* label : block->findChildren<QLabel*>())
        labels.append(label);
    for (const QLabel* label : labels) {
        // Labels not set to rich text, such as those left at Qt's default format, have no say in
        // the result. A block without a single rich text label therefore gives an empty set, which
        // is not the same as {0}.
        if (label->textFormat() != Qt::RichText)
            continue;
        const QRegularExpressionMatch match = spacing.match(label->text());
        // A rich text label with no line height adds 0 instead of being skipped, so a block where
        // one label asks for 3 and another for nothing gives {0, 3} and fails against {3}.
        found.insert(match.hasMatch() ? match.captured(1).toInt() : 0);
    }
    return found;
}

// Works in two steps: first that a requested spacing really reaches the label's height, then which
// spacing each kind of block requests. The second step reads markup only, and means something on
// screen only because of the first.
TEST(HelpBlocksTest, RunningTextSpacesItsLinesByItsKind)
{
    // Three lines have two gaps, so a spacing of 4 must add 8 pixels.
    EXPECT_EQ(addedBetweenLines(4), 2 * 4);
    struct Case {
        // Used only in the failure message, since the sets alone would not tell which block was
        // wrong.
        const char* kind;
        std::unique_ptr<QWidget> block;
        // The exact set of spacings: {3} means that all the block's rich text labels ask for 3,
        // {0} that it has such labels and none asks for more.
        std::set<int> spacings;
    };
    // A plain array and not a std::vector: the unique_ptr makes Case movable but not copyable, and
    // a vector's initializer list would have to copy its elements.
    Case cases[] = {
        {"paragraph", std::unique_ptr<QWidget>(HelpBlocks::paragraph("help.firstlaunch.intro")), {4}},
        {"rich text", std::unique_ptr<QWidget>(HelpBlocks::keyedText("guide.start.intro")), {3}},
        {"quote", std::unique_ptr<QWidget>(HelpBlocks::dialogQuote("help.firstlaunch.dialog_quote")), {3}},
        {"how-to", std::unique_ptr<QWidget>(HelpBlocks::howTo("guide.start.intro")), {3}},
        {"tip", std::unique_ptr<QWidget>(HelpBlocks::tip("guide.start.tip")), {0}},
        {"steps", std::unique_ptr<QWidget>(HelpBlocks::steps({"guide.start.intro", "guide.start.tip"})), {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineSpacingsOf(c.block.get()), c.spacings) << c.kind;
}

// The keys a block's tag names: its own, or a command table's .cmd and .fx keys.
QStringList keysOfTag(const QString& tag)
{
    // The kind ends at the first space. What follows is read differently for each kind, so the
    // tests below depend on this function knowing the tag formats listed in expectedPages.
    const QString kind = tag.section(QLatin1Char(' '), 0, 0);
    // Everything after the first space, with later spaces kept.
    const QString rest = tag.section(QLatin1Char(' '), 1);
    // One tag stands for two keys per id. "commands guide.scales.triads: root, grid" gives
    // guide.scales.triads.root.cmd, guide.scales.triads.root.fx, then the same pair for grid.
    if (kind == QLatin1String("commands")) {
        QStringList keys;
        const QString prefix = rest.section(QStringLiteral(": "), 0, 0);
        for (const QString& id : rest.section(QStringLiteral(": "), 1).split(QStringLiteral(", ")))
            keys << prefix + QLatin1Char('.') + id + QStringLiteral(".cmd")
                 << prefix + QLatin1Char('.') + id + QStringLiteral(".fx");
        return keys;
    }
    // Takes the part after the last " = ", so "Ctrl+N = guide.shortcuts.files.new" gives
    // guide.shortcuts.files.new. The key names in front are shown as they are and are not looked
    // up.
    if (kind == QLatin1String("shortcut"))
        return {rest.section(QStringLiteral(" = "), -1)};
    // A link's tag holds its button key, an icon name and an address. Only the first is a
    // localization key; the other two would fail the lookup.
    if (kind == QLatin1String("link"))
        return {rest.section(QLatin1Char(' '), 0, 0)};
    // A table's tag carries a plain name such as "ampModels", not a key, so it adds nothing to
    // look up.
    if (kind == QLatin1String("table"))
        return {};
    // The other kinds hold whole keys and nothing else: several for "steps", one for a title, a
    // paragraph or a tip.
    return rest.split(QLatin1Char(' '));
}

// Gathers keys from the pages as built, not from expectedPages, then looks them up in both
// language tables. Only the presence of a key is checked, not its text.
TEST(HelpPagesTest, EveryKeyOfEveryPageHasItsEnglishAndFrenchText)
{
    // Two keys that no tag gives back: the space bar's name appears in its tags already
    // translated, and a how-to block's tag names only its own text.
    QStringList keys{QStringLiteral("guide.shortcuts.space"), QStringLiteral("guide.howto")};
    for (HelpSection section : allHelpSections) {
        std::unique_ptr<QWidget> page(HelpPages::page(section));
        for (const QString& tag : blockTagsOf(page.get()))
            keys += keysOfTag(tag);
    }
    // The pedal table's tag yields no keys, so the help text of each pedal is added from the
    // catalogue. A pedal added there needs its text in both languages.
    for (const PedalSpec& pedal : PedalSpec::catalogue())
        keys.append(HelpPages::pedalHelpKey(pedal.id()));
    // Guards against passing on nothing: if the pages came back empty, the loops below would have
    // next to no keys to look up.
    ASSERT_GT(keys.size(), 400);
    for (const char* language : {"en", "fr"}) {
        // Reads each language's table straight from the built-in resources, so both are checked
        // whichever language the tests run in.
        const Localizer::Table table = Localizer::readTable(QStringLiteral(":/l10n/%1.json").arg(language));
        for (const QString& key : keys)
            EXPECT_TRUE(table.contains(key.toStdString())) << language << ": " << key.toStdString();
    }
}

// The commands and effects of a table block, row by row.
std::vector<std::pair<QString, QString>> tableRows(QWidget* page, const QString& tag)
{
    // Walks the page as blockTagsOf does, but stops at the first block whose tag matches in full.
    QLayout* column = page->layout();
    for (int i = 0; i < column->count(); ++i) {
        QWidget* block = column->itemAt(i)->widget();
        // The null test has to come first: spacers have no widget to take a tag from.
        if (block == nullptr || HelpBlocks::blockTag(block) != tag)
            continue;
        std::vector<std::pair<QString, QString>> rows;
        // The first pass finds the command labels by object name and fixes the number of rows,
        // with the effects still empty.
        for (const QLabel* command : block->findChildren<QLabel*>(QStringLiteral("helpCommand")))
            rows.emplace_back(command->text(), QString());
        // The second pass needs all the labels, as an effect is recognized only by its place after
        // a command. The order is that of the widget tree, so a table must add its labels command
        // first, then effect.
        const auto labels = block->findChildren<QLabel*>();
        // Each command label is followed by its effect.
        std::size_t row = 0;
        // Stopping one short keeps labels[j + 1] in range. The row index cannot run past the rows,
        // since both passes pick out the same labels by the same name. Effects are reduced to
        // plain text, so they compare with the localized strings without their markup.
        for (qsizetype j = 0; j + 1 < labels.size(); ++j)
            if (labels[j]->objectName() == QLatin1String("helpCommand"))
                rows[row++].second = QTextDocumentFragment::fromHtml(labels[j + 1]->text()).toPlainText();
        return rows;
    }
    // Records the failure but does not leave the test. The callers compare the number of rows
    // before they read any, and the empty list stops them there.
    ADD_FAILURE() << "no block " << tag.toStdString();
    return {};
}

// The privacy text names the folders the app really writes, home written "~": Linux paths are
// case-sensitive, so a name typed into the text by hand would send the user to a wrong folder.
TEST(HelpPagesTest, ThePrivacyTextNamesTheFoldersTheAppWrites)
{
    std::unique_ptr<QWidget> page(HelpPages::page(HelpSection::legal));
    // Stays empty if the privacy block is not on the page.
    QString shown;
    QLayout* column = page->layout();
    // The block is picked by its full tag and read as a label, so a "richText" block has to be a
    // QLabel itself and not a frame around one.
    for (int i = 0; i < column->count(); ++i)
        if (QWidget* block = column->itemAt(i)->widget();
            block && HelpBlocks::blockTag(block) == QStringLiteral("richText guide.legal.privacy.text"))
            shown = QTextDocumentFragment::fromHtml(qobject_cast<QLabel*>(block)->text()).toPlainText();
    // Stops here when the block was not found, instead of reporting each folder as missing from an
    // empty text.
    ASSERT_FALSE(shown.isEmpty());
    // Writes a path the way the text does: with /home/me as home, /home/me/.config/x becomes
    // ~/.config/x. The slash is part of what is replaced, so /home/me2 is left alone, and a path
    // outside home stays whole.
    const auto typed = [](const std::filesystem::path& path) {
        return QString::fromStdString(path.string())
            .replace(QDir::homePath() + QLatin1Char('/'), QStringLiteral("~/"));
    };
    // The added slash marks the end of the folder's name. Without it a longer name that merely
    // starts the same way would also match.
    EXPECT_TRUE(shown.contains(typed(AppPaths::supportFolder()) + QLatin1Char('/'))) << shown.toStdString();
    // This path is a file, so it is compared without a closing slash.
    EXPECT_TRUE(shown.contains(typed(DefaultsStore::standardFilePath().toStdString())))
        << shown.toStdString();
    // The two checks above would also hold for full paths written out, so this one asks for the
    // short form.
    EXPECT_TRUE(shown.contains(QStringLiteral("~/"))) << "the test home holds both folders";
}

// Compares the two tables of the amp page with the catalogues row by row, which fixes their order
// as well as their contents.
TEST(HelpPagesTest, AmpPageTablesFollowTheModelAndPedalCatalogues)
{
    std::unique_ptr<QWidget> page(HelpPages::page(HelpSection::amp));
    const auto models = tableRows(page.get(), QStringLiteral("table ampModels"));
    // An assertion, because the loop below indexes allAmpModels with the row number.
    ASSERT_EQ(models.size(), allAmpModels.size());
    // Written out by hand in the order of allAmpModels. A model added there needs its entry here
    // at the same place, as the loop reads this list by the model's index.
    const QStringList commands{"Thunder · 60s", "Velvet · 50s", "Granite · 80s", "Crystal · 80s",
                               "Tempest · 90s", "Mirage · 60s", "Eclipse · 80s", "Obsidian · 2010s"};
    for (std::size_t i = 0; i < models.size(); ++i) {
        EXPECT_EQ(models[i].first, commands[static_cast<qsizetype>(i)]);
        // The effect column must be the model's own localized description, so the help page has no
        // second text to keep up to date.
        EXPECT_EQ(models[i].second.toStdString(), localizedDescription(allAmpModels[i]));
    }

    const auto pedals = tableRows(page.get(), QStringLiteral("table pedals"));
    const auto& catalogue = PedalSpec::catalogue();
    // Row i is compared with pedal i, so the counts must agree before anything is read.
    ASSERT_EQ(pedals.size(), catalogue.size());
    for (std::size_t i = 0; i < pedals.size(); ++i) {
        // The command column is the pedal's id, a dot between spaces, then its nickname.
        EXPECT_EQ(pedals[i].first, catalogue[i].id() + QStringLiteral(" · ") + catalogue[i].design.nickname);
        EXPECT_EQ(pedals[i].second, localized(HelpPages::pedalHelpKey(catalogue[i].id()).toStdString()));
    }
    // The key is made from the id in lower case with the space dropped: "Noise Gate" ends in
    // noisegate. Renaming a pedal's id therefore also moves its help text to another key.
    EXPECT_EQ(HelpPages::pedalHelpKey(QStringLiteral("Noise Gate")),
              QStringLiteral("guide.amp.pedal.noisegate"));
    EXPECT_EQ(HelpPages::pedalHelpKey(QStringLiteral("Envelope Filter")),
              QStringLiteral("guide.amp.pedal.envelopefilter"));
}

} // namespace
} // namespace qv
