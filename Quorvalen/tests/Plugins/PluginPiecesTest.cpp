/*
 * Checks the small painted parts of the plug-in views one at a time, without an engine: the help
 * link, the rack module, the chips and rows, the panel under the rack and the failure notice. Most
 * of it goes through the accessibility interfaces, since a part paints several buttons on one
 * widget and those buttons are reached as child elements. A press made there must come out as the
 * widget's own signal, which the tests count.
 */
#include "Amp/ChainStrip/PedalTile.h"
#include "Plugins/CatalogueRow.h"
#include "Plugins/LoadedPluginChip.h"
#include "Plugins/PluginHelpLink.h"
#include "Plugins/RackDrawing.h"
#include "Plugins/RackModule.h"
#include "Shell/Localization/Localizer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(PluginHelpLink, FrenchInterfacesGetTheFrenchPage)
{
    // English is the fallback: an empty language and one without its own page, such as "de", both
    // give it. A region after the language makes no difference, so "fr-CA" leads where "fr" does.
    const QUrl english = PluginHelpLink::pageUrl("en");
    EXPECT_EQ(PluginHelpLink::pageUrl("fr"), PluginHelpLink::pageUrl("fr-CA"));
    EXPECT_NE(PluginHelpLink::pageUrl("fr"), english);
    EXPECT_EQ(PluginHelpLink::pageUrl(""), english);
    EXPECT_EQ(PluginHelpLink::pageUrl("de"), english);
    EXPECT_TRUE(english.isValid() && !english.isRelative());
}

// A screen reader meets a link named by its text that tells where it leads, and opens it.
TEST(PluginHelpLink, IsALinkWithItsHint)
{
    PluginHelpLink link;
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&link);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Link);
    EXPECT_EQ(element->text(QAccessible::Name), localized("plugins.help.link"));
    EXPECT_EQ(element->text(QAccessible::Description), localized("plugins.help.a11y.hint"));
    // The comparison before this would also hold if both sides were the bare key, so the hint is
    // checked to be a real text as well.
    EXPECT_NE(localized("plugins.help.a11y.hint"), QStringLiteral("plugins.help.a11y.hint"));
    ASSERT_NE(element->actionInterface(), nullptr);
    // The press clicks the link (counted here in place of opening the browser).
    QObject::disconnect(&link, &QAbstractButton::clicked, nullptr, nullptr);
    int opened = 0;
    QObject::connect(&link, &QAbstractButton::clicked, [&opened] { ++opened; });
    element->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, 1);
}

