#pragma once

#include <QString>

namespace qv {

// The quick-help topic of the part of a painted widget under the pointer. As the pointer
// moves from part to part, the quick help hears it leave the last part's topic and enter the
// new one; an empty topic stands for a part without one. [main thread]
class QuickHelpRegions {
public:
    void pointAt(const QString& topic);
    // The pointer left the widget.
    void leave() { pointAt({}); }
    const QString& topic() const { return topic_; }

private:
    QString topic_;
};

} // namespace qv
