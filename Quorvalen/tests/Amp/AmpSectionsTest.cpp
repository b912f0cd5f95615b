#include "AmpPageFixture.h"

#include "Amp/AmpDockPanel.h"
#include "Amp/AmpDocks.h"
#include "Amp/AmpHeadView.h"
#include "Amp/AmpKnobRow.h"
#include "Amp/AmpOffFacade.h"
#include "Amp/AmpOffPage.h"
#include "Amp/CabView.h"
#include "Amp/LevelStrip.h"
#include "Amp/RealCabinet.h"
#include "Amp/Skin/AmpModelBadge.h"
#include "Amp/Skin/AmpSkinPanel.h"
#include "Amp/Skin/AmpSkinStatusCluster.h"
#include "Shell/Localization/LocalizedFormat.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/LEDStrip.h"
#include "QuorvalenDesign/ProKnob.h"
#include "QuorvalenModels/Effects/FactoryPresets.h"

#include <TestSupport/QtTestSupport.h>

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

TEST(AmpStatusTest, LightsFollowStrictThresholds)
{
    const struct {
        bool running;
        float gain, drive;
        AmpStatus status;
    } cases[] = {
        {false, 0.9f, 0.0f, {false, false, false, false}}, {true, 0.1f, 0.1f, {true, false, false, false}},
        {true, 0.11f, 0.5f, {true, true, true, false}},    {false, 0.5f, 0.5f, {false, false, true, false}},
        {false, 0.5f, 0.7f, {false, false, true, false}},  {true, 0.5f, 0.75f, {true, true, true, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmpStatus::of(c.running, c.gain, c.drive), c.status) << c.gain << " " << c.drive;
}

TEST(AmpGainTextTest, SignOnlyAboveZeroAndTheLanguagesDecimalMark)
{
    const std::pair<float, const char*> cases[] = {{3, "+3.0 dB"},    {0, "0.0 dB"},     {-6.5f, "-6.5 dB"},
                                                   {0.5f, "+0.5 dB"}, {-24, "-24.0 dB"}, {12, "+12.0 dB"}};
    for (const auto& [gain, text] : cases)
        EXPECT_EQ(ampGainText(gain), text);
    const Localizer french({{"fr", {}}}, {"fr"});
    EXPECT_EQ(ampGainText(1.5f, french), "+1,5 dB");
    EXPECT_EQ(ampGainText(-6, french), "-6,0 dB");
}

TEST(RealCabinetTest, FitsEachTypeAtItsRatioCentred)
{
    const struct {
        CabType type;
        QRectF offered, face;
    } cases[] = {
        {CabType::bass8x10, {0, 0, 300, 300}, {72, 0, 156, 300}},
        {CabType::combo1x12, {0, 0, 300, 300}, {0, 150 - 300 / 1.05 / 2, 300, 300 / 1.05}},
        {CabType::di, {0, 0, 300, 300}, {0, 150 - 300 / 1.05 / 2, 300, 300 / 1.05}},
        {CabType::bass4x10, {10, 20, 95, 400}, {10, 170, 95, 100}},
        {CabType::bass1x15, {0, 0, 0, 100}, {0, 50, 0, 0}},
    };
    for (const auto& c : cases) {
        const QRectF face = RealCabinet::fit(c.offered, c.type);
        EXPECT_NEAR(face.left(), c.face.left(), 1e-9) << static_cast<int>(c.type);
        EXPECT_NEAR(face.top(), c.face.top(), 1e-9) << static_cast<int>(c.type);
        EXPECT_NEAR(face.width(), c.face.width(), 1e-9) << static_cast<int>(c.type);
        EXPECT_NEAR(face.height(), c.face.height(), 1e-9) << static_cast<int>(c.type);
    }
    EXPECT_EQ(RealCabinet::grainCount(200, 180), 4000);
}

// The shell's shadow is soft: it darkens the page past the 5 points of its drop, and
// darkest just under the shell.
TEST(RealCabinetTest, TheShellCastsASoftShadowBelowIt)
{
    QImage image(300, 340, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    RealCabinet::paint(painter, {0, 20, 300, 300}, CabType::combo1x12, false);
    painter.end();
    const QRectF face = RealCabinet::fit({0, 20, 300, 300}, CabType::combo1x12);
    const int x = 150;
    const int below = static_cast<int>(face.bottom());
    const auto darkness = [&](int y) { return 255 - image.pixelColor(x, y).red(); };
    EXPECT_GT(darkness(below + 2), 60);
    EXPECT_GT(darkness(below + 8), 8);
    EXPECT_GT(darkness(below + 2), darkness(below + 8));
    EXPECT_LT(darkness(below + 24), 3);
    EXPECT_EQ(RealCabinet::grainCount(2, 4), 0);
}

// The baffle's gold outline flows out of its sides: magnified, it reaches the line of the
// top side later than a circular corner of radius 4 does.
TEST(RealCabinetTest, TheBaffleCornersFlowOutOfTheSides)
{
    constexpr double zoom = 20;
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    painter.translate(-2, -2);
    // 100 wide: the baffle is inset 6, its top-left corner at (6, 6), past the corner piece.
    RealCabinet::paint(painter, {0, 0, 100, 100 / 1.05}, CabType::di, false);
    painter.end();
    const int corner = static_cast<int>((6 - 2) * zoom);
    const int row = corner - 12;
    int firstGold = -1;
    for (int x = corner; x < image.width() && firstGold < 0; ++x) {
        const QColor color = image.pixelColor(x, row);
        if (color.red() > 120 && color.blue() < 90)
            firstGold = x - corner;
    }
    // 12 pixels out from the middle of the 28-pixel outline: a circular corner of 80 pixels
    // is on that row 60 pixels from the corner, a continuous one about 77.
    const double radius = 4 * zoom;
    EXPECT_GT(firstGold, 0.85 * radius);
    EXPECT_LT(firstGold, 1.528 * radius);
}

// The switched-off page reads its steps as one element, never the drawing nor the separators;
// the drawn cabinet casts a soft shadow on every side.
TEST(AmpOffPageTest, SpeaksItsStepsAsOneElementAndItsCabinetCastsASoftShadow)
{
    AmpOffPage page;
    page.resize(900, 600);
    page.show();
    QAccessibleInterface* steps = QAccessible::queryAccessibleInterface(page.steps());
    EXPECT_EQ(steps->childCount(), 0);
    for (const char* key : AmpOffPage::stepKeys())
        EXPECT_TRUE(steps->text(QAccessible::Name).contains(localized(key))) << key;
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(page.facade())->state().invisible);

    AmpOffFacade& facade = *page.facade();
    QImage image(facade.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    facade.render(&image, {}, {}, QWidget::DrawChildren);
    const QRectF cabinet = facade.cabinet();
    EXPECT_LE(cabinet.width(), AmpOffFacade::maximumWidth);
    const auto darkness = [&](int x, int y) { return 255 - image.pixelColor(x, y).red(); };
    const int middle = static_cast<int>(cabinet.center().y());
    EXPECT_GT(darkness(static_cast<int>(cabinet.left()) - 6, middle), 10);
    EXPECT_GT(darkness(static_cast<int>(cabinet.right()) + 5, middle), 10);
    const int x = static_cast<int>(cabinet.center().x());
    EXPECT_GT(darkness(x, static_cast<int>(cabinet.bottom()) + 3),
              darkness(x, static_cast<int>(cabinet.bottom()) + 14));
}

// A step too long for its 190 points wraps, up to three lines, and the row grows to show
// them; what a fourth line would hold is cut off.
TEST(AmpOffPageTest, LongStepsWrapOntoThreeLinesAtMost)
{
    const std::vector<const char*> texts{"Tune up", "Plug your bass into the audio interface and check it",
                                         "Plug your bass into the audio interface, choose an amplifier, a "
                                         "cabinet and some pedals, then listen to one of the demo loops "
                                         "played through all of it at once"};
    std::unique_ptr<QWidget> row(AmpOffPage::makeSteps(texts));
    row->show();
    QList<QLabel*> steps, separators;
    for (QLabel* label : row->findChildren<QLabel*>())
        (label->text() == QStringLiteral("›") ? separators : steps).append(label);
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(separators.size(), 2);
    const int line = steps[0]->fontMetrics().lineSpacing();
    EXPECT_LT(steps[0]->width(), 190);
    EXPECT_LT(steps[0]->height() - steps[0]->contentsMargins().top(), 2 * line);
    EXPECT_EQ(steps[1]->width(), 190);
    EXPECT_GE(steps[1]->height() - steps[1]->contentsMargins().top(), 2 * line);
    EXPECT_LE(steps[1]->height() - steps[1]->contentsMargins().top(), 3 * line);
    EXPECT_EQ(steps[2]->width(), 190);
    EXPECT_EQ(steps[2]->height() - steps[2]->contentsMargins().top(), 3 * line);
    EXPECT_GE(row->height(), 3 * line);
    // The separators and the steps stand on one baseline.
    QCoreApplication::processEvents();
    const auto baseline = [](const QLabel* label) {
        return label->y() + label->contentsMargins().top() + label->fontMetrics().ascent();
    };
    for (const QLabel* separator : separators) {
        EXPECT_EQ(baseline(separator), baseline(steps[0]));
    }
}

TEST(AmpModelBadgeTest, SpeaksTheModelWithItsEra)
{
    EXPECT_EQ(ampModelSpokenName(AmpModel::bassman), "Velvet, 50s");
    EXPECT_EQ(ampModelSpokenName(AmpModel::darkglass), "Obsidian, 2010s");
}

class AmpSectionsTest : public test::AmpPageFixture {};

TEST_F(AmpSectionsTest, HeadKnobsWriteTheEngineAndFollowIt)
{
    AmpHeadView head(engine);
    head.resize(900, 312);
    head.show();
    QCoreApplication::processEvents();
    // The nameplate and the lights stand centred in a 56-point row, 16 above the knobs.
    EXPECT_EQ(head.header()->height(), 56);
    EXPECT_EQ(head.knobs()->y(), head.header()->geometry().bottom() + 1 + 16);
    EXPECT_EQ(head.badge()->geometry().center().y(), head.header()->rect().center().y());
    ProKnob* gain = head.knobs()->knob(AmpKnobRow::gain);
    const QPoint centre = gain->knobArea().center().toPoint();
    QTest::mousePress(gain, Qt::LeftButton, {}, centre);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(gain, centre - QPoint(0, 6 * step));
    QTest::mouseRelease(gain, Qt::LeftButton, {}, centre - QPoint(0, 60));
    EXPECT_GT(engine.amp().gain, 0.55f);
    EXPECT_FLOAT_EQ(gain->value(), engine.amp().gain);

    // A preset applied elsewhere moves the knobs and dresses the head in its model's skin.
    const Preset preset = factoryPreset(FactoryPreset::metal);
    presets.apply(preset);
    EXPECT_FLOAT_EQ(head.knobs()->knob(AmpKnobRow::drive)->value(), preset.ampDrive);
    EXPECT_FLOAT_EQ(head.knobs()->knob(AmpKnobRow::treble)->value(), preset.ampTreble);
    const auto skin = AmpSkin::forModelName(displayName(engine.amp().model));
    ASSERT_TRUE(skin);
    EXPECT_EQ(head.panel()->skin().name, skin->name);
    EXPECT_EQ(head.status()->status(), AmpStatus::of(false, preset.ampGain, preset.ampDrive));

    // Each status light is one element, its name and whether it is lit; the captions are not
    // reached on their own.
    QAccessibleInterface* cluster = QAccessible::queryAccessibleInterface(head.status());
    ASSERT_EQ(cluster->childCount(), 3);
    const char* names[] = {"amp.led.power", "amp.led.signal", "amp.led.drive"};
    const bool lit[] = {head.status()->status().isOn, head.status()->status().hasSignal,
                        head.status()->status().isDriving};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* light = cluster->child(i);
        EXPECT_EQ(light->text(QAccessible::Name), localized(names[i]));
        EXPECT_EQ(light->text(QAccessible::Value), localized(lit[i] ? "a11y.enabled" : "a11y.disabled"));
        EXPECT_EQ(light->childCount(), 0);
    }
}

// The head's knobs print their names in the panel's capitals; a screen reader gets the words.
TEST_F(AmpSectionsTest, HeadKnobsAreNamedAsWrittenAndPrintedInCapitals)
{
    AmpHeadView head(engine);
    for (int which = 0; which < AmpKnobRow::knobCount; ++which) {
        ProKnob* knob = head.knobs()->knob(static_cast<AmpKnobRow::Knob>(which));
        const QString name = QAccessible::queryAccessibleInterface(knob)->text(QAccessible::Name);
        EXPECT_NE(name, name.toUpper()) << name.toStdString();
        EXPECT_EQ(knob->printedLabel(), name.toUpper());
    }
}

// The strips under the gain and master knobs picture what the knobs say, and the captions under
// the equaliser and drive groups only gather them: a screen reader meets the knobs only.
TEST_F(AmpSectionsTest, HeadStripsAndGroupCaptionsAreHiddenFromAssistiveTechnology)
{
    AmpHeadView head(engine);
    const QList<LEDStrip*> strips = head.knobs()->findChildren<LEDStrip*>();
    ASSERT_EQ(strips.size(), 2);
    for (LEDStrip* strip : strips)
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(strip)->state().invisible);
    int captions = 0;
    for (QLabel* label : head.knobs()->findChildren<QLabel*>()) {
        if (label->text() != localized("amp.equalizer") && label->text() != localized("amp.overdrive"))
            continue;
        ++captions;
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(label)->state().invisible)
            << label->text().toStdString();
    }
    EXPECT_EQ(captions, 2);
}