// Narrowed until its text wraps, the link keeps its symbol beside the middle of the text, as
// a row centred vertically does, rather than beside the first line.
TEST(PluginHelpLink, SymbolStandsBesideTheMiddleOfWrappedText)
{
    PluginHelpLink link;
    const int width = 110;
    // The height has to follow from the width, because the text takes more lines as the link gets
    // narrower.
    link.resize(width, link.heightForWidth(width));
    QImage image(link.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Drawing the children alone leaves the background transparent, so that whatever has alpha in
    // the image is symbol or text.
    link.render(&image, {}, {}, QWidget::DrawChildren);
    // The vertical middle of what is painted in a band of columns.
    const auto inkMiddle = [&image](int left, int right) {
        // The first row with ink sets top once, and each later one moves bottom down. Ink in rows
        // 10 to 40 gives 25; a band without ink keeps both at -1.
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = left; x < right; ++x) {
                // The threshold passes over the faint edge pixels of smoothed drawing. One pixel
                // is enough for a row, hence the break.
                if (qAlpha(image.pixel(x, y)) > 64) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        return (top + bottom) / 2.0;
    };
    ASSERT_GT(link.height(), 2 * link.fontMetrics().height()) << "the text should wrap onto three lines";
    // Columns 0 to 12 hold the symbol and those from 16 on the text; the gap between them belongs
    // to neither band.
    EXPECT_NEAR(inkMiddle(0, 13), inkMiddle(16, width), 3.0);
}

// Every button a plug-in view paints is a button of its own to a screen reader, with the
// label, value and hint of its kind; the chip keeps the chain tile's named actions.
TEST(PluginViewParts, EachPaintedButtonSpeaksAndPresses)
{
    // A bypassed module that is first in the rack with another below it: the power button must
    // read as disabled, move up must be unavailable and move down available.
    RackModule module(RackModuleState{1, "EQ", "SWH", true, std::nullopt, false, true});
    module.resize(640, RackModule::height);
    QSignalSpy removed(&module, &RackModule::removeRequested);
    QSignalSpy movedUp(&module, &RackModule::moveUpRequested);
    QAccessibleInterface* rack = QAccessible::queryAccessibleInterface(&module);
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->text(QAccessible::Name), QStringLiteral("EQ, SWH"));
    // The children come in a fixed order that the indices below rely on: power, the button that
    // shows the plug-in's own window, move up, move down, remove.
    ASSERT_EQ(rack->childCount(), 5);
    QAccessibleInterface* power = rack->child(0);
    EXPECT_EQ(power->role(), QAccessible::Button);
    EXPECT_EQ(power->text(QAccessible::Name),
              localizedFormat("a11y.plugins.bypass.label", {std::string("EQ")}));
    EXPECT_EQ(power->text(QAccessible::Value), localized("a11y.disabled"));
    EXPECT_EQ(power->text(QAccessible::Description), localized("a11y.plugins.bypass.hint"));
    // The value is offered a second time as text, where the range 0 to -1 asks for the whole of
    // it.
    ASSERT_NE(power->textInterface(), nullptr);
    EXPECT_EQ(power->textInterface()->text(0, -1), localized("a11y.disabled"));
    EXPECT_EQ(rack->child(1)->text(QAccessible::Name), QStringLiteral("EQ, SWH"));
    EXPECT_EQ(rack->child(1)->text(QAccessible::Description), localized("a11y.plugins.show.ui.hint"));
    QAccessibleInterface* up = rack->child(2);
    EXPECT_EQ(up->text(QAccessible::Name), localized("a11y.plugins.move.up.label"));
    EXPECT_TRUE(up->state().disabled);
    // A press on a disabled element must be swallowed: assistive technology can still ask for the
    // action, and the module has no place to move up to.
    up->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(movedUp.size(), 0);
    EXPECT_FALSE(rack->child(3)->state().disabled);
    EXPECT_EQ(rack->child(4)->text(QAccessible::Name),
              localizedFormat("a11y.plugins.remove.label", {std::string("EQ")}));
    rack->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(removed.size(), 1);
    // Looking up an element by position takes screen coordinates, so the middle of the painted
    // part is mapped from the module to the screen first. The answer must be the same element that
    // the index gives.
    EXPECT_EQ(
        rack->childAt(module.mapToGlobal(module.partRect(RackModule::Part::remove).center().toPoint()).x(),
                      module.mapToGlobal(module.partRect(RackModule::Part::remove).center().toPoint()).y()),
        rack->child(4));
    for (const char* key :
         {"a11y.plugins.bypass.hint", "a11y.plugins.move.down.hint", "a11y.plugins.remove.hint"})
        EXPECT_NE(localized(key), QString::fromLatin1(key));

    LoadedPluginChip chip("EQ", "SWH", false);
    chip.resize(chip.sizeHint());
    int earlier = 0;
    // Named actions belong to the tile itself and are run by name, while the buttons painted on it
    // are children with a press action of their own.
    chip.setAccessibleActions({{QStringLiteral("Earlier"), [&earlier] { ++earlier; }}});
    QSignalSpy toggled(&chip, &LoadedPluginChip::bypassToggled);
    QAccessibleInterface* tile = QAccessible::queryAccessibleInterface(&chip);
    ASSERT_EQ(tile->childCount(), 2);
    EXPECT_EQ(tile->child(0)->text(QAccessible::Value), localized("a11y.enabled"));
    tile->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(toggled.size(), 1);
    EXPECT_EQ(tile->child(1)->text(QAccessible::Name), QStringLiteral("EQ, SWH"));
    tile->actionInterface()->doAction(QStringLiteral("Earlier"));
    EXPECT_EQ(earlier, 1);

    const PedalSpec& pedal = PedalSpec::catalogue().front();
    PedalTile pedalTile(pedal);
    pedalTile.resize(pedalTile.sizeHint());
    QSignalSpy off(&pedalTile, &PedalTile::switchOffRequested);
    QAccessibleInterface* pedalElement = QAccessible::queryAccessibleInterface(&pedalTile);
    ASSERT_EQ(pedalElement->childCount(), 2);
    const QString switchOff = pedalElement->child(0)->text(QAccessible::Name);
    // The pedal comes from the catalogue, so its title is read from there. Case is ignored because
    // the label need not write the title as the design does.
    EXPECT_TRUE(switchOff.contains(pedal.design.title, Qt::CaseInsensitive)) << switchOff.toStdString();
    EXPECT_NE(switchOff, QStringLiteral("a11y.pedal.off.label"));
    EXPECT_EQ(pedalElement->child(0)->text(QAccessible::Value), localized("a11y.enabled"));
    pedalElement->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(off.size(), 1);
    EXPECT_EQ(pedalElement->child(1)->text(QAccessible::Description),
              localized("a11y.pedalwindow.pedal.hint"));

    CatalogueRow row("EQ", "SWH", false, false);
    row.resize(row.sizeHint());
    QAccessibleInterface* listed = QAccessible::queryAccessibleInterface(&row);
    ASSERT_EQ(listed->childCount(), 1);
    EXPECT_EQ(listed->child(0)->text(QAccessible::Name),
              localizedFormat("a11y.plugins.load.label", {std::string("EQ")}));
    EXPECT_EQ(listed->child(0)->text(QAccessible::Description), localized("a11y.plugins.load.hint"));
    EXPECT_FALSE(row.isSpinning());
    // The first flag says loaded and the second says that a load is running. While it runs the
    // load button stays as a child but is disabled, so a second press cannot start another.
    row.setStatus(false, true);
    EXPECT_TRUE(listed->child(0)->state().disabled) << "while a load runs";
    EXPECT_TRUE(row.isSpinning());
    row.setStatus(true, false);
    EXPECT_FALSE(row.isSpinning()) << "a loaded row shows its checkmark";
    EXPECT_EQ(listed->text(QAccessible::Value), localized("a11y.plugins.loaded"));
    ASSERT_NE(listed->textInterface(), nullptr);
    EXPECT_EQ(listed->textInterface()->text(0, -1), localized("a11y.plugins.loaded"));
    // Once loaded there is nothing left to press: the button is gone from the children and the row
    // itself carries the state as its value.
    EXPECT_EQ(listed->childCount(), 0);
}

