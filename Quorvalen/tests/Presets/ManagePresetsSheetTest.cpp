/*
 * Opens the sheet that manages user presets and works it through its widgets, with clicks, keys
 * and typed names, then compares its rows with what the manager holds. The fixture supplies the
 * manager, the engine and scripted dialogs; the sheet reaches the manager through the selector.
 * Changes made directly in the manager must show up in the open sheet too. Renaming goes through a
 * second sheet, tested both alone and as opened from a row.
 */
#include "PresetFixture.h"

#include "Presets/ManagePresetsSheet.h"
#include "Presets/PresetSelectorController.h"
#include "Presets/PresetSheetParts.h"
#include "Presets/RenamePresetSheet.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenModels/Effects/FactoryPresets.h"

#include <TestSupport/QtTestSupport.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

Preset named(const std::string& name)
{
    Preset preset;
    preset.name = name;
    return preset;
}

class ManagePresetsSheetTest : public PresetTest {
protected:
    // Second is saved last and so becomes the current preset, which the expected check marks below
    // rely on.
    ManagePresetsSheetTest()
    {
        manager->save(first);
        manager->save(second);
    }

    ManagePresetsSheet& openSheet()
    {
        sheet = new ManagePresetsSheet(selector, nullptr);
        sheet->open();
        return *sheet;
    }
    // Gives one text per row, the name and the mark's symbol joined by a space, so one comparison
    // covers order, names and the current mark: "First circle" is a row that is not current. The
    // labels are found by object name, and a child that is not found would be dereferenced as
    // null.
    QStringList rowTexts() const
    {
        QStringList texts;
        for (QWidget* row : sheet->rows())
            texts << row->findChild<QLabel*>(QStringLiteral("name"))->text() + " "
                         + QString::fromStdString(
                             row->findChild<SymbolMark*>(QStringLiteral("mark"))->symbol());
        return texts;
    }
    // The row must exist, and the name is the button's object name, not its visible text.
    QAbstractButton* button(int row, const char* name) const
    {
        return sheet->rows().at(row)->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }

    Preset first = named("First"), second = named("Second");
    PresetSelectorController selector{*manager, engine, dialogs};
    // A QPointer turns null by itself when the widget is destroyed.
    QPointer<ManagePresetsSheet> sheet;
};

TEST_F(ManagePresetsSheetTest, TheListFollowsTheManagerAndMarksOnlyTheCurrentUserPreset)
{
    openSheet();
    EXPECT_EQ(rowTexts(), (QStringList{"First circle", "Second checkmark.circle.fill"}));
    EXPECT_EQ(button(0, "rename")->accessibleName(), localizedFormat("a11y.presets.rename", {"First"}));
    // A factory preset has no row here, so once it is current no row carries the check mark.
    manager->apply(factoryPresets().front());
    EXPECT_EQ(rowTexts(), (QStringList{"First circle", "Second circle"}));

    manager->remove(first);
    manager->remove(second);
    EXPECT_TRUE(sheet->rows().isEmpty());
    ASSERT_NE(sheet->emptyText(), nullptr);
    EXPECT_GE(sheet->emptyText()->minimumHeight(), 120);
    // The empty text exists just as long as the list is empty: saving a preset takes it away and
    // brings a row back.
    manager->save(named("Again"));
    EXPECT_EQ(sheet->emptyText(), nullptr);
    EXPECT_EQ(rowTexts(), QStringList{"Again checkmark.circle.fill"});
}

TEST_F(ManagePresetsSheetTest, AScreenReaderMeetsTheListOrItsEmptyTextBeforeTheHint)
{
    openSheet();
    const QString hintText = localized("presets.manage.hint");
    QLabel* hint = nullptr;
    // The hint is picked out by its localized text among all labels of the sheet.
    for (QLabel* label : sheet->findChildren<QLabel*>())
        if (label->text() == hintText)
            hint = label;
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(spokenInOrder(*sheet, {sheet->rows().front(), hint}));
    manager->remove(first);
    manager->remove(second);
    EXPECT_TRUE(spokenInOrder(*sheet, {sheet->emptyText(), hint}));
}

TEST_F(ManagePresetsSheetTest, DeletingAsksAndRemovesTheRowAtOnce)
{
    openSheet();
    // The answers are used in order: the first click is refused and keeps both rows, the second is
    // confirmed and removes First.
    dialogs.confirmAnswers = {false, true};
    QTest::mouseClick(button(0, "delete"), Qt::LeftButton);
    EXPECT_EQ(sheet->rows().size(), 2);
    QTest::mouseClick(button(0, "delete"), Qt::LeftButton);
    EXPECT_EQ(rowTexts(), QStringList{"Second checkmark.circle.fill"});
    EXPECT_TRUE(dialogs.confirmations[1].contains(localizedFormat("presets.delete.message", {"First"})));
}

