/*
 * Creates one action for each menu command and keeps the document items in step with the active
 * window. The application items call the handlers given at construction; the document items ask
 * current() for the values of the active window, both in refresh, which enables or disables them,
 * and again when triggered. Clipboard commands choose between the document and the focused text
 * field. A window behind a modal one yields empty values, which turns its document commands off.
 * refresh looks up actions by command, so they must all exist before it first runs.
 */
#include "App/Menus/MenuCommands.h"

#include "App/Menus/Mnemonics.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace qv {

namespace {

// Calling an empty std::function throws, so a handler that was not supplied makes the command do
// nothing.
void call(const std::function<void()>& action)
{
    if (action)
        action();
}

// The standard editing action of the focused text field (cut, copy, paste, selectAll).
void sendToFocusedField(const char* slot)
{
    // The slot is found by its name at run time, so a misspelt name would still compile. Without a
    // focused widget nothing happens.
    if (QWidget* focus = QApplication::focusWidget())
        QMetaObject::invokeMethod(focus, slot);
}

// A text field with the keyboard focus takes the clipboard items before the document of
// its window: the user edits its text, not the notes.
bool textFieldHasFocus()
{
    // The focus widget may be null; qobject_cast then gives null for each type and the answer is
    // false. A spin box is listed because it holds the focus itself on behalf of its inner editor.
    QWidget* focus = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(focus) != nullptr || qobject_cast<QTextEdit*>(focus) != nullptr
           || qobject_cast<QPlainTextEdit*>(focus) != nullptr
           || qobject_cast<QAbstractSpinBox*>(focus) != nullptr;
}

// Removes the selected text of the focused field, as Delete does in the field itself.
void deleteInFocusedField()
{
    // textCursor() returns a copy, but removing the selection through that copy still edits the
    // document.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        line->del();
    else if (auto* text = qobject_cast<QTextEdit*>(focus))
        text->textCursor().removeSelectedText();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        plain->textCursor().removeSelectedText();
}

// Whether `ancestor` is `window` or one of the windows it was opened from.
bool openedFrom(const QWidget* window, const QWidget* ancestor)
{
    // Climbs from a window to the window of its parent widget until there is no parent. For a
    // dialog D opened from a sheet S of an editor E the walk is D, S, E: openedFrom(D, E) is true
    // and openedFrom(E, D) is false.
    for (const QWidget* w = window; w != nullptr;
         w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr) {
        if (w == ancestor)
            return true;
    }
    return false;
}

// A window under an open modal window takes no commands, even when the window manager gave
// it the keyboard: the sheet in front of an editor is answered before the editor changes.
bool blockedByModal(const QWidget* window)
{
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        // A modal window blocks neither itself nor the windows opened from it, so a dialog started
        // from a sheet keeps its commands.
        if (!top->isVisible() || top->windowModality() == Qt::NonModal || openedFrom(window, top))
            continue;
        // An application-modal window blocks all the windows that passed the test above, whoever
        // its parent is.
        if (top->windowModality() == Qt::ApplicationModal)
            return true;
        // A window-modal one blocks only the windows it was opened from: a sheet on one editor
        // leaves a second, unrelated editor usable.
        if (top->parentWidget() != nullptr && openedFrom(top->parentWidget()->window(), window))
            return true;
    }
    return false;
}

} // namespace

// The registry is held by reference and must outlive this object. The three make steps come before
// the signals and the first refresh, because action() throws for a command that has no entry yet.
MenuCommands::MenuCommands(AppCommandHandlers handlers, FocusedValuesRegistry& registry,
                           ActiveWindow activeWindow, QObject* parent)
    : QObject(parent), handlers_(std::move(handlers)), registry_(registry),
      activeWindow_(std::move(activeWindow))
{
    makeApplicationActions();
    makeDocumentActions();
    makeEditActions();
    connect(&registry_, &FocusedValuesRegistry::changed, this, &MenuCommands::refresh);
    // focusChanged belongs to QApplication, so the cast skips the connection when the running
    // instance is of a plainer type.
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, &MenuCommands::refresh);
    refresh();
}

