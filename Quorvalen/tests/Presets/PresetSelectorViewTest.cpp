/*
 * Drives the preset selector, its menus and its save sheet as a user would, with mouse clicks, key
 * presses and triggered menu entries, then checks the manager, the engine, the scripted dialogs
 * and the drawn pixels. Most tests compare a menu as lines of text or find an entry by its label.
 * The view and the file commands work on the fixture's manager, so a change made through the
 * manager shows up the next time the menu is opened. Some effects arrive through the event loop,
 * and those tests wait for them.
 */
#include "PresetFixture.h"

#include "Presets/AmpPresetFile.h"
#include "Presets/AmpPresetTransfer.h"
#include "Presets/PresetFileTransfer.h"
#include "Presets/PresetMenuButton.h"
#include "Presets/PresetSelectorView.h"
#include "Presets/SavePresetSheet.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenModels/Effects/FactoryPresets.h"

#include <TestSupport/QtTestSupport.h>

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv::test {
namespace {

Preset selectorUserPreset(const std::string& name)
{
    Preset preset;
    preset.name = name;
    preset.effects = {{"Chorus", true, {{"rate", 1.5f}}}};
    return preset;
}

// Each entry of a menu as one line: "--" for a divider, "[title]" for a section, the text with
// " *" when checked and " (off)" when disabled.
QStringList describe(const QMenu& menu)
{
    QStringList lines;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            lines << (action->text().isEmpty() ? QStringLiteral("--") : "[" + action->text() + "]");
        else
            lines << action->text() + (action->isChecked() ? " *" : "")
                         + (action->isEnabled() ? "" : " (off)");
    }
    return lines;
}

// Matches the raw action text, so labels must be passed exactly as the menu holds them. A miss is
// recorded as a test failure and returns null.
QAction* entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text)
            return action;
    ADD_FAILURE() << "no entry " << text.toStdString();
    return nullptr;
}

// The expected factory part of the menu, in list order. Passing std::nullopt leaves all lines
// unmarked, because an empty optional equals no name.
QStringList factoryLines(const std::optional<std::string>& current)
{
    QStringList lines{"[" + localized("presets.section.factory") + "]"};
    for (const Preset& preset : factoryPresets())
        lines << QString::fromStdString(preset.name) + (preset.name == current ? " *" : "");
    return lines;
}

// The view and the file commands are built on the manager that exists at construction. Tests using
// this fixture do not call relaunch(), which would destroy that manager beneath them.
class PresetSelectorTest : public PresetTest {
protected:
    PresetSelectorTest() { view.setFileCommands(files, dialogs); }

    // The menu pointer is read after the click, so the caller gets the menu belonging to this
    // opening. Call it again after changing presets instead of keeping the earlier reference.
    QMenu& openMenu()
    {
        QTest::mouseClick(view.menuButton(), Qt::LeftButton);
        EXPECT_NE(view.menu(), nullptr);
        return *view.menu();
    }
    void trigger(const QString& text) { entry(openMenu(), text)->trigger(); }
    QString named(const char* key, const std::string& name) { return localizedFormat(key, {name}); }

    // The callback accepts each plug-in it is asked about, so none is treated as missing during an
    // import.
    AmpPresetTransfer files{*manager, dialogs, [](const PluginState&) { return true; }};
    PresetSelectorView view{*manager, engine};
};

