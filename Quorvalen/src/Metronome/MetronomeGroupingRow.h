#pragma once

#include "QuorvalenModels/Notation/TimeSignature.h"

#include <QWidget>

#include <functional>

namespace qv {

class MetronomeMenuButton;

// The beat-grouping menu of the metre section, shown only for signatures that offer a
// choice (5 beats or more): its entries are the signature's grouping choices, the
// default first, labelled "2+2+3". Choosing the default grouping leaves the signature
// without an explicit one. [main thread]
class MetronomeGroupingRow : public QWidget {
    Q_OBJECT

public:
    using Write = std::function<void(const TimeSignature&)>;

    MetronomeGroupingRow(Write write, QWidget* parent = nullptr);

    void setSignature(const TimeSignature& signature);
    MetronomeMenuButton* menu() const { return menu_; }
    // The grouping the row shows: the signature's own, else its default.
    static std::vector<int> shownGrouping(const TimeSignature& signature);
    // The signature with grouping g, none when g is the default.
    static TimeSignature withGrouping(const TimeSignature& signature, const std::vector<int>& grouping);

private:
    Write write_;
    TimeSignature signature_;
    MetronomeMenuButton* menu_;
};

} // namespace qv