// Creates the action, owned by this object, and files it under its command. The key names a
// localized text, and an empty shortcut leaves the item without one. The action is returned so
// that the caller can add a menu role or further shortcuts.
QAction* MenuCommands::make(MenuCommand command, std::string_view key, const QKeySequence& shortcut,
                            std::function<void()> run)
{
    auto* action = new QAction(localized(key), this);
    action->setShortcut(shortcut);
    // The same action sits in the menus of several windows; this context lets its shortcut work
    // from whichever of them is active.
    action->setShortcutContext(Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    actions_[command] = action;
    return action;
}

void MenuCommands::makeApplicationActions()
{
    // Refers to the member, not to the constructor's parameter, so the lambdas below stay valid as
    // long as this object lives.
    const auto& h = handlers_;
    make(MenuCommand::about, "menu.about", {}, [&h] { call(h.showAbout); });
    // Menu roles count on macOS, where Qt moves such items to the application menu.
    make(MenuCommand::settings, "menu.settings", QKeySequence(QStringLiteral("Ctrl+,")), [&h] {
        call(h.showSettings);
    })->setMenuRole(QAction::PreferencesRole);
    make(MenuCommand::quit, "menu.quit", QKeySequence(QStringLiteral("Ctrl+Q")), [&h] {
        call(h.quit);
    })->setMenuRole(QAction::QuitRole);
    const std::pair<MenuCommand, AppTab> navigation[] = {
        {MenuCommand::navigateScales, AppTab::scales},
        {MenuCommand::navigateTuner, AppTab::tuner},
        {MenuCommand::navigateAmp, AppTab::amp},
        {MenuCommand::navigateTranscription, AppTab::transcription},
        {MenuCommand::navigateBacking, AppTab::backing}};
    const char* navigationKeys[] = {"menu.nav.scales", "menu.nav.tuner", "menu.nav.amp",
                                    "menu.nav.transcription", "menu.nav.backing"};
    // On AZERTY the digit row types & é " ' ( unshifted: under Ctrl those keys are taken too, so
    // that Ctrl and the key marked 1 to 5 switch tabs there as well, without Shift.
    const Qt::Key azertyDigits[] = {Qt::Key_Ampersand, Qt::Key_Eacute, Qt::Key_QuoteDbl, Qt::Key_Apostrophe,
                                    Qt::Key_ParenLeft};
    // The three arrays run in parallel, so a new tab needs an entry in each and a higher bound.
    // Index 0 gives the scales tab Ctrl+1 and Ctrl+&.
    for (int index = 0; index < 5; ++index) {
        const auto [command, tab] = navigation[index];
        // setShortcuts replaces the shortcut passed to make, which is why the digit sequence
        // appears again in its list.
        make(command, navigationKeys[index], QKeySequence(QStringLiteral("Ctrl+%1").arg(index + 1)),
             [&h, tab = tab] {
                 if (h.navigate)
                     h.navigate(tab);
             })
            ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+%1").arg(index + 1)),
                            QKeySequence(Qt::CTRL | azertyDigits[index])});
    }
    // Ctrl+@ is typed on every layout (Shift+2 on QWERTY, AltGr+à on AZERTY); the key
    // left of "1" gives ` only on QWERTY, where it stays as a second shortcut.
    // Held down, it toggles once.
    QAction* sidebar =
        make(MenuCommand::toggleSidebar, "menu.nav.sidebar.toggle", {}, [&h] { call(h.toggleSidebar); });
    sidebar->setShortcuts({QKeySequence(QStringLiteral("Ctrl+@")), QKeySequence(QStringLiteral("Ctrl+`"))});
    sidebar->setAutoRepeat(false);
    make(MenuCommand::pedalWindow, "pedalwindow.open", QKeySequence(QStringLiteral("Ctrl+Alt+P")),
         [&h] { call(h.openPedalWindow); });
    make(MenuCommand::pluginsWindow, "pluginswindow.open", QKeySequence(QStringLiteral("Ctrl+Alt+U")),
         [&h] { call(h.openPluginsWindow); });
    make(MenuCommand::help, "menu.help", QKeySequence(QStringLiteral("Ctrl+?")), [&h] { call(h.showHelp); });
    make(MenuCommand::quickHelp, "menu.help.quick", QKeySequence(QStringLiteral("Ctrl+Alt+/")),
         [&h] { call(h.toggleQuickHelp); });
    make(MenuCommand::shortcutsHelp, "menu.help.shortcuts", {}, [&h] { call(h.showShortcutsHelp); });
    make(MenuCommand::website, "menu.help.website", {}, [&h] { call(h.openWebsite); });
    make(MenuCommand::bugReport, "menu.help.bugreport", {}, [&h] { call(h.openBugReport); });
}

void MenuCommands::makeDocumentActions()
{
    // The values are read again when the command runs, because the active window may have changed
    // since the last refresh; this holds for the document and edit commands below too.
    make(MenuCommand::newDocument, "commands.new", QKeySequence::New, [this] {
        if (const auto value = current().newDocumentAction)
            call(value->perform);
    });
    make(MenuCommand::open, "commands.open", QKeySequence::Open, [this] {
        if (const auto value = current().scoreFileActions)
            call(value->open);
    });
    make(MenuCommand::importScore, "commands.import", QKeySequence(QStringLiteral("Ctrl+I")), [this] {
        if (const auto value = current().scoreFileActions)
            call(value->importScore);
    });
    make(MenuCommand::save, "commands.save", QKeySequence::Save, [this] {
        // Repeats the condition that enables the item, so a trigger that arrives with an outdated
        // state saves nothing.
        if (const auto value = current().scoreEditingActions; value && value->hasUnsavedChanges)
            call(value->save);
    });
    make(MenuCommand::exportScore, "commands.export", QKeySequence(QStringLiteral("Ctrl+E")), [this] {
        if (const auto value = current().scoreFileActions)
            call(value->exportScore);
    });
}