TEST_F(AmpSectionsTest, EqualiserReadingsShowTheFifteenDecibelsTheToneStackApplies)
{
    AmpHeadView head(engine);
    PedalboardEngine::AmpSettings amp = engine.amp();
    amp.bass = 1.0f;
    amp.treble = 0.0f;
    engine.setAmp(amp);
    EXPECT_EQ(ProKnob::reading(head.knobs()->knob(AmpKnobRow::bass)->value(), QStringLiteral("dB")), "+15");
    EXPECT_EQ(ProKnob::reading(head.knobs()->knob(AmpKnobRow::treble)->value(), QStringLiteral("dB")), "-15");
}

TEST_F(AmpSectionsTest, ThePickerSetsTheModelAndCloses)
{
    AmpHeadView head(engine);
    head.resize(900, 312);
    head.show();
    head.togglePicker();
    ASSERT_TRUE(head.picker());
    EXPECT_TRUE(head.badge()->isOpen());
    // The chevron swings over along the quick spring.
    EXPECT_LT(head.badge()->chevronTurn(), 180);
    EXPECT_TRUE(QTest::qWaitFor([&] { return head.badge()->chevronTurn() == 180; }));
    auto* row = static_cast<QAbstractButton*>(head.picker()->row(AmpModel::bassman));
    // A row speaks the model and its era, its description as its value, and whether it is current.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(row);
    EXPECT_EQ(spoken->text(QAccessible::Name), "Velvet, 50s");
    EXPECT_EQ(spoken->text(QAccessible::Value),
              QString::fromStdString(localizedDescription(AmpModel::bassman)));
    EXPECT_EQ(spoken->text(QAccessible::Description), QString()) << "the description is said once";
    EXPECT_FALSE(spoken->state().selected);
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(head.picker()->row(engine.amp().model))->state().selected);
    row->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.amp().model, AmpModel::bassman);
    EXPECT_FALSE(head.picker());
    EXPECT_FALSE(head.badge()->isOpen());
    EXPECT_EQ(head.panel()->skin().name, "VELVET");
    EXPECT_EQ(head.badge()->accessibleValue(), "Velvet, 50s");
    // The outline takes the new skin's corner over a moment, not at once.
    EXPECT_LT(head.panel()->outlineCorner(), 20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return head.panel()->outlineCorner() == 20; }));

    // The nameplate springs a little larger under the pointer, and back.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(head.badge(), &enter);
    EXPECT_LT(head.badge()->hoverScale(), 1.02);
    EXPECT_TRUE(QTest::qWaitFor([&] { return head.badge()->hoverScale() == 1.02; }));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(head.badge(), &leave);
    EXPECT_TRUE(QTest::qWaitFor([&] { return head.badge()->hoverScale() == 1; }));
}

