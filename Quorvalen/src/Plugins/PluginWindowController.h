#pragma once

#include "Plugins/PluginEditorProvider.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace qv {

class PedalboardEngine;

// One editor window per loaded plug-in. Showing a plug-in's editor raises its open window, reopens a
// kept editor in a new window, or asks the provider once; a request still running is not repeated,
// and an answer for a plug-in closed or removed meanwhile opens nothing. A plug-in without an editor
// is told to the user. Shortly after a window opens its editor is handed to the snapshot.
// [main thread]
class PluginWindowController : public QObject {
    Q_OBJECT

public:
    struct Hooks {
        // Whether the plug-in is still in the chain.
        std::function<bool(const QUuid&)> isLoaded;
        // The plug-in's name and maker, for the window title and the alert.
        std::function<std::pair<QString, QString>(const QUuid&)> names;
        // Tells the user that the named plug-in has no editor.
        std::function<void(const QString& name)> noEditor;
        // Takes the snapshot of an editor that has been open a moment.
        std::function<void(QWidget& editor, const QUuid&)> snapshot;
    };

    static constexpr int snapshotDelayMs = 1200;

    PluginWindowController(std::unique_ptr<PluginEditorProvider> provider, Hooks hooks,
                           QObject* parent = nullptr);
    ~PluginWindowController() override;

    // The application's controller over the application's engine; null until made and once the
    // engine, which owns it, is gone.
    static PluginWindowController* shared();
    static void makeShared(PedalboardEngine& engine);

    void show(const QUuid& plugin);
    // Closes the window if open and forgets the kept editor and any request running.
    void closeWindow(const QUuid& plugin);

    QWidget* window(const QUuid& plugin) const;
    bool isPending(const QUuid& plugin) const { return pending_.count(plugin) > 0; }
    bool keepsEditor(const QUuid& plugin) const;

private:
    static QPointer<PluginWindowController>& sharedSlot();
    void present(const QUuid& plugin, std::unique_ptr<QWidget> editor);
    void openWindow(const QUuid& plugin);
    void windowClosed(const QUuid& plugin);

    std::unique_ptr<PluginEditorProvider> provider_;
    Hooks hooks_;
    std::map<QUuid, QPointer<QWidget>> windows_;
    std::map<QUuid, QPointer<QWidget>> editors_;
    std::set<QUuid> pending_;
};

} // namespace qv
