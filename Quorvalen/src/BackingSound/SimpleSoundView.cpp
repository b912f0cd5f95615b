/*
 * Builds the simple view from the list that groupTiles gives for the session, one panel per entry.
 * Each panel shows the state its tile held at that moment, and its switch writes back through
 * switchSimpleGroup to SoundEdits. The callbacks keep a reference to the session, which must
 * outlive the view. In a window two arrangements are made, each with a full set of tiles.
 */
#include "BackingSound/SimpleSoundView.h"

#include "Backing/BackingSession.h"
#include "BackingSound/GroupTiles.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundKnob.h"
#include "BackingSound/SoundLayouts.h"
#include "BackingSound/SoundPanelContext.h"
#include "BackingSound/SoundPanelParts.h"
#include "BackingWidgets/BalancedRows.h"
#include "BackingWidgets/FitColumns.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandGlyphs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

namespace {

using Group = BackingRenderer::Group;

// Percussion, strings and brass have an on/off choice in the sound itself. The other groups are
// switched by muting, hence the inverted flag: on = true becomes muted = false.
void switchSimpleGroup(BackingSession& session, Group group, bool on)
{
    switch (group) {
    case Group::percussion:
        SoundEdits::setPercussionOn(session, on);
        break;
    case Group::strings:
        SoundEdits::setStringsOn(session, on);
        break;
    case Group::brass:
        SoundEdits::setBrassOn(session, on);
        break;
    default:
        SoundEdits::setGroupMuted(session, group, !on);
        break;
    }
}

QWidget* simpleGroupTile(BackingSession& session, const GroupTile& tile)
{
    const QString name = localized(tile.nameKey);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* circle = new BrandIconCircle(tile.icon, 30, tile.on);
    circle->setToolTip(name);
    row->addWidget(circle);
    // Only the group is copied into the callback, because the tile belongs to the caller's loop
    // and is gone when the switch is used.
    row->addWidget(SoundPanelParts::powerToggle(
        name, tile.on, tile.bySection, false,
        [&session, group = tile.group](bool on) { switchSimpleGroup(session, group, on); }));
    if (tile.customised)
        row->addWidget(SoundPanelParts::accentDot(localized("backing.sound.tuned")));
    column->addLayout(row);
    SoundKnob* knob = SoundPanelParts::groupSoundKnob(session, tile.group, name);
    // An unlit group keeps a usable knob, only dimmed. An unavailable one has its whole panel
    // disabled further down, switch and knob included.
    if (!tile.on)
        SoundPanelParts::setPresence(*knob, 0.35, true);
    column->addWidget(knob, 0, Qt::AlignHCenter);

    // The tile fills its column; its content stays in the middle.
    QWidget* panel = SoundPanelParts::widePanel(content, 12, Qt::AlignHCenter);
    panel->setAccessibleName(name);
    markAsGroup(*panel);
    SoundPanelParts::reportHover(*panel, QStringLiteral("guide.backing.sound.simple"));
    if (!tile.available)
        SoundPanelParts::setPresence(*panel, 0.4, false);
    return panel;
}

std::vector<QWidget*> simpleTiles(BackingSession& session)
{
    std::vector<QWidget*> tiles;
    for (const GroupTile& tile : groupTiles(session))
        tiles.push_back(simpleGroupTile(session, tile));
    return tiles;
}

} // namespace

QWidget* buildSimpleSoundView(SoundPanelContext& context)
{
    QWidget* columns = arrangedCells(new FitColumns(12), simpleTiles(context.session));
    if (context.presentation != SoundPanelPresentation::window)
        return columns;
    // The tiles are made a second time because those in `columns` already have a parent and cannot
    // stand in both arrangements.
    return new SoundWidthChoice(columns,
                                arrangedCells(new BalancedRows(120, 12, 12), simpleTiles(context.session)));
}

} // namespace qv