TEST_F(PresetSelectorTest, TheMenuOffersWhatActsOnTheCurrentPresetOnlyForAUserPreset)
{
    const QString save = localized("presets.menu.save"), import = localized("presets.menu.import");
    // At first launch a factory preset is current and there are no user presets, so the user
    // section and the entries for updating, renaming, deleting, managing and exporting are absent.
    EXPECT_EQ(describe(openMenu()), (factoryLines("Practice Clean") + QStringList{"--", save, "--", import}));

    const Preset groove = selectorUserPreset("Groove");
    // Saving makes "Groove" current, which moves the checkmark out of the factory section and
    // brings in the entries that carry its name.
    manager->save(groove);
    const QStringList userLines{"[" + localized("presets.section.user") + "]",
                                "Groove *",
                                "--",
                                save,
                                named("presets.menu.update", "Groove"),
                                named("presets.menu.rename", "Groove"),
                                named("presets.menu.deleteNamed", "Groove"),
                                "--",
                                localized("presets.menu.manage"),
                                "--",
                                named("presets.menu.exportNamed", "Groove"),
                                import};
    EXPECT_EQ(describe(openMenu()), factoryLines(std::nullopt) + userLines);

    // With a factory preset current again, the user section and the manage entry stay because the
    // list is not empty, but the entries acting on "Groove" go.
    manager->apply(factoryPresets()[1]);
    const QStringList notCurrent{"[" + localized("presets.section.user") + "]",
                                 "Groove",
                                 "--",
                                 save,
                                 "--",
                                 localized("presets.menu.manage"),
                                 "--",
                                 import};
    EXPECT_EQ(describe(openMenu()), factoryLines(factoryPresets()[1].name) + notCurrent);

    // Without the application's file commands, import and export cannot be offered.
    PresetSelectorView bare(*manager, engine);
    // The user preset has to be current, or there would be no export entry to find disabled. The
    // last two lines of the menu are then export and import.
    manager->apply(groove);
    QTest::mouseClick(bare.menuButton(), Qt::LeftButton);
    const QStringList lines = describe(*bare.menu());
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{named("presets.menu.exportNamed", "Groove") + " (off)", import + " (off)"}));
}

TEST_F(PresetSelectorTest, WithoutACurrentPresetTheFaceShowsThePlaceholderAndNothingIsChecked)
{
    const Preset groove = selectorUserPreset("Groove");
    manager->save(groove);
    // Removing the current preset leaves none current, the state this test needs; a fresh launch
    // would choose a factory preset.
    manager->remove(groove);
    ASSERT_FALSE(manager->currentPreset());
    const QStringList lines = describe(openMenu());
    EXPECT_FALSE(lines.join('\n').contains(" *"));
    EXPECT_EQ(view.menuButton()->accessibleValue(), localized("presets.placeholder"));
}

// Whether the entry's row of the shown menu holds pixels of this colour, within `tolerance`.
bool rowShows(QMenu& menu, const QString& text, const QColor& colour, int tolerance)
{
    // The grabbed image is in device pixels while the row geometry is in logical ones, hence the
    // ratio. QRect::bottom() is the last row inside, so one is added: at ratio 2, a row from 20 to
    // 43 is scanned from 40 up to, but not including, 88.
    const QImage image = menu.grab().toImage();
    const QRect row = menu.actionGeometry(entry(menu, text));
    const qreal ratio = image.devicePixelRatio();
    for (int y = int(row.top() * ratio); y < int((row.bottom() + 1) * ratio); ++y)
        for (int x = int(row.left() * ratio); x < int((row.right() + 1) * ratio); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The distance is the sum over the three channels and must stay below the tolerance.
            // With 90, a pixel 29 off in each channel matches (87) and one 30 off does not.
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                    + std::abs(pixel.blue() - colour.blue())
                < tolerance)
                return true;
        }
    return false;
}

TEST_F(PresetSelectorTest, APresetEntryEndsWithTheCheckmarkOfTheCurrentAndTheLockOfAFactoryPreset)
{
    const Preset groove = selectorUserPreset("Groove");
    manager->save(groove);
    // Saving made "Groove" current, so a factory preset is applied to give all three combinations
    // below: current and locked, locked alone, and neither.
    manager->apply(factoryPresets()[0]);
    QMenu& menu = openMenu();
    // The colours are resolved for the menu itself, so they are compared in the appearance it is
    // drawn with.
    const QColor check = BrandColor::accent().color(&menu), lock = BrandColor::textSecondary().color(&menu);
    struct Case {
        QString entry;
        bool checked, locked;
    };
    const QString current = QString::fromStdString(factoryPresets()[0].name);
    const QString other = QString::fromStdString(factoryPresets()[1].name);
    for (const Case& c :
         {Case{current, true, true}, Case{other, false, true}, Case{"Groove", false, false}}) {
        // The thin checkmark is all edges; the filled lock has a core of its own colour, which the
        // names' lighter text never gives.
        EXPECT_EQ(rowShows(menu, c.entry, check, 90), c.checked) << c.entry.toStdString();
        EXPECT_EQ(rowShows(menu, c.entry, lock, 12), c.locked) << c.entry.toStdString();
    }
    EXPECT_TRUE(entry(menu, current)->isChecked());
    // A screen reader hears the checkmark's name after the current preset's, and only there.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&menu);
    // The names are collected from the accessible children, because the drawn checkmark is not
    // part of an entry's text.
    QStringList told;
    for (int i = 0; i < list->childCount(); ++i)
        told << list->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(told.contains(current + ", " + localized("a11y.amp.preset.current")))
        << told.join('|').toStdString();
    EXPECT_TRUE(told.contains(other));
    EXPECT_TRUE(told.contains("Groove"));
}