// The picker is the head's child and goes after the head's own class: its end must not
// reach the badge (a fault only the sanitizers see).
TEST_F(AmpSectionsTest, AHeadClosedWithItsPickerOpenGoesCleanly)
{
    auto head = std::make_unique<AmpHeadView>(engine);
    head->show();
    head->togglePicker();
    ASSERT_TRUE(head->picker());
    const QPointer<AmpModelPicker> picker = head->picker();
    head.reset();
    EXPECT_FALSE(picker);
}

// In the page's 312 points every knob of the widest row gets its full height, reading included.
TEST_F(AmpSectionsTest, TheHeadGivesEveryKnobItsWholeHeight)
{
    AmpHeadView head(engine);
    head.setFixedSize(1100, 312);
    head.show();
    QCoreApplication::processEvents();
    for (int k = 0; k < AmpKnobRow::knobCount; ++k) {
        ProKnob* knob = head.knobs()->knob(static_cast<AmpKnobRow::Knob>(k));
        EXPECT_GE(knob->height(), knob->sizeHint().height()) << knob->accessibleName().toStdString();
    }
}

TEST_F(AmpSectionsTest, TheKnobRowTakesTheFirstLayoutThatFits)
{
    AmpKnobRow row(engine, AmpSkin::thunder());
    const int widest = row.layoutFor(100000);
    EXPECT_EQ(widest, 0);
    EXPECT_EQ(row.layoutFor(10), 3); // nothing fits: the smallest
    int previous = 0;
    for (int width = 1200; width > 200; width -= 20) {
        const int index = row.layoutFor(width);
        EXPECT_GE(index, previous) << width;
        previous = index;
    }
    // Each drive knob returns to its own default on a double click.
    ProKnob* drive = row.knob(AmpKnobRow::drive);
    drive->setValue(0.6f);
    QTest::mouseDClick(drive, Qt::LeftButton, {}, drive->knobArea().center().toPoint());
    EXPECT_FLOAT_EQ(engine.amp().drive, 0.0f);
}

