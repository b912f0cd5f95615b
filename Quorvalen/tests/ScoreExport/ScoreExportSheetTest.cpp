/*
 * Drives the export sheet, its page preview and the score window's export button through widget
 * clicks, and checks what they emit, show and store. A click on a file format or a display button
 * ends in the sheet's committed signal, whose request is compared as a whole. The PDF row instead
 * unfolds a section whose page arrives later, so the tests wait for isWaiting to turn false before
 * they read it. Settings pass from one sheet to the next through the fixture's DefaultsStore. The
 * last test follows one choice from the button through the sheet to the save dialog.
 */
#include "../Notation/RecordingPaintDevice.h"
#include "ExportFixtures.h"
#include "Scores/ScoreFixtures.h"

#include "ScoreExport/ScoreExportButton.h"
#include "ScoreExport/ScoreExportDialogs.h"
#include "ScoreExport/ScoreExportSheet.h"
#include "ScoreExport/ScorePagePreview.h"

#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPainterPath>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

// The settings file lies in the test's own folder, so sheets built within one test share their
// settings without touching the user's.
class ScoreExportSheetTest : public test::TemporaryFolderTest {
protected:
    ScoreExportRequest clickAndTake(ScoreExportSheet& sheet, QAbstractButton* button)
    {
        // The spy has to exist before the click, since it records nothing emitted earlier. If no
        // signal comes, the expectation fails and a default request is returned, so that the
        // caller's comparison still runs instead of reading from an empty list.
        QSignalSpy spy(&sheet, &ScoreExportSheet::committed);
        button->click();
        EXPECT_EQ(spy.size(), 1);
        return spy.isEmpty() ? ScoreExportRequest{} : spy.front().front().value<ScoreExportRequest>();
    }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
};

TEST_F(ScoreExportSheetTest, AScoreWithoutNotesCanOnlyBeCancelled)
{
    ScoreExportSheet sheet(test::writtenScore("Empty", 0), defaults);
    sheet.show();
    for (const ScoreExportFormat format : allScoreExportFormats)
        EXPECT_FALSE(sheet.formatRow(format)->isEnabled());
    // A score without drums or lyrics gets no toggle for them: the accessor returns null, so
    // callers have to check it before use.
    EXPECT_EQ(sheet.drumsToggle(), nullptr);
    EXPECT_EQ(sheet.lyricsToggle(), nullptr);
    QSignalSpy cancelled(&sheet, &ScoreExportSheet::cancelled);
    sheet.cancelButton()->click();
    QTest::keyClick(&sheet, Qt::Key_Escape);
    // The Cancel button and the Escape key each count once.
    EXPECT_EQ(cancelled.size(), 2);

    ScoreExportButton button(test::writtenScore("Empty", 0), defaults);
    EXPECT_FALSE(button.isEnabled());
}

TEST_F(ScoreExportSheetTest, FileFormatsExportAtOnceWithTheDefaultLayout)
{
    Score score = test::writtenScore("Drums", 2);
    score.drums = {{0.0, GroovePiece::kick, false}};
    // A layout that differs from the default is stored first. The empty braces that end the
    // expected request then prove that the stored layout is not carried into a MusicXML export.
    PDFLayout::store(defaults, {3, PDFLayout::Size::large, PDFLayout::Paper::letter, std::nullopt});
    ScoreExportSheet sheet(score, defaults);
    sheet.show();
    ASSERT_NE(sheet.drumsToggle(), nullptr);
    sheet.drumsToggle()->setChecked(true);
    const ScoreExportRequest request = clickAndTake(sheet, sheet.formatRow(ScoreExportFormat::musicXML));
    EXPECT_EQ(request,
              (ScoreExportRequest{ScoreExportFormat::musicXML, TranscriptionDisplay::both, true, true, {}}));
    EXPECT_FALSE(sheet.isPDFExpanded());
}

