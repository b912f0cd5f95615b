#pragma once

#include <QuorvalenBacking/Chart/ChartBar.h>

#include <QObject>

#include <vector>

namespace qv {

// The bars copied in any song editor window, for pasting in any other. [main thread]
class BarClipboard : public QObject {
    Q_OBJECT

public:
    using Bars = std::vector<std::vector<ChartChord>>;

    static BarClipboard& shared();

    const Bars& bars() const { return bars_; }
    void setBars(Bars bars);

signals:
    void changed();

private:
    Bars bars_;
};

} // namespace qv
