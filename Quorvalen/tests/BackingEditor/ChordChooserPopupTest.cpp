/*
 * Opens a real chord chooser, clicks a root and checks that no visible button has moved or changed
 * size. The places are collected before and after the click and compared pair by pair.
 */
#include "BackingEditor/ChordChooserPopup.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

// Where every button of the open chooser sits, by its text and row.
std::multimap<QString, QRect> buttonPlaces(const ChordChooserPopup& chooser)
{
    // Buttons are keyed by the name of their row. Entries with equal keys stay in insertion order,
    // so two snapshots list a row's buttons in the same order as long as findChildren does.
    std::multimap<QString, QRect> places;
    for (const QPushButton* button : chooser.findChildren<QPushButton*>())
        if (button->isVisible())
            places.emplace(button->parentWidget()->objectName(),
                           QRect(button->mapTo(&chooser, QPoint(0, 0)), button->size()));
    return places;
}

// The row is checked as well as the text, because a note name alone may not tell a root from
// another button. Gives null when the key spells the root differently; the chooser keeps ownership
// of the button.
QPushButton* rootButton(const ChordChooserPopup& chooser, const QString& name)
{
    for (QPushButton* button : chooser.findChildren<QPushButton*>())
        if (button->parentWidget()->objectName() == QStringLiteral("ChordChooserRoots") && button->text() == name)
            return button;
    return nullptr;
}

// A quick second click must land where the first one saw the chord: choosing a root, a beat or
// a key moves nothing while the chooser is open.
TEST(ChordChooserPopupTest, ItsLayoutStaysStillWhateverIsChosen)
{
    struct Case {
        KeySignature key;
        QString root;
        int pitchClass;
    };
    // The pitch class counts semitones from C, so B♭ in a flat key and A♯ in a sharp one are both
    // 10.
    const Case cases[] = {
        {KeySignature(0, false), QStringLiteral("C♯"), 1},
        {KeySignature(0, false), QStringLiteral("G"), 7},
        {KeySignature(-1, false), QStringLiteral("B♭"), 10},
        {KeySignature(-1, false), QStringLiteral("E"), 4},
        {KeySignature(3, true), QStringLiteral("A♯"), 10},
    };
    for (const auto& [key, root, pitchClass] : cases) {
        ChordChooserPopup::Inputs inputs;
        inputs.key = key;
        inputs.target = QStringLiteral("Bar 3");
        inputs.beats = {std::string("C"), std::nullopt, std::string("G7"), std::nullopt};
        inputs.pick = [](const std::string&) {};
        inputs.setBeat = [](std::int64_t) {};
        inputs.setKey = [](const KeySignature&) {};
        ChordChooserPopup chooser(std::move(inputs));
        // The chooser lives on the stack, so Qt must not delete it when it closes.
        chooser.setAttribute(Qt::WA_DeleteOnClose, false);
        // It has to be shown before measuring, since buttonPlaces skips buttons that aren't
        // visible.
        chooser.show();
        const QSize opened = chooser.size();
        const auto placesBefore = buttonPlaces(chooser);
        QPushButton* button = rootButton(chooser, root);
        ASSERT_NE(button, nullptr) << root.toStdString();
        button->click();
        // Proves that the click took effect; otherwise an unchanged layout would mean nothing.
        EXPECT_EQ(chooser.root(), pitchClass);
        EXPECT_EQ(chooser.size(), opened) << "root " << root.toStdString();
        const auto placesAfter = buttonPlaces(chooser);
        // Equal sizes are required before the loop, which advances both iterators together and
        // tests only one for the end.
        ASSERT_EQ(placesAfter.size(), placesBefore.size());
        auto after = placesAfter.begin();
        for (auto before = placesBefore.begin(); before != placesBefore.end(); ++before, ++after)
            EXPECT_EQ(after->second, before->second) << "a button of " << before->first.toStdString()
                                                     << " moved after root " << root.toStdString();
    }
}

} // namespace
} // namespace qv