TEST_F(AmpSectionsTest, CabinetSwitchAndTypesWriteTheEngine)
{
    CabView cab(engine);
    cab.resize(280, 312);
    cab.show();
    ASSERT_TRUE(engine.amp().cabEnabled);
    EXPECT_TRUE(cab.cabinetDisplay()->isVisible());
    cab.typeButton(CabType::di)->click();
    EXPECT_EQ(engine.amp().cabType, CabType::di);
    // The di cabinet is still a drawn cabinet while the cabinet is on.
    EXPECT_EQ(cab.caption()->text(), "DI Direct");
    EXPECT_TRUE(cab.cabinetDisplay()->isVisible());
    // The caption is one element read as what it is, then the cabinet's name.
    QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(cab.captionElement());
    EXPECT_EQ(caption->text(QAccessible::Name), localized("a11y.cab.current.label"));
    EXPECT_EQ(caption->text(QAccessible::Value), "DI Direct");
    EXPECT_EQ(caption->childCount(), 0);
    // Only the chosen type, and the switch while on, read as selected.
    for (const CabType type : allCabTypes) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(cab.typeButton(type))->state().selected,
                  type == CabType::di);
    }
    QAccessibleInterface* power = QAccessible::queryAccessibleInterface(cab.powerSwitch());
    EXPECT_TRUE(power->state().selected);
    EXPECT_EQ(power->text(QAccessible::Value), localized("a11y.enabled"));

    cab.powerSwitch()->click();
    EXPECT_FALSE(engine.amp().cabEnabled);
    EXPECT_TRUE(cab.directPanel()->isVisible());
    EXPECT_FALSE(power->state().selected);
    EXPECT_EQ(power->text(QAccessible::Value), localized("a11y.disabled"));
    QAccessibleInterface* direct = QAccessible::queryAccessibleInterface(cab.directPanel());
    EXPECT_EQ(direct->text(QAccessible::Name), localized("cab.di.title"));
    EXPECT_EQ(direct->text(QAccessible::Value), localized("cab.di.subtitle"));
    EXPECT_EQ(direct->childCount(), 0);
    EXPECT_FALSE(cab.cabinetDisplay()->isVisible());
    cab.powerSwitch()->click();
    EXPECT_EQ(engine.amp().cabType, CabType::di); // switching off kept the type
    EXPECT_EQ(cab.typeButton(CabType::bass8x10)->text(), "8x10");
}

