/*
 * Renders the design controls to images for viewing, and checks only that the files are written
 * and that the page background fits its scheme. Gallery builds one page with the controls in fixed
 * sample states. The test renders that page once per scheme inside an AppearanceScope and saves
 * each picture to the output folder. A separate sheet, painted directly without widgets, shows the
 * amplifier skins at three knob values.
 */
#include "FakeDesignSettings.h"
#include "QuorvalenDesign/AmpSkinDrawing.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BackingIconKnob.h"
#include "QuorvalenDesign/BackingKnob.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandGlyphs.h"
#include "QuorvalenDesign/BrandMenuField.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSearchField.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/EffectKnob.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "QuorvalenDesign/InsetPanel.h"
#include "QuorvalenDesign/JewelLED.h"
#include "QuorvalenDesign/LEDStrip.h"
#include "QuorvalenDesign/PowerPushButton.h"
#include "QuorvalenDesign/ProKnob.h"
#include "QuorvalenDesign/TempoField.h"
#include "TestSupport/QtTestSupport.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qv {
namespace {

// Every control on one page, in the scheme given, for a person to look at.
class Gallery : public BrandPage {
public:
    // Builds the page from horizontal rows stacked in one grid. The controls are created without a
    // parent and get one through their layout, so the page owns and deletes them.
    Gallery()
    {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(24, 24, 24, 24);
        grid->setSpacing(16);
        auto* header = new QHBoxLayout;
        header->addWidget(new BrandTabTitle("Gammes", "Le manche et ses gammes"));
        header->addWidget(new BrandIconButton("info.circle", "About"));
        header->addWidget(new BrandIconButton("questionmark.circle", "Help"));
        header->addWidget(new BrandNut(28));
        header->addWidget(new BrandIconCircle("play.fill", 28, true));
        header->addWidget(new BrandIconCircle("pause.fill", 28, false));
        header->addStretch();
        // Row 0, column 0, one row high and three columns wide, like the rows below. Adding the
        // layout to the grid also makes its widgets children of the page.
        grid->addLayout(header, 0, 0, 1, 3);

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(new BrandSectionLabel("Boutons"));
        buttons->addWidget(new BrandButton(BrandButtonKind::primary, "Enregistrer"));
        buttons->addWidget(new BrandButton(BrandButtonKind::secondary, "Annuler"));
        buttons->addWidget(new BrandButton(BrandButtonKind::quiet, "Plus"));
        // Chips and toggles come in pairs with the flag on and off, so both looks appear side by
        // side.
        buttons->addWidget(new BrandChip("III", "Am7", true, 64, 48));
        buttons->addWidget(new BrandChip("", QString::fromUtf8("B\u266D maj7"), false, 64, 48));
        buttons->addWidget(new BrandToggle("checkmark", std::nullopt, "Notes", true));
        buttons->addWidget(new BrandToggle("plus", std::nullopt, "Intervalles", false));
        buttons->addStretch();
        grid->addLayout(buttons, 1, 0, 1, 3);

        auto* fields = new QHBoxLayout;
        // The last argument builds the menu's content; a simple label is enough, because the test
        // never opens the menu.
        fields->addWidget(new BrandMenuField("Tonique", QString::fromUtf8("F\u266F"), 110.0, std::nullopt,
                                             std::nullopt, [](auto) { return new QLabel("…"); }));
        fields->addWidget(new BrandMenuField("Gamme", "Dorien", 180.0, std::nullopt, std::nullopt,
                                             [](auto) { return new QLabel("…"); }));
        auto* search = new BrandSearchField("Rechercher", QString("Effacer"));
        // A text is set so that the field is drawn filled instead of empty.
        search->setText("blues");
        fields->addWidget(search);
        fields->addWidget(new BrandSegment("", {{1, "Notes"}, {2, "Degrés"}, {3, "Intervalles"}}, 2));
        fields->addWidget(new TempoField(120, 1, {40, 300}, true, 14, BrandColor::accent()));
        grid->addLayout(fields, 2, 0, 1, 3);

        auto* music = new QHBoxLayout;
        // The double sharp and the two clefs have code points above U+FFFF, hence the UTF-32
        // literal; QString holds each as a surrogate pair. The line mixes them with flats, a
        // natural and notes to show that they sit together in one text.
        music->addWidget(new BrandMusicLabel(
            QString::fromUcs4(U"C\U0001D12A E\u266D\u266D G\u266E \U0001D11E \U0001D122 \u2669\u266A"),
            BrandType::sectionTitle(), BrandColor::music()));
        music->addWidget(new BrandStringRule);
        grid->addLayout(music, 3, 0, 1, 3);

        auto* hardware = new QHBoxLayout;
        // The knobs need a widget of their own, because the inset panel further down wraps a
        // widget and not a layout.
        auto* knobRow = new QWidget;
        auto* knobs = new QHBoxLayout(knobRow);
        knobs->addWidget(new ProKnob("GAIN", 0.62f, 0.5f, std::nullopt, HardwareColor::orange(), 40));
        knobs->addWidget(new ProKnob("BASS", 0.5f, 0.5f, QString("dB"), HardwareColor::gold(), 40));
        knobs->addWidget(new BackingKnob("BACKING", 0.8f, 32, {-30, 0}, true, true));
        // The model carries the range 430 to 450, the reset value 440 and a step of 1; the second
        // 440 is the current value.
        knobs->addWidget(new EffectKnob(EffectKnobModel{"REFERENCE", {430, 450}, 440, "Hz", 1.0f}, 440,
                                        srgb(1, 0.72, 0.3), true, 48, false));
        knobs->addWidget(new EffectKnob(EffectKnobModel{"MIX", {0, 1}, 0.5f, "", std::nullopt}, 0.3f,
                                        HardwareColor::blue(), false, 44, false));
        // The formatter cuts the fraction instead of rounding: 0.456 would read 45 %.
        auto* iconKnob =
            new BackingIconKnob({"plus", "Reverb", 0.3f,
                                 [](float v) { return QString::number(static_cast<int>(v * 100)) + " %"; },
                                 false, nullptr, nullptr, 32, nullptr},
                                0.45f, knobRow);
        knobs->addWidget(iconKnob);
        knobs->addWidget(new BackingIconToggle("checkmark", "Crash", true, true, false));
        knobs->addWidget(new BackingIconToggle("checkmark", "Crash", false, false, true));
        // Both callbacks ignore the choice they are given, so the entries 1 and 2 share one glyph
        // and one name.
        knobs->addWidget(new BackingIconMenu(
            "Sourdine", {1, 2}, 1, [](const QVariant&) { return std::string("minus"); },
            [](const QVariant&) { return QString("Harmon"); }));
        hardware->addWidget(new InsetPanel(knobRow, 10, 10, 4, HardwareColor::darkGray()));
        grid->addLayout(hardware, 4, 0, 1, 3);

        auto* lights = new QHBoxLayout;
        lights->addWidget(
            new LEDStrip(0.8f, 12, LEDStrip::Orientation::horizontal, LEDColorScheme::goldToRed()));
        lights->addWidget(
            new LEDStrip(0.95f, 12, LEDStrip::Orientation::horizontal, LEDColorScheme::gradient()));
        lights->addWidget(new LEDStrip(0.5f, 6, LEDStrip::Orientation::vertical,
                                       LEDColorScheme::solid(HardwareColor::blue())));
        // The jewel lights and the power buttons appear once on and once off, for comparison.
        lights->addWidget(new JewelLED(true, HardwareColor::green(), 10, false));
        lights->addWidget(new JewelLED(false, HardwareColor::red(), 10, false));
        lights->addWidget(new PowerPushButton(true, 48, "Power", "On", std::nullopt, grey(0.78), grey(0.32)));
        lights->addWidget(
            new PowerPushButton(false, 48, "Power", "Off", std::nullopt, grey(0.78), grey(0.32)));
        lights->addWidget(
            new ProDivider(ProDivider::Orientation::vertical, HardwareColor::gold(), 0.3, 1, 40.0));
        lights->addStretch();
        grid->addLayout(lights, 5, 0, 1, 3);

        auto* panels = new QHBoxLayout;
        auto* panelContent = new BrandSectionLabel("Panneau");
        panels->addWidget(new BrandPanel(panelContent, 16, false));
        auto* docContent = new QWidget;
        // An empty widget has no size hint, so the fixed size gives it the same 90 by 120 as the
        // page around it.
        docContent->setFixedSize(90, 120);
        panels->addWidget(new BrandDocumentPage(srgb(0.98, 0.96, 0.92), 90, 120, docContent));
        auto* editor = new BrandEditorBackdrop;
        editor->setFixedSize(120, 60);
        panels->addWidget(editor);
        panels->addStretch();
        grid->addLayout(panels, 6, 0, 1, 3);
    }
};

// The skin scales and knob caps of the eight amplifier skins.
QImage skinSheet()
{
    // Eight columns and three rows of 90 pixel cells, 720 by 270 in all. The width is fixed, so a
    // ninth skin would be painted outside the image until the 8 is raised.
    QImage image(8 * 90, 3 * 90, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is filled before anything is painted.
    image.fill(QColor(40, 40, 40));
    QPainter p(&image);
    int column = 0;
    for (const AmpSkin& skin : AmpSkin::all()) {
        for (int row = 0; row < 3; ++row) {
            // The rows show the values 0, 0.5 and 1.
            const float value = row * 0.5f;
            // The middle of the cell: column 1, row 2 gives 135, 225.
            const QPointF center(column * 90 + 45, row * 90 + 45);
            // The scale's square of 62 leaves 14 pixels free on each side of the cell.
            paintAmpSkinScale(p, QRectF(center.x() - 31, center.y() - 31, 62, 62), skin.scale, value);
            // The value becomes an angle on the 270 degree sweep: 0 gives -135, 0.5 gives 0 and 1
            // gives 135.
            paintAmpSkinKnobCap(p, center, skin.knob, value * 270.0 - 135.0, 40);
        }
        ++column;
    }
    return image;
}

TEST(Gallery, RendersEveryControlInDarkAndLight)
{
    BrandMotion::setAnimationsEnabled(false);
    // Saving an image does not create missing folders, so the output folder is made first.
    QDir().mkpath(QV_TEST_OUTPUT_DIR);
    for (ColorScheme scheme : {ColorScheme::dark, ColorScheme::light}) {
        // Declared before the gallery, so the controls are built under the scheme and are
        // destroyed before the former one returns.
        test::AppearanceScope scope(true, scheme);
        Gallery gallery;
        // At least 1100 by 600, and larger where the rows ask for more, so that no control is
        // squeezed.
        gallery.resize(gallery.sizeHint().expandedTo(QSize(1100, 600)));
        const QImage image = test::renderWidget(gallery);
        const char* name = scheme == ColorScheme::dark ? "/gallery-dark.png" : "/gallery-light.png";
        ASSERT_TRUE(image.save(QV_TEST_OUTPUT_DIR + QString(name)));
        // The page behind the controls is the scheme's own.
        EXPECT_TRUE(test::colorsClose(image.pixelColor(4, 4), BrandColor::pageTop().color(scheme), 3));
    }
    // Painted once, outside the loop, when the former appearance is back in force.
    ASSERT_TRUE(skinSheet().save(QV_TEST_OUTPUT_DIR + QString("/skins.png")));
    BrandMotion::setAnimationsEnabled(true);
}

} // namespace
} // namespace qv