TEST_F(ManagePresetsSheetTest, RenameRefusesNamesOfOtherPresetsAndFactoryOnesInAnyCase)
{
    struct Case {
        const char* typed;
        bool taken;
        bool canSave;
    };
    // The table below stores this string's c_str() pointer, so the string has to outlive it.
    const std::string factoryName = lowerCased(factoryPresets().front().name);
    // The preset being renamed is Second. "first" clashes with another preset despite its case,
    // blanks are not taken but leave no name to save, "SECOND" is the preset's own name and stays
    // free, and "  Fresh  " passes with its blanks.
    const Case cases[] = {
        {"first", true, false},  {factoryName.c_str(), true, false}, {"   ", false, false},
        {"SECOND", false, true}, {"  Fresh  ", false, true},
    };
    RenamePresetSheet rename(*manager, second, nullptr, nullptr);
    rename.open();
    EXPECT_EQ(rename.nameField()->text(), "Second");
    for (const Case& c : cases) {
        rename.nameField()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(rename.showsTakenLine(), c.taken) << c.typed;
        EXPECT_EQ(rename.saveButton()->isEnabled(), c.canSave) << c.typed;
    }
    rename.nameField()->setText("First");
    // Return must obey the same rule as the disabled button: the name is kept and the sheet stays
    // open.
    QTest::keyClick(rename.nameField(), Qt::Key_Return);
    EXPECT_EQ(manager->userPresets()[1].name, "Second");
    EXPECT_TRUE(rename.isVisible());
}

TEST_F(ManagePresetsSheetTest, RenamingTheCurrentPresetKeepsItCurrentAndRemembered)
{
    openSheet();
    QTest::mouseClick(button(1, "rename"), Qt::LeftButton);
    RenamePresetSheet* rename = sheet->renameSheet();
    ASSERT_NE(rename, nullptr);
    rename->nameField()->setText("  Fresh ");
    QTest::keyClick(rename->nameField(), Qt::Key_Return);
    // Events are processed until the first rename sheet is gone, because the second rename further
    // down needs a new one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sheet->renameSheet(); }, patientMilliseconds));
    EXPECT_EQ(manager->currentPreset()->name, "Fresh");
    EXPECT_EQ(manager->currentPreset()->id, second.id);
    // The last preset is remembered by its name, so a rename has to update the stored text as
    // well, while the id stays the same.
    EXPECT_EQ(defaults->text(PresetManager::lastPresetKey), "Fresh");
    EXPECT_EQ(rowTexts(), (QStringList{"First circle", "Fresh checkmark.circle.fill"}));

    // Only the letter case of a preset's own name is free to change.
    QTest::mouseClick(button(0, "rename"), Qt::LeftButton);
    sheet->renameSheet()->nameField()->setText("FIRST");
    QTest::mouseClick(sheet->renameSheet()->saveButton(), Qt::LeftButton);
    EXPECT_EQ(manager->userPresets()[0].name, "FIRST");
    EXPECT_EQ(manager->currentPreset()->name, "Fresh");
}

TEST_F(ManagePresetsSheetTest, ALongNameEndsInAnEllipsisAndLeavesTheRowButtonsInView)
{
    const std::string longName = "Sunday evening fretless ballad tone with the low end rolled off";
    Preset wide = named(longName);
    manager->save(wide);
    openSheet();
    // The long name is saved after First and Second, which puts it in the third row.
    QWidget* row = sheet->rows().at(2);
    auto* label = row->findChild<TokenLabel*>(QStringLiteral("name"));
    EXPECT_EQ(label->text(), QString::fromStdString(longName)) << "the whole name is still spoken";
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026))) << label->shownText().toStdString();
    // The viewport is taken to be two parents above the row. mapTo() needs an ancestor of the
    // control, so another nesting of the list would break this step.
    QWidget* viewport = row->parentWidget()->parentWidget();
    for (const char* name : {"rename", "delete"}) {
        QAbstractButton* control = button(2, name);
        EXPECT_TRUE(viewport->rect().contains(QRect(control->mapTo(viewport, QPoint()), control->size())))
            << name;
    }
}

} // namespace
} // namespace qv::test