// Qt would take an ampersand in a name for the mark of a shortcut letter and hide it.
TEST_F(PresetSelectorTest, ANameWithAnAmpersandIsShownAsItStands)
{
    // Saving makes this preset current, so its name appears both in its own entry and in the
    // update and export labels. The names are read through accessibility, where escaping meant for
    // shortcut letters must not show.
    manager->save(selectorUserPreset("Drum & Bass"));
    QMenu& menu = openMenu();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&menu);
    QStringList told;
    for (int i = 0; i < list->childCount(); ++i)
        told << list->child(i)->text(QAccessible::Name);
    for (const QString& shown :
         {"Drum & Bass, " + localized("a11y.amp.preset.current"), named("presets.menu.update", "Drum & Bass"),
          named("presets.menu.exportNamed", "Drum & Bass")})
        EXPECT_TRUE(told.contains(shown)) << shown.toStdString() << " in " << told.join('|').toStdString();
}

TEST_F(PresetSelectorTest, ChoosingUpdatingAndDuplicatingActOnTheEngineAndTheList)
{
    const Preset& heavy = factoryPresets().back();
    // Choosing an entry must both make the preset current and reach the engine, so the id and the
    // amplifier model are checked separately.
    trigger(QString::fromStdString(heavy.name));
    EXPECT_EQ(manager->currentPreset()->id, heavy.id);
    EXPECT_EQ(rawValue(engine.ampControls().model), heavy.ampModel);

    const Preset first = selectorUserPreset("First"), groove = selectorUserPreset("Groove");
    manager->save(first);
    manager->save(groove);
    // These calls change the engine directly, without the manager, so the unsaved mark is set by
    // hand to match.
    engine.setEffectEnabled("Fuzz", true);
    engine.setAmpControls({AmpModel::orange, 0.9f});
    manager->setHasUnsavedChanges(true);
    trigger(named("presets.menu.update", "Groove"));
    // "Groove" was saved second, so index 1 shows that the update replaced it in place. Identity,
    // name and creation time stay, while the sound comes from the engine.
    const Preset& updated = manager->userPresets()[1];
    EXPECT_EQ(updated.id, groove.id);
    EXPECT_EQ(updated.name, "Groove");
    EXPECT_EQ(updated.createdAt, groove.createdAt);
    EXPECT_EQ(updated.ampModel, rawValue(AmpModel::orange));
    EXPECT_TRUE(std::any_of(updated.effects.begin(), updated.effects.end(),
                            [](const EffectState& e) { return e.name == "Fuzz" && e.enabled; }));
    EXPECT_FALSE(manager->hasUnsavedChanges());
    EXPECT_EQ(manager->currentPreset()->id, groove.id);

    // A factory preset's context menu only duplicates it; the copy is a user preset, current at once.
    QMenu* context = view.makeContextMenu(heavy);
    EXPECT_EQ(describe(*context), QStringList{localized("presets.menu.duplicate")});
    // The menu need not be shown: triggering its single action runs the command. The list grows
    // from two to three, with the copy at the end.
    context->actions().front()->trigger();
    ASSERT_EQ(manager->userPresets().size(), 3u);
    EXPECT_FALSE(manager->currentPreset()->isFactory);
    EXPECT_EQ(manager->currentPreset()->id, manager->userPresets().back().id);
    // By now the copy is current, so this also shows that a user preset's context menu does not
    // depend on being the current one.
    EXPECT_EQ(describe(*view.makeContextMenu(groove)),
              (QStringList{localized("presets.menu.duplicate"), localized("presets.menu.export"),
                           localized("presets.menu.delete")}));
}

