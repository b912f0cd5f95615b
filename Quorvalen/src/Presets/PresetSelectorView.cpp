/*
 * Shows the current preset on a button and builds the preset menu from the controller's state each
 * time it is opened. Menu entries call the controller; its signals for saving, managing and
 * renaming come back here and open the matching sheet, so a command reaches the same sheet whoever
 * asked for it. Changes in the preset manager only renew the button's face: a menu already open
 * keeps the entries it was built with. Sheets and the menu are held in QPointers, which turn null
 * when their object is destroyed, so the next request makes a new one.
 */
#include "Presets/PresetSelectorView.h"

#include "Presets/ManagePresetsSheet.h"
#include "Presets/PresetManager.h"
#include "Presets/PresetMenuButton.h"
#include "Presets/PresetMenuStyle.h"
#include "Presets/PresetSymbols.h"
#include "Presets/QtPresetDialogs.h"
#include "Presets/RenamePresetSheet.h"
#include "Presets/SavePresetSheet.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"

#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/MenuEntryMark.h"
#include "QuorvalenDesign/MenuEntryText.h"
#include "QuorvalenModels/Effects/FactoryPresets.h"

#include <QHBoxLayout>
#include <QMenu>

namespace qv {
namespace {

// The callback captures nothing of the view, so it does not depend on how long the view lives.
void reportHover(QWidget* widget, const char* topic)
{
    HoverReporter::attach(widget, QString::fromLatin1(topic), [](bool entered, const QString& shown) {
        QuickHelp::shared().hoverChanged(entered, shown);
    });
}

// The colour is resolved for the given widget now and drawn into the icon. As the menus are built
// anew for each opening, a changed colour appears the next time. The menu owns the returned
// action.
QAction* addCommand(QMenu& menu, const QString& text, const char* symbol, const QWidget* colours)
{
    return menu.addAction(presetSymbolIcon(symbol, BrandColor::text().color(colours)), menuEntryText(text));
}

// Qt's menus have no destructive look of their own: a deleting entry shows its symbol in the danger
// colour.
QAction* addDestructiveCommand(QMenu& menu, const QString& text, const char* symbol, const QWidget* colours)
{
    return menu.addAction(presetSymbolIcon(symbol, BrandColor::danger().color(colours)), menuEntryText(text));
}

} // namespace

// The dialogs are declared before the controller in the class, so they exist when the controller
// takes a reference to them and are destroyed after it.
PresetSelectorView::PresetSelectorView(PresetManager& presets, PresetEngine& engine, QWidget* parent)
    : QWidget(parent), ownDialogs_(std::make_unique<QtPresetDialogs>()),
      controller_(presets, engine, *ownDialogs_), menuButton_(new PresetMenuButton(this)),
      saveButton_(new BrandIconButton("plus", localized("a11y.preset.save.label"), this)),
      menuStyle_(new PresetMenuStyle)
{
    // QWidget::setStyle does not take ownership of a style, so the view becomes its parent and
    // deletes it.
    menuStyle_->setParent(this);
    registerPresetSymbols();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(menuButton_, 0, Qt::AlignVCenter);
    row->addWidget(saveButton_, 0, Qt::AlignVCenter);

    menuButton_->setAccessibleName(localized("a11y.preset.menu.label"));
    menuButton_->setAccessibleDescription(localized("a11y.preset.menu.hint"));
    reportHover(menuButton_, "guide.amp.presets.menu");
    saveButton_->setToolTip(localized("presets.tooltip.new"));
    saveButton_->setAccessibleDescription(localized("a11y.preset.save.hint"));
    reportHover(saveButton_, "guide.amp.presets.save");

    connect(menuButton_, &QAbstractButton::clicked, this, &PresetSelectorView::openMenu);
    connect(saveButton_, &QAbstractButton::clicked, this, &PresetSelectorView::showSaveSheet);
    connect(&controller_, &PresetSelectorController::saveSheetRequested, this,
            &PresetSelectorView::showSaveSheet);
    connect(&controller_, &PresetSelectorController::manageSheetRequested, this,
            &PresetSelectorView::showManageSheet);
    connect(&controller_, &PresetSelectorController::renameSheetRequested, this,
            &PresetSelectorView::showRenameSheet);
    connect(&presets, &PresetManager::userPresetsChanged, this, &PresetSelectorView::refresh);
    connect(&presets, &PresetManager::currentPresetChanged, this, &PresetSelectorView::refresh);
    connect(&presets, &PresetManager::hasUnsavedChangesChanged, this, &PresetSelectorView::refresh);
    // The signals tell only of later changes; this call gives the button its first face.
    refresh();
}

PresetSelectorView::~PresetSelectorView()
{
    // The sheets and menus refer to the controller, which goes before the widget's children.
    delete renameSheet_;
    // A sheet that is already gone has nulled its QPointer, and deleting null does nothing.
    delete manageSheet_;
    delete saveSheet_;
    delete menu_;
}

// Whether file commands exist is read while a menu is built, so a menu that is already open keeps
// its import and export entries as they were.
void PresetSelectorView::setFileCommands(AmpPresetTransfer& files, PresetDialogs& dialogs)
{
    controller_.setFileCommands(files, dialogs);
}

void PresetSelectorView::refresh()
{
    menuButton_->setFace(controller_.displayName(), controller_.presets().hasUnsavedChanges(),
                         controller_.spokenValue());
}

void PresetSelectorView::openMenu()
{
    // The last menu is kept after it closes, until this point. It goes through the event loop
    // because it may still be handling the event that led here.
    if (menu_)
        menu_->deleteLater();
    menu_ = makeMenu();
    // The position is relative to the button: one 28 high puts the menu 32 below its top edge, a
    // gap of 4. popup returns at once, so the menu has to outlive this function.
    menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height() + 4)));
}

