#pragma once

#include "Scores/ScoreItem.h"

namespace qv {

// A score of the library list: selection mark, title, metre, tempo, key, length,
// chord count and modification date on one line.
// [main thread]
class ScoreRow : public ScoreItem {
    Q_OBJECT

public:
    ScoreRow(const Score& score, bool selected, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