TEST_F(PresetSelectorTest, DeletingAsksFirstAndNamesThePresetOfTheContextMenu)
{
    // "Groove" is saved last and is therefore current, while the context menu belongs to "Other".
    // Deleting from it must act on the preset it was made for.
    const Preset other = selectorUserPreset("Other"), groove = selectorUserPreset("Groove");
    manager->save(other);
    manager->save(groove);
    // The first deletion is declined and leaves both presets; the second is confirmed. Both
    // questions are recorded, so index 1 is the confirmed one.
    dialogs.confirmAnswers = {false, true};
    QMenu* context = view.makeContextMenu(other);
    entry(*context, localized("presets.menu.delete"))->trigger();
    EXPECT_EQ(manager->userPresets().size(), 2u);
    entry(*view.makeContextMenu(other), localized("presets.menu.delete"))->trigger();
    ASSERT_EQ(dialogs.confirmations.size(), 2);
    EXPECT_TRUE(dialogs.confirmations[1].contains(named("presets.delete.message", "Other")));
    ASSERT_EQ(manager->userPresets().size(), 1u);
    EXPECT_EQ(manager->currentPreset()->id, groove.id);

    dialogs.confirmAnswers = {true};
    trigger(named("presets.menu.deleteNamed", "Groove"));
    EXPECT_TRUE(manager->userPresets().empty());
}

TEST_F(PresetSelectorTest, ExportAndImportEntriesGoThroughTheFileCommands)
{
    const Preset groove = selectorUserPreset("Groove");
    manager->save(groove);
    const QString path = QString::fromStdString((folder / "groove.quorvalen").string());
    // The answer is queued before the entry is triggered, since the dialog is asked later from the
    // event loop and would otherwise get the empty fallback.
    dialogs.saveAnswers = {path};
    trigger(named("presets.menu.exportNamed", "Groove"));
    EXPECT_TRUE(dialogs.proposedNames.isEmpty()) << "the save panel waits for the menu to close";
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs.proposedNames.size() == 1; }, patientMilliseconds));
    EXPECT_EQ(AmpPresetFile::read(*PresetFileTransfer::readFile(path)).id, groove.id);

    // The preset is removed first so that the import meets no stored preset with the same identity
    // or name, and no conflict question arises.
    manager->remove(groove);
    dialogs.openAnswers = {QStringList{path}};
    trigger(localized("presets.menu.import"));
    // Unlike the export above, the import is finished when trigger() returns, so nothing is waited
    // for here.
    ASSERT_EQ(manager->userPresets().size(), 1u);
    EXPECT_EQ(manager->userPresets()[0].name, "Groove");
    EXPECT_EQ(manager->currentPreset()->name, "Groove");
}

// The face painted with and without the modified mark, in the dark and the light appearance.
class PresetFaceTest : public PresetSelectorTest,
                       public ::testing::WithParamInterface<BrandAppearance::Mode> {
protected:
    // The view already exists when this body runs, so the face has to follow a change of
    // appearance made after its construction.
    PresetFaceTest()
    {
        BrandAppearance::setAdaptive(true);
        BrandAppearance::apply(GetParam());
    }
    // The appearance is set through static functions and would carry over to later tests, so the
    // dark, non-adaptive state is put back.
    ~PresetFaceTest() override
    {
        BrandAppearance::apply(BrandAppearance::Mode::dark);
        BrandAppearance::setAdaptive(false);
    }
};