// Adds the factory presets, the user presets, the commands on the current preset and the file
// commands, in that order. Groups without a subject are left out, while file commands that cannot
// run yet are shown disabled.
QMenu* PresetSelectorView::makeMenu()
{
    auto* menu = new QMenu(this);
    menu->setStyle(menuStyle_);
    // With this policy a context click emits customContextMenuRequested, which the next connection
    // turns into the menu of the entry under the pointer.
    menu->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(menu, &QMenu::customContextMenuRequested, this,
            [this, menu](const QPoint& position) { showContextMenu(*menu, position); });
    const std::vector<Preset>& userPresets = controller_.presets().userPresets();
    addPresetSection(*menu, localized("presets.section.factory"), factoryPresets());
    // An empty list would leave a section title with nothing below it.
    if (!userPresets.empty())
        addPresetSection(*menu, localized("presets.section.user"), userPresets);
    menu->addSeparator();
    connect(addCommand(*menu, localized("presets.menu.save"), "square.and.arrow.down", this),
            &QAction::triggered, &controller_, &PresetSelectorController::requestSave);
    // Empty when no preset is current or the current one is a factory preset; then the update,
    // rename, delete and export entries are all missing.
    const std::optional<Preset> current = controller_.currentUserPreset();
    if (current)
        addCurrentPresetCommands(*menu, *current);
    if (!userPresets.empty()) {
        menu->addSeparator();
        connect(addCommand(*menu, localized("presets.menu.manage"), "list.bullet", this), &QAction::triggered,
                &controller_, &PresetSelectorController::requestManage);
    }
    menu->addSeparator();
    if (current) {
        QAction* exporting = addCommand(*menu, localizedFormat("presets.menu.exportNamed", {current->name}),
                                        "square.and.arrow.up", this);
        exporting->setEnabled(controller_.hasFileCommands());
        // The lambda holds its own copy, because the local optional is gone by the time the entry
        // is chosen.
        connect(exporting, &QAction::triggered, this,
                [this, preset = *current] { controller_.exportPreset(preset); });
    }
    QAction* importing =
        addCommand(*menu, localized("presets.menu.import"), "square.and.arrow.down.on.square", this);
    importing->setEnabled(controller_.hasFileCommands());
    connect(importing, &QAction::triggered, &controller_, &PresetSelectorController::importPresets);
    return menu;
}

void PresetSelectorView::addPresetSection(QMenu& menu, const QString& title,
                                          const std::vector<Preset>& presets)
{
    menu.addSection(title);
    for (const Preset& preset : presets) {
        QAction* entry = menu.addAction(menuEntryText(QString::fromStdString(preset.name)));
        // Being checkable also marks the entry as a preset for showContextMenu. Choosing it
        // toggles the tick, but the next menu takes its ticks from the controller again.
        entry->setCheckable(true);
        entry->setChecked(controller_.isCurrent(preset));
        PresetMenuStyle::setMarks(*entry, entry->isChecked(), preset.isFactory);
        if (entry->isChecked())
            nameMenuEntryMark(*entry, localized("a11y.amp.preset.current"));
        // The id as text is the link back to the preset: showContextMenu compares it with the ids
        // in the manager's list.
        entry->setData(QString::fromStdString(preset.id.toString()));
        // The preset is captured by value, so the entry does not depend on the list it was built
        // from.
        connect(entry, &QAction::triggered, this, [this, preset] { controller_.choose(preset); });
    }
}

