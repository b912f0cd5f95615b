/*
 * Builds the room menu, the amount knob and the four send knobs from the session's sound at the
 * moment of the call. The menu and the drums knob write their changes through SoundEdits, and
 * nothing here listens to the session. BackingSoundPanel builds the tab anew after the session's
 * signals, which is how a changed room or style reaches these widgets. Knobs work in positions
 * from 0 to 1, and the text functions turn these into the percentages shown.
 */
#include "BackingSound/AmbienceTab.h"

#include "Backing/BackingSession.h"
#include "BackingSound/KnobFormats.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundPanelContext.h"
#include "BackingSound/SoundPanelParts.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BackingIconKnob.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

namespace {

using namespace SoundPanelParts;

// The order here is the order of the menu's options.
constexpr std::array<RoomKind, 6> ambienceRooms{RoomKind::dry,        RoomKind::smallRoom,
                                                RoomKind::mediumRoom, RoomKind::largeHall,
                                                RoomKind::plate,      RoomKind::cathedral};

std::string ambienceRoomIcon(RoomKind kind)
{
    switch (kind) {
    case RoomKind::dry:
        return "icone-salle-seche";
    case RoomKind::smallRoom:
        return "icone-salle-petite";
    case RoomKind::mediumRoom:
        return "icone-salle-piece";
    case RoomKind::largeHall:
        return "icone-salle-grande";
    case RoomKind::plate:
        return "icone-salle-plaque";
    case RoomKind::cathedral:
        return "icone-salle-cathedrale";
    }
    // Reached only by a value outside the enumerators, which a cast from int can produce; it gets
    // the medium room's icon.
    return "icone-salle-piece";
}

QString ambienceSendText(float position)
{
    // The full turn of a send reads as half: position 0.44 is shown as 0.22, in step with the 0 to
    // 50 given to the send knobs.
    return KnobFormats::percentText(position / 2);
}

QString ambienceAmountText(float position)
{
    // Here the full turn reads as double: position 0.5 is shown as 1, in step with the 0 to 2
    // given to the amount knob.
    return KnobFormats::percentText(position * 2);
}

QWidget* ambienceRoomMenu(BackingSession& session)
{
    std::vector<QVariant> options;
    // The kinds travel through QVariant as ints, and every callback below casts them back.
    for (RoomKind kind : ambienceRooms)
        options.emplace_back(static_cast<int>(kind));
    auto* menu = new BackingIconMenu(
        localized("backing.sound.room"), options, static_cast<int>(session.sound().room),
        [](const QVariant& option) { return ambienceRoomIcon(static_cast<RoomKind>(option.toInt())); },
        [](const QVariant& option) {
            // The text's key ends in the kind's raw value, so a new kind needs a localized text
            // under that key as well as an icon.
            return localized(std::string("backing.sound.room.")
                             + std::string(rawValue(static_cast<RoomKind>(option.toInt()))));
        });
    // The menu is the connection's context, so the connection ends with it. The session is
    // captured by reference and must outlive the menu.
    QObject::connect(menu, &BackingIconMenu::selected, menu, [&session](const QVariant& option) {
        SoundEdits::editSound(session,
                              [&](BackingSound& s) { s.room = static_cast<RoomKind>(option.toInt()); });
    });
    reportHover(*menu, QStringLiteral("guide.backing.sound.room.room"));
    return menu;
}

QWidget* drumsSendKnob(BackingSession& session)
{
    BackingIconKnob::Setup setup;
    setup.icon = "icone-backtrack";
    setup.name = localized("backing.mixer.drums");
    // The style's own drum room on the 0 to 50 scale, as a position: 11 would give 0.22. It is
    // worked out once, for the style in use at the time of building.
    setup.reset = static_cast<float>(DrumTone::forStyle(session.style()).room / 50);
    setup.text = ambienceSendText;
    setup.commitsOnRelease = true;
    // A reset clears the drums' send instead of storing the reset position, so the sound no longer
    // carries a value of its own for it.
    setup.onReset = [&session] {
        SoundEdits::editSound(session, [](BackingSound& s) { s.drumsRoom.reset(); });
    };
    setup.size = 32;
    setup.onChange = [&session](float position) { SoundEdits::setDrumsSend(session, position); };
    auto* knob = new BackingIconKnob(std::move(setup), SoundEdits::drumsSendPosition(session));
    return knob;
}

QWidget* ambienceSends(BackingSession& session)
{
    auto* group = new QWidget;
    // The name and the group role let a screen reader present the four knobs as one set.
    group->setAccessibleName(localized("backing.sound.sends"));
    markAsGroup(*group);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(drumsSendKnob(session), 0, Qt::AlignTop);
    layout->addWidget(fieldKnob(session, {"icone-clavier", localized("backing.mixer.keys"),
                                          &BackingSound::keysRoom, 0, 50, 0.44F, ambienceSendText}),
                      0, Qt::AlignTop);
    layout->addWidget(fieldKnob(session, {"icone-guitare", localized("backing.mixer.guitar"),
                                          &BackingSound::guitarRoom, 0, 50, 0.24F, ambienceSendText}),
                      0, Qt::AlignTop);
    layout->addWidget(fieldKnob(session, {"icone-basse-electrique", localized("backing.mixer.bass"),
                                          &BackingSound::bassRoom, 0, 50, 0, ambienceSendText}),
                      0, Qt::AlignTop);
    reportHover(*group, QStringLiteral("guide.backing.sound.room.sends"));
    return group;
}

} // namespace

// The widget comes back without a parent; the caller takes it over by placing it in a layout.
QWidget* buildAmbienceTab(SoundPanelContext& context)
{
    BackingSession& session = context.session;
    // Read once: choosing another room changes the look of the group below only when the tab is
    // built again.
    const bool dry = session.sound().room == RoomKind::dry;
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    row->addWidget(ambienceRoomMenu(session), 0, Qt::AlignTop);
    // The amount and the sends share a holder of their own so that a dry room can dim them
    // together, while the room menu outside it stays available for choosing another room.
    auto* roomGroup = new QWidget;
    auto* groupRow = new QHBoxLayout(roomGroup);
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->setSpacing(18);
    QWidget* amount = fieldKnob(session, {"icone-reverb", localized("backing.sound.amount"),
                                          &BackingSound::roomAmount, 0, 2, 0.5F, ambienceAmountText});
    // The amount shares its help topic with the room menu; the sends have their own.
    reportHover(*amount, QStringLiteral("guide.backing.sound.room.room"));
    groupRow->addWidget(amount, 0, Qt::AlignTop);
    groupRow->addWidget(divider(Qt::Vertical, 64), 0, Qt::AlignTop);
    groupRow->addWidget(ambienceSends(session), 0, Qt::AlignTop);
    if (dry)
        setPresence(*roomGroup, 0.4, false);
    row->addWidget(roomGroup, 0, Qt::AlignTop);
    // The stretch takes the spare width, so the controls stay together at the left.
    row->addStretch();

    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(new BrandPanel(content));
    // The note about the bass stands below the panel, outside the group, so a dry room does not
    // dim it.
    layout->addWidget(
        styledLabel(localized("backing.sound.bassNote"), BrandType::caption(), BrandColor::textTertiary()));
    return tab;
}

} // namespace qv