TEST_P(PresetFaceTest, TheModifiedMarkIsDrawnAndSpokenOnlyWhileTheSoundDiffers)
{
    PresetMenuButton& face = *view.menuButton();
    // The mark is set before the size is taken, so that the size hint can allow for it.
    manager->setHasUnsavedChanges(true);
    face.resize(face.sizeHint());
    const QImage marked = renderWidget(face);
    // The centre is kept while the mark is shown, because its rectangle is empty afterwards. The
    // same point is sampled in both images, so the difference comes from the mark.
    const QPointF centre = face.modifiedMarkRect().center();
    EXPECT_TRUE(colorsClose(marked.pixelColor(centre.toPoint()), BrandColor::accent().color(&face), 8));
    EXPECT_EQ(face.accessibleValue(), "Practice Clean, " + localized("amp.preset.modified"));
    // Runs when the environment variable names a directory, and saves one picture per appearance
    // for looking at; no expectation depends on it. The local folder hides the fixture's temporary
    // one.
    if (const QString folder = qEnvironmentVariable("QV_PRESET_FACE_IMAGES"); !folder.isEmpty()) {
        // As the strip shows it: on the surface, without the test window's own background.
        QImage onSurface(marked.size(), QImage::Format_ARGB32);
        onSurface.fill(BrandColor::surface().color(&face));
        face.render(&onSurface, {}, {}, QWidget::DrawChildren);
        onSurface.save(folder + "/face-" + QString::fromUtf8(BrandAppearance::rawValue(GetParam())) + ".png");
    }

    manager->setHasUnsavedChanges(false);
    const QImage plain = renderWidget(face);
    EXPECT_TRUE(face.modifiedMarkRect().isEmpty());
    EXPECT_EQ(face.accessibleValue(), "Practice Clean");
    EXPECT_FALSE(colorsClose(plain.pixelColor(centre.toPoint()), BrandColor::accent().color(&face), 8));
}

// The parametrised test runs once per mode, with a new fixture each time.
INSTANTIATE_TEST_SUITE_P(BothAppearances, PresetFaceTest,
                         ::testing::Values(BrandAppearance::Mode::dark, BrandAppearance::Mode::light));

// Closing and cancelling differ: the close button keeps the typed name for the next opening, while
// cancel discards it. The sheet goes away some time after the click, so each step waits until the
// view reports none before opening another.
TEST_F(PresetSelectorTest, TheSaveSheetKeepsANameLeftWithItsCloseButton)
{
    QTest::mouseClick(view.saveButton(), Qt::LeftButton);
    ASSERT_NE(view.saveSheet(), nullptr);
    QTest::keyClicks(view.saveSheet()->nameField(), "Groove");
    QTest::mouseClick(view.saveSheet()->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.saveSheet(); }, patientMilliseconds));
    EXPECT_TRUE(manager->userPresets().empty());

    // The sheet is reopened through the menu although it was first opened with the save button, so
    // the kept name must be shared by both routes.
    trigger(localized("presets.menu.save"));
    ASSERT_NE(view.saveSheet(), nullptr);
    EXPECT_EQ(view.saveSheet()->nameField()->text(), "Groove");
    QTest::mouseClick(view.saveSheet()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.saveSheet(); }, patientMilliseconds));
    QTest::mouseClick(view.saveButton(), Qt::LeftButton);
    EXPECT_EQ(view.saveSheet()->nameField()->text(), "");
}

// Tests the sheet on its own, without the selector view, so the text kept between openings can be
// seen directly in the fixture.
class SavePresetSheetTest : public PresetTest {
protected:
    SavePresetSheetTest() { sheet->open(); }

    // The text goes in as key presses, so the sheet reacts as it does to typing. The field is
    // cleared first, because key presses add to what is there.
    void type(const QString& text)
    {
        sheet->nameField()->clear();
        QTest::keyClicks(sheet->nameField(), text);
    }
    // The values are found by object name. A row that is not shown adds no value, so the length of
    // the list tells which rows exist.
    QStringList previewValues() const
    {
        QStringList values;
        for (const QLabel* label : sheet->findChildren<QLabel*>(QStringLiteral("previewValue")))
            values << label->text();
        return values;
    }

    // Declared before the sheet, whose constructor receives it and which writes the unfinished
    // name back to it.
    QString name;
    // QPointer becomes null when the sheet is deleted, so a test can delete it and assign a new
    // one built from a changed engine.
    QPointer<SavePresetSheet> sheet = new SavePresetSheet(*manager, engine, dialogs, name, nullptr);
};

TEST_F(SavePresetSheetTest, SaveWaitsForANameAndStoresItTrimmed)
{
    // Spaces and a tab trim to nothing, so this counts as no name and the button stays disabled.
    type(" \t ");
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible()) << "Return does not save";
    type("  Groove ");
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    // Return must not save even with a usable name; just the click that follows stores the preset,
    // as "Groove" without its spaces.
    QTest::keyClick(sheet->nameField(), Qt::Key_Return);
    EXPECT_TRUE(manager->userPresets().empty());
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    ASSERT_EQ(manager->userPresets().size(), 1u);
    EXPECT_EQ(manager->currentPreset()->name, "Groove");
    // After a successful save the kept name is empty, so the next sheet would not start with the
    // old one.
    EXPECT_EQ(name, "");
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
}

