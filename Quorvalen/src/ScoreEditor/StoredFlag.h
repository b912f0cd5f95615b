#pragma once

#include <QObject>

#include <string>
#include <string_view>

namespace qv {

class DefaultsStore;

// A yes/no setting of the editors kept in the defaults store, so that every editor window
// shows the same value and follows a change made in another; without a store (an editor
// made for a test or embedded elsewhere) the flag is this object's own. [main thread]
class StoredFlag : public QObject {
    Q_OBJECT

public:
    StoredFlag(DefaultsStore* store, std::string_view key, bool fallback, QObject* parent = nullptr);

    bool value() const;
    void setValue(bool value);
    void flip() { setValue(!value()); }

signals:
    // The value changed, here or in another window.
    void changed(bool value);

private:
    DefaultsStore* store_;
    std::string key_;
    bool fallback_;
    bool own_;
};

} // namespace qv