void MenuCommands::makeEditActions()
{
    make(MenuCommand::undo, "commands.undo", QKeySequence(QStringLiteral("Ctrl+Z")), [this] {
        if (const auto value = current().scoreEditingActions; value && value->canUndo)
            call(value->undo);
    });
    make(MenuCommand::redo, "commands.redo", QKeySequence(QStringLiteral("Ctrl+Shift+Z")), [this] {
        if (const auto value = current().scoreEditingActions; value && value->canRedo)
            call(value->redo);
    });
    // Builds the handler for Cut, Copy and Paste from a document action, the flag that allows it
    // and the slot of a text field. The document gets the command only if its flag is set and no
    // text field has the focus. With notes selected and the caret in a line edit, Copy therefore
    // takes the text of the line edit.
    const auto pasteboard = [this](auto member, auto flag, const char* slot) {
        return [this, member, flag, slot] {
            const auto value = current().scoreEditingActions;
            if (value && (*value).*flag && !textFieldHasFocus())
                call((*value).*member);
            else
                sendToFocusedField(slot);
        };
    };
    make(MenuCommand::cut, "commands.cut", QKeySequence::Cut,
         pasteboard(&ScoreEditingActions::cutSelection, &ScoreEditingActions::hasSelection, "cut"));
    make(MenuCommand::copy, "commands.copy", QKeySequence::Copy,
         pasteboard(&ScoreEditingActions::copySelection, &ScoreEditingActions::hasSelection, "copy"));
    make(MenuCommand::paste, "commands.paste", QKeySequence::Paste,
         pasteboard(&ScoreEditingActions::paste, &ScoreEditingActions::canPaste, "paste"));
    // Asks for a text field first, as the document's selection must survive while the user edits
    // text. It has no shortcut, so the Delete key is not claimed for the whole application.
    make(MenuCommand::deleteSelection, "commands.delete", {}, [this] {
        if (textFieldHasFocus())
            deleteInFocusedField();
        else if (const auto value = current().scoreEditingActions; value && value->hasSelection)
            call(value->deleteSelection);
    });
    // Needs no flag from the document: published editing actions and no focused text field are
    // enough.
    make(MenuCommand::selectAll, "commands.selectAll", QKeySequence::SelectAll, [this] {
        if (const auto value = current().scoreEditingActions; value && !textFieldHasFocus())
            call(value->selectAll);
        else
            sendToFocusedField("selectAll");
    });
    // One handler serves both directions, with the step -1 for left and +1 for right. call() takes
    // no argument, so the function is tested here before it is called.
    const auto nudge = [this](int step) {
        return [this, step] {
            if (const auto value = current().scoreEditingActions;
                value && value->hasSelection && value->nudge)
                value->nudge(step);
        };
    };
    make(MenuCommand::moveLeft, "commands.move.left", QKeySequence(QStringLiteral("Ctrl+Left")), nudge(-1));
    make(MenuCommand::moveRight, "commands.move.right", QKeySequence(QStringLiteral("Ctrl+Right")),
         nudge(+1));
}

// Gives empty values when there is no active window or a modal one blocks it, so callers need only
// check whether a value is present.
FocusedValues MenuCommands::current() const
{
    const QWidget* active = activeWindow_ ? activeWindow_() : nullptr;
    if (active == nullptr || blockedByModal(active->window()))
        return {};
    return registry_.valuesFor(active);
}

// Runs at construction, when the registry or the focus changes and when a menu is about to open.
// Cut, Copy, Paste and Select All are left out on purpose: they stay enabled since a text field
// may take them.
void MenuCommands::refresh()
{
    const FocusedValues values = current();
    const auto& editing = values.scoreEditingActions;
    const auto& files = values.scoreFileActions;
    action(MenuCommand::newDocument)->setEnabled(values.newDocumentAction.has_value());
    // The window may supply its own title for this item; the standard text returns once it stops
    // doing so.
    action(MenuCommand::newDocument)
        ->setText(values.newDocumentAction ? values.newDocumentAction->title : localized("commands.new"));
    // Two things are needed: the window publishes file actions, and this one among them is not
    // empty.
    action(MenuCommand::open)->setEnabled(files && files->open);
    action(MenuCommand::importScore)->setEnabled(files && files->importScore);
    action(MenuCommand::exportScore)->setEnabled(files && files->exportScore);
    action(MenuCommand::save)->setEnabled(editing && editing->hasUnsavedChanges);
    action(MenuCommand::undo)->setEnabled(editing && editing->canUndo);
    action(MenuCommand::redo)->setEnabled(editing && editing->canRedo);
    const bool selection = editing && editing->hasSelection;
    action(MenuCommand::deleteSelection)->setEnabled(selection);
    // Moving needs a selection and a window that can nudge; Delete needs the selection alone.
    const bool movable = selection && editing->nudge;
    action(MenuCommand::moveLeft)->setEnabled(movable);
    action(MenuCommand::moveRight)->setEnabled(movable);
    // A replaced title comes without its mnemonic.
    for (const QPointer<QMenu>& menu : menus_) {
        // A menu destroyed along with its window has left a null pointer here.
        if (menu)
            Mnemonics::assign(*menu);
    }
}

} // namespace qv