TEST_F(SavePresetSheetTest, ADeclinedReplacementKeepsTheSheetAndTheName)
{
    manager->save(selectorUserPreset("Groove"));
    dialogs.confirmAnswers = {false};
    // Differs from the stored "Groove" in case alone, which is enough to ask about replacing it.
    // After the refusal the typed spelling is kept and the stored preset is unchanged.
    type("GROOVE");
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.confirmations.size(), 1);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(name, "GROOVE");
    EXPECT_EQ(manager->userPresets()[0].name, "Groove");
}

TEST_F(SavePresetSheetTest, PreviewNamesAmplifierCabinetAndThePedalsOnInTheirFixedOrder)
{
    // These are the engine's starting values: compressor and equaliser are on without the test
    // touching them, which the later cases have to take into account.
    EXPECT_EQ(previewValues(), (QStringList{"Thunder", QString::fromUtf8("4×10 Tight"), "Comp, EQ"}));
    // The old sheet goes before the engine is changed, and a new one is made afterwards so that
    // its preview is built from the new state.
    delete sheet;

    engine.setAmpControls(
        {AmpModel::darkglass, 0.5f, 0.5f, 0.5f, 0.5f, 0.3f, 0.7f, 0.5f, false, CabType::di});
    // With the two pedals that start on switched off, none is left, so the effects row disappears
    // and two values remain.
    for (const char* pedal : {"Compressor", "EQ"})
        engine.setEffectEnabled(pedal, false);
    sheet = new SavePresetSheet(*manager, engine, dialogs, name, nullptr);
    EXPECT_EQ(previewValues(), (QStringList{"Obsidian", "DI Direct"}))
        << "no effects row, the cabinet named while off";
    delete sheet;

    // The pedals are switched on in a different order from the one expected, so the preview cannot
    // be following the order of the calls.
    for (const char* pedal : {"Delay", "Chorus", "Noise Gate"})
        engine.setEffectEnabled(pedal, true);
    sheet = new SavePresetSheet(*manager, engine, dialogs, name, nullptr);
    EXPECT_EQ(previewValues().last(), "Gate, Chorus, Delay");
}

TEST_F(SavePresetSheetTest, APreviewValueTooLongForTheSheetEndsInAnEllipsisOnOneLine)
{
    delete sheet;
    // These thirteen join the compressor and equaliser that start on, making a list far too long
    // for one line. That is why "Comp" appears in the expected text without being switched on
    // here.
    for (const char* pedal : {"Noise Gate", "Octaver", "Wah", "Envelope Filter", "Boost", "Overdrive",
                              "Distortion", "Fuzz", "Chorus", "Flanger", "Phaser", "Tremolo", "Delay"}) {
        engine.setEffectEnabled(pedal, true);
    }
    sheet = new SavePresetSheet(*manager, engine, dialogs, name, nullptr);
    // Opening the sheet lays it out, and the labels need their real widths before shortening and
    // position can be checked.
    sheet->open();
    const QList<TokenLabel*> values = sheet->findChildren<TokenLabel*>(QStringLiteral("previewValue"));
    ASSERT_EQ(values.size(), 3);
    TokenLabel* effects = values.last();
    // text() keeps the whole list while shownText() is what fits on the line, so the two are
    // checked separately.
    EXPECT_TRUE(effects->text().startsWith("Gate, Comp, Oct, Wah, Env, Boost, OD"))
        << "the full list is spoken";
    EXPECT_TRUE(effects->shownText().endsWith(QChar(0x2026))) << effects->shownText().toStdString();
    // The label's right edge is converted to sheet coordinates, which shows that the long text has
    // not pushed the label past the edge of the sheet.
    EXPECT_LE(effects->mapTo(sheet, QPoint(effects->width(), 0)).x(), sheet->width());
    EXPECT_EQ(values.first()->shownText(), "Thunder") << "a value that fits is drawn whole";
}

} // namespace
} // namespace qv::test