// Update takes no preset and works on whichever is current when it runs; rename and delete act on
// the copy taken when the menu was built, the one named in their text.
void PresetSelectorView::addCurrentPresetCommands(QMenu& menu, const Preset& current)
{
    connect(addCommand(menu, localizedFormat("presets.menu.update", {current.name}),
                       "arrow.triangle.2.circlepath", this),
            &QAction::triggered, &controller_, &PresetSelectorController::updateCurrentPreset);
    connect(addCommand(menu, localizedFormat("presets.menu.rename", {current.name}), "pencil", this),
            &QAction::triggered, this, [this, current] { controller_.requestRename(current); });
    connect(addDestructiveCommand(menu, localizedFormat("presets.menu.deleteNamed", {current.name}), "trash",
                                  this),
            &QAction::triggered, this, [this, current] { controller_.requestDelete(current); });
}

void PresetSelectorView::showContextMenu(QMenu& menu, const QPoint& position)
{
    const QAction* entry = menu.actionAt(position);
    // There is no action under an empty spot, and commands are not checkable; neither has a
    // context menu.
    if (!entry || !entry->isCheckable())
        return;
    const std::string id = entry->data().toString().toStdString();
    // The preset is looked up again by id, so one removed since the menu was built finds no match
    // and nothing opens.
    for (const Preset& preset : controller_.presets().allPresets())
        if (preset.id.toString() == id) {
            QMenu* context = makeContextMenu(preset);
            // A choice in the context menu closes the preset menu as well, whose entries may no
            // longer be true after a copy or a deletion.
            connect(context, &QMenu::triggered, &menu, &QMenu::close);
            context->popup(menu.mapToGlobal(position));
            return;
        }
}

QMenu* PresetSelectorView::makeContextMenu(const Preset& preset)
{
    auto* context = new QMenu(this);
    // No pointer to this menu is kept, so it deletes itself on closing; one that is never shown
    // stays with the view, its parent.
    context->setAttribute(Qt::WA_DeleteOnClose);
    connect(addCommand(*context, localized("presets.menu.duplicate"), "doc.on.doc", this),
            &QAction::triggered, this, [this, preset] { controller_.duplicate(preset); });
    // A factory preset can only be duplicated; export and delete are for user presets.
    if (preset.isFactory)
        return context;
    QAction* exporting = addCommand(*context, localized("presets.menu.export"), "square.and.arrow.up", this);
    exporting->setEnabled(controller_.hasFileCommands());
    connect(exporting, &QAction::triggered, this, [this, preset] { controller_.exportPreset(preset); });
    connect(addDestructiveCommand(*context, localized("presets.menu.delete"), "trash", this),
            &QAction::triggered, this, [this, preset] { controller_.requestDelete(preset); });
    return context;
}

SavePresetSheet* PresetSelectorView::saveSheet() const
{
    return saveSheet_;
}

RenamePresetSheet* PresetSelectorView::renameSheet() const
{
    return renameSheet_;
}

void PresetSelectorView::showSaveSheet()
{
    // The plus button and the menu command both lead here, so a sheet that is already open is
    // brought forward instead of opening a second one.
    if (saveSheet_)
        return saveSheet_->raise();
    saveSheet_ = new SavePresetSheet(controller_.presets(), controller_.engine(), controller_.dialogs(),
                                     controller_.newPresetName, this);
    saveSheet_->open();
}

void PresetSelectorView::showManageSheet()
{
    if (manageSheet_)
        return manageSheet_->raise();
    manageSheet_ = new ManagePresetsSheet(controller_, this);
    manageSheet_->open();
}

void PresetSelectorView::showRenameSheet(const Preset& preset)
{
    // While a rename sheet is open, a further request only raises it, and the preset passed with
    // that request is not used.
    if (renameSheet_)
        return renameSheet_->raise();
    renameSheet_ = new RenamePresetSheet(controller_.presets(), preset, nullptr, this);
    renameSheet_->open();
}

} // namespace qv