TEST_F(ScoreExportSheetTest, ThePDFSectionRemembersItsSettingsAndPreviewsTheFirstPage)
{
    // The score carries drums and lyrics because the toggles used further down exist only for a
    // score that has them.
    Score score = test::writtenScore("Preview", 4);
    score.drums = {{0.0, GroovePiece::kick, false}};
    score.lyrics = Lyrics({LyricLine(Uuid::random(), "first words", 1)});
    {
        // The block destroys this sheet before the next one is built, so whatever the next sheet
        // shows can only have come from the store.
        ScoreExportSheet sheet(score, defaults);
        sheet.show();
        // Taken before the section opens, because the content width expected below is counted from
        // it.
        const int closedWidth = sheet.width();
        // The PDF row speaks whether its section is open as its value; every row keeps its help
        // line as its description.
        const auto spoken = [&](ScoreExportFormat format, QAccessible::Text text) {
            return QAccessible::queryAccessibleInterface(sheet.formatRow(format))->text(text);
        };
        EXPECT_EQ(spoken(ScoreExportFormat::pdf, QAccessible::Value), localized("a11y.collapsed"));
        EXPECT_EQ(spoken(ScoreExportFormat::pdf, QAccessible::Description),
                  localized("scores.export.pdf.help"));
        EXPECT_EQ(spoken(ScoreExportFormat::midi, QAccessible::Value), QString());
        EXPECT_EQ(spoken(ScoreExportFormat::midi, QAccessible::Description),
                  localized("scores.export.midi.help"));
        sheet.formatRow(ScoreExportFormat::pdf)->click();
        ASSERT_TRUE(sheet.isPDFExpanded());
        EXPECT_EQ(spoken(ScoreExportFormat::pdf, QAccessible::Value), localized("a11y.expanded"));
        // Lets the pending show and layout events run; before that, the sizes and visibility read
        // below could still be the old ones.
        QApplication::processEvents();
        EXPECT_TRUE(sheet.preview()->isVisible());
        // The content takes the preview's room; on a screen narrower than that (the test
        // screen is 800 wide) the sheet stays inside its free area and scrolls to the rest.
        auto* scroll = sheet.findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->widget()->width(), closedWidth + ScoreExportSheet::previewWidth + 40);
        EXPECT_TRUE(sheet.screen()->availableGeometry().contains(sheet.frameGeometry()));
        // isVisible would not do for this check: it stays true for a widget scrolled out of view,
        // while visibleRegion becomes empty.
        scroll->ensureWidgetVisible(sheet.cancelButton());
        EXPECT_FALSE(sheet.cancelButton()->visibleRegion().isEmpty()) << "Cancel can be reached";
        EXPECT_TRUE(sheet.preview()->isWaiting());
        // qWaitFor keeps the event loop running while it polls, so a page delivered through the
        // loop can arrive. A plain sleep would hold it back.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !sheet.preview()->isWaiting(); }, test::patientMilliseconds));
        const auto& page = sheet.preview()->page();
        ASSERT_TRUE(page && page->image);
        // The image has two pixels for each unit of the preview's width, and its height must keep
        // A4's proportion, 841.89 / 595.276 ≈ 1.414.
        EXPECT_EQ(page->image->width(), 2 * ScoreExportSheet::previewWidth);
        EXPECT_NEAR(double(page->image->height()) / page->image->width(), 841.89 / 595.276, 0.01);
        EXPECT_EQ(sheet.preview()->caption().toStdString(), localizedCount("pdf.layout.pages", 1));

        // A change shows the progress again, then the new page.
        sheet.choosePaper(PDFLayout::Paper::letter);
        sheet.chooseSize(PDFLayout::Size::large);
        sheet.choosePerLine(3);
        EXPECT_TRUE(sheet.preview()->isWaiting());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !sheet.preview()->isWaiting(); }, test::patientMilliseconds));
        // 600 is the image's width, twice the preview's 300. Letter gives 792 / 612 ≈ 1.294, so a
        // page still laid out for A4, at 1.414, would miss the tolerance of 0.01.
        EXPECT_NEAR(double(sheet.preview()->page()->image->height()) / 600, 792.0 / 612, 0.01);

        // The score saved again while the sheet is open is previewed again.
        Score saved = score;
        // The content stays the same; a modified time one second later is enough for setScore to
        // start a new preview.
        saved.modified += std::chrono::seconds(1);
        sheet.setScore(saved);
        EXPECT_TRUE(sheet.preview()->isWaiting());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !sheet.preview()->isWaiting(); }, test::patientMilliseconds));

        ASSERT_NE(sheet.printsDrumsToggle(), nullptr);
        sheet.printsDrumsToggle()->setChecked(false);
        sheet.lyricsToggle()->setChecked(false);
        // Within the PDF section the display button is what commits. The request's own drums flag
        // is false because that toggle was never checked, whereas the choice not to print drums
        // travels as the false at the end of the layout.
        const ScoreExportRequest request =
            clickAndTake(sheet, sheet.displayButton(TranscriptionDisplay::tab));
        EXPECT_EQ(request,
                  (ScoreExportRequest{ScoreExportFormat::pdf,
                                      TranscriptionDisplay::tab,
                                      false,
                                      false,
                                      {3, PDFLayout::Size::large, PDFLayout::Paper::letter, false}}));
        // Committing does not close the sheet by itself, so the row can be clicked again, which
        // folds the section and hides the preview.
        sheet.formatRow(ScoreExportFormat::pdf)->click();
        EXPECT_FALSE(sheet.preview()->isVisible());
    }
    // The next sheet opens with the settings chosen in this one.
    ScoreExportSheet next(test::writtenScore("Other", 1), defaults);
    // Measures per line, size and paper are remembered. The choice about printed drums is not: it
    // was false in the request above and is unset here.
    EXPECT_EQ(next.layout(), (PDFLayout{3, PDFLayout::Size::large, PDFLayout::Paper::letter, std::nullopt}));
}

