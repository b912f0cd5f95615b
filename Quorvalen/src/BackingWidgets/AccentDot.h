#pragma once

#include <QWidget>

namespace qv {

// A 6 pt circle in the accent colour while lit, such as the mark of a song with unsaved
// changes; it keeps its place when dark. [main thread]
class AccentDot final : public QWidget {
    Q_OBJECT

public:
    explicit AccentDot(bool lit, QWidget* parent = nullptr);

    void setLit(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_;
};

} // namespace qv