TEST_F(AmpSectionsTest, LevelSlidersWriteTheGainsAndADoubleClickResetsOnlyTheirOwn)
{
    LevelStrip strip(engine);
    strip.show();
    strip.slider(LevelStrip::Side::input)->setValue(7); // half decibels
    strip.slider(LevelStrip::Side::output)->setValue(-12);
    EXPECT_FLOAT_EQ(engine.inputGain(), 3.5f);
    EXPECT_FLOAT_EQ(engine.outputGain(), -6.0f);
    EXPECT_EQ(strip.readout(LevelStrip::Side::output)->text(), "-6.0 dB");
    // The slider speaks the gain as the readout shows it; the readout itself is silent.
    QAccessibleInterface* input =
        QAccessible::queryAccessibleInterface(strip.slider(LevelStrip::Side::input));
    EXPECT_EQ(input->role(), QAccessible::Slider);
    EXPECT_EQ(input->text(QAccessible::Value), "+3.5 dB");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(strip.slider(LevelStrip::Side::output))
                  ->text(QAccessible::Value),
              "-6.0 dB");
    input->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_FLOAT_EQ(engine.inputGain(), 3.0f);
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(strip.readout(LevelStrip::Side::input))->state().invisible);
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(strip.meter(LevelStrip::Side::input))->state().invisible);
    // The gain is 0 dB at once; the knob springs back to it.
    QTest::mouseDClick(strip.slider(LevelStrip::Side::input), Qt::LeftButton);
    EXPECT_FLOAT_EQ(engine.inputGain(), 0.0f);
    EXPECT_FLOAT_EQ(engine.outputGain(), -6.0f);
    EXPECT_EQ(strip.readout(LevelStrip::Side::input)->text(), "0.0 dB");
    EXPECT_GT(strip.slider(LevelStrip::Side::input)->value(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip.slider(LevelStrip::Side::input)->value() == 0; }));
    EXPECT_FLOAT_EQ(engine.inputGain(), 0.0f) << "the spring writes no gain";

    // Too narrow for the rows side by side: they stack at the trailing edge.
    QWidget* inputRow = strip.slider(LevelStrip::Side::input)->parentWidget();
    QWidget* outputRow = strip.slider(LevelStrip::Side::output)->parentWidget();
    strip.resize(outputRow->sizeHint().width() + 40, 80);
    QCoreApplication::processEvents();
    EXPECT_EQ(outputRow->y(), inputRow->geometry().bottom() + 1 + 6);
    EXPECT_EQ(inputRow->geometry().right(), strip.width() - 1);
    EXPECT_EQ(outputRow->geometry().right(), strip.width() - 1);
}

