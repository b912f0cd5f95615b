/*
 * Opens plug-in editors in windows of their own and keeps each editor alive after its window
 * closes, so that it can be shown again without asking the provider. A request is marked as
 * pending, its answer is checked against that mark, and the editor then moves into the kept map
 * and into a window. Closing the window by hand gives the editor back to the map, whereas
 * closeWindow also deletes it. The maps hold guarded pointers, which turn null when Qt deletes a
 * widget.
 */
#include "Plugins/PluginWindowController.h"

#include "Shell/Localization/Localizer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// The editor's window: tells the controller when it closes and then lets go of the editor, so that
// the editor can be put into a later window.
class PluginEditorWindow : public QWidget {
public:
    PluginEditorWindow(QWidget& editor, std::function<void()> closed) : closed_(std::move(closed))
    {
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the editor to the layout makes it a child of this window, which would delete it
        // along with itself.
        layout->addWidget(&editor);
        editor_ = &editor;
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The editor has to leave before the base class handles the close, because the window
        // deletes itself on closing and would take its children with it.
        if (editor_) {
            editor_->hide();
            editor_->setParent(nullptr);
        }
        closed_();
        QWidget::closeEvent(event);
    }

private:
    QPointer<QWidget> editor_;
    std::function<void()> closed_;
};

} // namespace

// The snapshot hook may be empty; the other hooks are called without a check and must be set.
PluginWindowController::PluginWindowController(std::unique_ptr<PluginEditorProvider> provider, Hooks hooks,
                                               QObject* parent)
    : QObject(parent), provider_(std::move(provider)), hooks_(std::move(hooks))
{
}

PluginWindowController::~PluginWindowController()
{
    // Windows go first: deleting an open one also deletes the editor inside it, and the guarded
    // pointer in editors_ is then null, which makes the second delete harmless. Deleting a window
    // does not run its closeEvent override, so windows_ is not altered during the loop.
    for (auto& [id, window] : windows_)
        delete window.data();
    for (auto& [id, editor] : editors_)
        delete editor.data();
}

QPointer<PluginWindowController>& PluginWindowController::sharedSlot()
{
    static QPointer<PluginWindowController> controller;
    return controller;
}

PluginWindowController* PluginWindowController::shared()
{
    return sharedSlot().data();
}

void PluginWindowController::show(const QUuid& plugin)
{
    if (auto* open = window(plugin)) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    if (keepsEditor(plugin)) {
        openWindow(plugin);
        return;
    }
    if (pending_.count(plugin) > 0)
        return; // the answer to the running request opens the window
    // Marked before the request, so that a provider answering at once finds the mark in present.
    pending_.insert(plugin);
    QPointer<PluginWindowController> self(this);
    // If the controller is gone when the answer comes, the unique_ptr deletes the editor.
    provider_->requestEditor(plugin, [self, plugin](std::unique_ptr<QWidget> editor) {
        if (self)
            self->present(plugin, std::move(editor));
    });
}

// The first answer uses up the mark. If a plug-in is closed and shown again while its first
// request still runs, whichever answer comes first opens the window and the other is dropped.
void PluginWindowController::present(const QUuid& plugin, std::unique_ptr<QWidget> editor)
{
    // Closed or removed while the editor was being made: the answer is dropped.
    if (pending_.erase(plugin) == 0 || !hooks_.isLoaded(plugin))
        return;
    if (!editor) {
        hooks_.noEditor(hooks_.names(plugin).first);
        return;
    }
    // Editors of plug-ins that have left the chain are deleted here, before the new one is added.
    for (auto kept = editors_.begin(); kept != editors_.end();) {
        if (hooks_.isLoaded(kept->first)) {
            ++kept;
            continue;
        }
        delete kept->second.data();
        kept = editors_.erase(kept);
    }
    // From here on the map stands for ownership: the raw pointer must be deleted by this class or
    // by a parent window.
    editors_[plugin] = editor.release();
    openWindow(plugin);
}

// Needs a live editor in editors_ for this plug-in, as the pointer is used unchecked; show and
// present both see to that.
void PluginWindowController::openWindow(const QUuid& plugin)
{
    QWidget* editor = editors_[plugin];
    const QSize preferred = editor->sizeHint();
    auto* window = new PluginEditorWindow(*editor, [this, plugin] { windowClosed(plugin); });
    const auto [name, maker] = hooks_.names(plugin);
    window->setWindowTitle(
        localizedFormat("plugins.window.title", {name.toStdString(), maker.toStdString()}));
    window->setMinimumSize(400, 300);
    // The preferred size counts where it exceeds 600 × 400: a hint of 500 × 700 gives a window of
    // 600 × 700.
    window->resize(std::max(600, preferred.width()), std::max(400, preferred.height()));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    windows_[plugin] = window;
    // A kept editor was hidden explicitly when its last window closed, and showing the parent
    // alone would not bring it back.
    editor->show();
    window->show();
    window->raise();
    window->activateWindow();
    // Timed on the controller, not the window: closing the window early still leaves the kept
    // editor to be captured; removing the plug-in deletes the editor and so skips the capture.
    QPointer<QWidget> kept(editor);
    QTimer::singleShot(snapshotDelayMs, this, [this, kept, plugin] {
        if (kept && hooks_.snapshot)
            hooks_.snapshot(*kept, plugin);
    });
}

// Runs inside the window's closeEvent, while the window still exists, so it just forgets the entry
// and deletes nothing.
void PluginWindowController::windowClosed(const QUuid& plugin)
{
    windows_.erase(plugin);
}

void PluginWindowController::closeWindow(const QUuid& plugin)
{
    // Dropping the mark makes present ignore an answer that is still on its way.
    pending_.erase(plugin);
    // Closing comes before the deletion below: it detaches the editor and normally removes the
    // window's entry through windowClosed.
    if (auto* open = window(plugin))
        open->close();
    windows_.erase(plugin);
    if (const auto kept = editors_.find(plugin); kept != editors_.end()) {
        delete kept->second.data();
        editors_.erase(kept);
    }
}

QWidget* PluginWindowController::window(const QUuid& plugin) const
{
    const auto found = windows_.find(plugin);
    return found == windows_.end() ? nullptr : found->second.data();
}

// An entry whose editor was deleted elsewhere counts as not kept, so show asks the provider for a
// new one.
bool PluginWindowController::keepsEditor(const QUuid& plugin) const
{
    const auto found = editors_.find(plugin);
    return found != editors_.end() && found->second;
}

} // namespace qv