// The panel under the modules reads its texts as one element, in both of its forms.
TEST(RackBlank, ReadsItsTextsTogether)
{
    RackBlank blank(true);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&blank);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::StaticText);
    EXPECT_EQ(element->text(QAccessible::Name),
              localized("plugins.empty.title") + QStringLiteral(", ") + localized("plugins.rack.empty"));
    EXPECT_EQ(blank.height(), 64);
    // Switching the form changes the texts and the height of the same widget; the element queried
    // earlier must give the new texts without being queried again.
    blank.setEmpty(false);
    EXPECT_EQ(element->text(QAccessible::Name), localized("plugins.rack.blank"));
    EXPECT_EQ(blank.height(), 40);
}

TEST(RackDrawing, MountingHolesEverySixteenPointsClearOfTheBottom)
{
    // Tops start at 12 and go up by 16. With a height of 100 the next after 76 would be 92, 8
    // points from the bottom, and is left out; with 20 the very first, at 12, is as close and
    // leaves none.
    EXPECT_EQ(RackDrawing::holeTops(100), (std::vector<double>{12, 28, 44, 60, 76}));
    EXPECT_TRUE(RackDrawing::holeTops(20).empty());
}

// The notice clears the failure however it is dismissed, so a later failure shows it again.
TEST(PluginLoadNotice, DismissingClearsTheFailure)
{
    // The load fails at once, before load returns, and the engine counts as running, so the
    // failure is an ordinary one and not that of an amplifier switched off.
    PluginLoadController loads(
        [](const std::string&, std::function<void(bool)> completion) { completion(false); },
        [] { return true; });
    QWidget parent;
    loads.load("urn:a", "Comp");
    ASSERT_TRUE(loads.failure());
    showLoadFailure(parent, loads);
    // The box is found as a child of the parent after showLoadFailure has returned, so showing the
    // notice must not wait for an answer.
    auto* box = parent.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains("Comp"));
    EXPECT_EQ(box->buttons().size(), 2);
    // Rejecting is what closing the box without choosing a button amounts to, so the failure has
    // to be cleared on that path too.
    box->reject();
    EXPECT_FALSE(loads.failure());
}

} // namespace
} // namespace qv