TEST_F(AmpSectionsTest, MetersShowTheLevelsTheEnginePublishes)
{
    LevelStrip strip(engine);
    EXPECT_EQ(strip.meter(LevelStrip::Side::input)->level(), 0.0f);
    engine.start();
    ASSERT_TRUE(engine.isRunning());
    play(0.2, 0.25);
    engine.tickMeters();
    EXPECT_GT(engine.inputLevel(), 0.0f);
    EXPECT_EQ(strip.meter(LevelStrip::Side::input)->level(), engine.inputLevel());
    EXPECT_EQ(strip.meter(LevelStrip::Side::output)->level(), engine.outputLevel());
}

class AmpDocksTest : public test::AmpPageFixture {
protected:
    AmpDocksTest()
    {
        services.parts.pedalDockContent = [](QWidget* parent) {
            return new QLabel(QStringLiteral("pedals"), parent);
        };
    }
};

TEST_F(AmpDocksTest, CollapsedAtFirstWithTheirCounts)
{
    AmpDocks docks(services);
    EXPECT_FALSE(docks.pedalDock()->isExpanded());
    EXPECT_FALSE(docks.pedalDock()->content());
    const int on = docks.pedalCount();
    EXPECT_EQ(docks.pedalDock()->captionLabel()->text(),
              localizedFormat("pedalwindow.count", {std::int64_t{on}}));
    engine.setEffectEnabled("Chorus", true);
    EXPECT_EQ(docks.pedalCount(), on + 1);
    EXPECT_EQ(docks.pedalDock()->captionLabel()->text(),
              localizedFormat("pedalwindow.count", {std::int64_t{on + 1}}));
    EXPECT_EQ(docks.pluginDock()->captionLabel()->text(),
              localizedFormat("plugins.dock.count", {std::int64_t{0}}));
}