TEST_F(ScoreExportSheetTest, FormatRowsHaveContinuousCornersAndCountsHaveEvenDigits)
{
    Score score = test::writtenScore("Rows", 4);
    score.lyrics = Lyrics({LyricLine(Uuid::random(), "first words", 1)});
    ScoreExportSheet sheet(score, defaults);
    sheet.show();
    QAbstractButton* row = sheet.formatRow(ScoreExportFormat::midi);
    // The row is drawn into a recording device instead of an image, so that its paths, texts and
    // font families can each be read back.
    test::RecordingPaintDevice device(row->size());
    row->render(&device);
    // Paths are compared for equality, so this one must be built from the same rectangle and
    // radius as the row's plate. A count of exactly 1 also catches a plate drawn twice.
    const QPainterPath plate = continuousRoundedRect(QRectF(row->rect()), 6);
    EXPECT_EQ(std::count(device.paths().begin(), device.paths().end(), plate), 1);
    // The texts in drawing order: the title, then the dot and extension after it.
    QStringList texts = device.lines().filter(QRegularExpression(QStringLiteral("^text ")));
    const QString tabular = QString::fromLatin1(BrandType::tabularDigitsFamily);
    // The lists are paired by index: once the lines are filtered down to texts, entry i of one
    // belongs to entry i of the other. Unequal sizes would make the lookup below read the wrong
    // family.
    ASSERT_EQ(texts.size(), device.textFamilies().size());
    const auto extension = std::find_if(texts.begin(), texts.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("text \"."));
    });
    ASSERT_NE(extension, texts.end());
    EXPECT_EQ(device.textFamilies().at(extension - texts.begin()), tabular);
    const auto labels = sheet.findChildren<QLabel*>();
    const auto count = std::find_if(labels.begin(), labels.end(), [](const QLabel* label) {
        return label->text() == QStringLiteral("(1)");
    });
    // Fatal, because the next line dereferences the iterator. The label reads "(1)" because the
    // score has one lyric line.
    ASSERT_NE(count, labels.end());
    EXPECT_EQ((*count)->font().families().value(0), tabular);
}

