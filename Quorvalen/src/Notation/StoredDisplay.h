#pragma once

#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

#include <QObject>

#include <string_view>

namespace qv {

class DefaultsStore;

// The notation every score view shows: tablature, staff or both.
inline constexpr std::string_view transcriptionDisplayKey = "transcriptionDisplay";

// The notation choice kept in the defaults store, one for the library, the readers, the
// editors and the export sheet: each holds one of these and follows a change made in any
// of them. Without a store (a view made for a test or embedded elsewhere) the choice is
// this object's own. [main thread]
class StoredDisplay : public QObject {
    Q_OBJECT

public:
    // `fallback`: the choice shown while none is stored.
    StoredDisplay(DefaultsStore* store, TranscriptionDisplay fallback, QObject* parent = nullptr);

    // The stored choice, else `fallback`; `fallback` without a store.
    static TranscriptionDisplay read(const DefaultsStore* store, TranscriptionDisplay fallback);

    TranscriptionDisplay value() const;
    void setValue(TranscriptionDisplay display);

signals:
    // The choice changed, here or in another window.
    void changed(TranscriptionDisplay display);

private:
    DefaultsStore* store_;
    TranscriptionDisplay fallback_;
    TranscriptionDisplay own_;
};

} // namespace qv
