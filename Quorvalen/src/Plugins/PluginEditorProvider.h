#pragma once

#include <QUuid>

#include <functional>
#include <memory>

class QWidget;

namespace qv {

// Makes the editor of a loaded plug-in. The answer may come later, always on the main thread: the
// editor, or null when the plug-in has none.
class PluginEditorProvider {
public:
    using Answer = std::function<void(std::unique_ptr<QWidget> editor)>;
    virtual ~PluginEditorProvider() = default;
    // [main thread]
    virtual void requestEditor(const QUuid& plugin, Answer answer) = 0;
};

} // namespace qv