TEST_F(ScoreExportSheetTest, APlayedTakeShowsTheRefusalInPlaceOfThePage)
{
    Score take = test::writtenScore("Take", 2);
    // This origin is what brings the refusal; the written score in the preview test above gets a
    // page.
    take.origin = ScoreContent::Origin::played;
    ScorePagePreview preview(take, 300);
    preview.resize(300, 423);
    preview.show();
    // The waiting indicator, then the refusal, sit in the middle of the page's frame.
    const auto centredInFrame = [&](const QWidget* shown) {
        // Showing and hiding widgets only marks the layout as outdated, so it is brought up to
        // date before positions are read. A failed ASSERT in here leaves the lambda, not the test
        // around it.
        preview.layout()->activate();
        ASSERT_TRUE(shown->isVisible());
        EXPECT_NEAR(shown->geometry().center().y(), preview.height() / 2, 4);
        EXPECT_NEAR(shown->geometry().center().x(), preview.width() / 2, 1);
    };
    // The preview is already waiting when it is built, before any inputs are set.
    ASSERT_TRUE(preview.isWaiting());
    centredInFrame(preview.findChild<QProgressBar*>());
    preview.setInputs(take, PDFLayout{}, TranscriptionDisplay::both, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.isWaiting(); }, test::patientMilliseconds));
    EXPECT_FALSE(preview.page()->image);
    EXPECT_EQ(preview.caption(), localized("export.refusal.pdf.notWritten"));
    // The refusal must not shrink the preview to the height of its text.
    EXPECT_EQ(preview.height(), 423);
    const auto labels = preview.findChildren<QLabel*>();
    // The refusal's label is found by its text, which is the same as the caption's.
    const auto refusal = std::find_if(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->text() == preview.caption();
    });
    ASSERT_NE(refusal, labels.end());
    centredInFrame(*refusal);
}

// Records the save panel's question and cancels it.
class CancellingDialogs final : public ScoreExportDialogs {
public:
    bool confirmConversion() override { return false; }
    void showFailure(const QString& message) override { failures << message; }
    std::optional<QString> chooseSavePath(const QString& fileName, ScoreExportFormat) override
    {
        asked << fileName;
        return std::nullopt;
    }
    QStringList asked;
    QStringList failures;
};

TEST_F(ScoreExportSheetTest, TheScoreWindowsButtonOpensTheSheetAndTheChoiceReachesTheSavePanel)
{
    test::SteppingClock clock;
    ScoreLibrary library{folder / "Partitions", std::nullopt, clock.clock()};
    const Score score = test::writtenScore("Window", 2);
    ASSERT_TRUE(library.save(score));
    ScoreReaderWindow window(library, score.id(), {}, {}, &defaults);
    window.show();
    ScoreExportButton* button = window.exportButton();
    ASSERT_NE(button, nullptr);
    auto dialogs = std::make_unique<CancellingDialogs>();
    // Taken before the move, because the button owns the dialogs afterwards. The pointer is good
    // only as long as the button keeps them.
    CancellingDialogs* script = dialogs.get();
    // Has to come before the click, or the export would put its questions to the button's own
    // dialogs instead of this script.
    button->setDialogs(std::move(dialogs));
    button->click();
    ASSERT_NE(button->sheet(), nullptr);
    EXPECT_TRUE(button->sheet()->isVisible());
    button->sheet()->formatRow(ScoreExportFormat::midi)->click();
    EXPECT_EQ(button->sheet(), nullptr) << "the sheet closes before the export's own dialogs";
    // The sheet is gone as soon as the click returns, but the save question may come only once the
    // event loop runs again, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !script->asked.isEmpty(); }, test::patientMilliseconds));
    EXPECT_EQ(script->asked, QStringList{"Window.mid"});
    // A cancelled save dialog is not reported as a failure.
    EXPECT_TRUE(script->failures.isEmpty());
}

} // namespace
} // namespace qv