TEST_F(AmpDocksTest, HeaderClicksExpandAndAreRemembered)
{
    {
        AmpDocks docks(services);
        docks.show();
        QTest::mouseClick(docks.pedalDock()->header(), Qt::LeftButton, {}, QPoint(300, 24));
        EXPECT_TRUE(docks.pedalDock()->isExpanded());
        ASSERT_TRUE(docks.pedalDock()->content());
        EXPECT_EQ(defaults.boolean(AmpDocks::pedalExpandedKey), std::optional<bool>(true));
    }
    AmpDocks again(services);
    EXPECT_TRUE(again.pedalDock()->isExpanded());
    EXPECT_FALSE(again.pluginDock()->isExpanded());
}

// Only the header row takes the click, not the 14-point band around it; a flip turns the
// chevron and fades the content along the spring instead of switching at once.
TEST_F(AmpDocksTest, AFlipTurnsTheChevronAndFadesTheContent)
{
    AmpDocks docks(services);
    docks.resize(900, 400);
    docks.show();
    AmpDockPanel* dock = docks.pedalDock();
    QTest::mouseClick(dock->header(), Qt::LeftButton, {}, QPoint(300, 5));
    EXPECT_FALSE(dock->isExpanded()) << "the band around the row";
    EXPECT_EQ(dock->chevronAngle(), 0);

    QTest::mouseClick(dock->header(), Qt::LeftButton, {}, QPoint(300, dock->header()->height() / 2));
    ASSERT_TRUE(dock->isExpanded());
    ASSERT_TRUE(dock->content());
    EXPECT_LT(dock->contentOpacity(), 0.5);
    EXPECT_LT(dock->chevronAngle(), 45);
    EXPECT_TRUE(
        QTest::qWaitFor([dock] { return dock->contentOpacity() == 1 && dock->chevronAngle() == 90; }));

    dock->chevron()->click();
    EXPECT_FALSE(dock->isExpanded());
    ASSERT_TRUE(dock->content()) << "it fades out before it goes";
    EXPECT_TRUE(QTest::qWaitFor([dock] { return dock->content() == nullptr; }));
    EXPECT_EQ(dock->chevronAngle(), 0);
}

TEST_F(AmpDocksTest, ADockDetachesWhileItsWindowIsOnScreen)
{
    defaults.setBoolean(AmpDocks::pedalExpandedKey, true);
    AmpDocks docks(services);
    docks.show();
    ASSERT_TRUE(docks.pedalDock()->content());
    docks.pedalDock()->windowButton()->click();
    EXPECT_EQ(opened, (std::vector<std::string>{"pedalboard-window"}));
    EXPECT_FALSE(docks.pedalDock()->isDetached()); // only the window's own view detaches it

    AmpWindows::shared().setPedalboardOpen(true);
    EXPECT_TRUE(docks.pedalDock()->isDetached());
    EXPECT_FALSE(docks.pedalDock()->content());
    EXPECT_FALSE(docks.pedalDock()->chevron()->isVisible());
    EXPECT_EQ(docks.pedalDock()->captionLabel()->text(), localized("pedalboard.dock.inWindow"));
    EXPECT_FALSE(docks.pluginDock()->isDetached());
    // A click on a detached header changes nothing stored.
    QTest::mouseClick(docks.pedalDock()->header(), Qt::LeftButton, {}, QPoint(300, 24));
    EXPECT_EQ(defaults.boolean(AmpDocks::pedalExpandedKey), std::optional<bool>(true));
    docks.pedalDock()->windowButton()->click();
    EXPECT_EQ(closed, (std::vector<std::string>{"pedalboard-window"}));

    AmpWindows::shared().setPedalboardOpen(false);
    EXPECT_FALSE(docks.pedalDock()->isDetached());
    EXPECT_TRUE(docks.pedalDock()->content()); // back, still expanded
}

} // namespace
} // namespace qv
