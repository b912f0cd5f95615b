#pragma once

#include "ScorePanels/NotationPaletteKeys.h"

#include <QWidget>

#include <functional>
#include <vector>

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace qv {

class DefaultsStore;
class MarkKey;

// The keys that set the navigation marks of a range of measures, in four collapsible
// rubrics (repeats, endings, jumps, rehearsal) and a clear key. It is built from the
// marks and hands a whole new set of marks to `apply`, at most once per press and only
// when they changed; the host builds it again with the new marks. [main thread]
class NotationPalette : public QWidget {
    Q_OBJECT

public:
    NotationPalette(ScoreMarks marks, MeasureRange measures, std::function<void(const ScoreMarks&)> apply,
                    DefaultsStore& defaults, QWidget* parent = nullptr);

    // The keys by their accessibility text, in the order shown.
    std::vector<QAbstractButton*> keys() const;
    QAbstractButton* key(const QString& name) const;
    QAbstractButton* clearKey() const { return clear_; }
    QAbstractButton* rubricHeader(NotationPaletteKeys::Rubric rubric) const;

private:
    void addRubric(NotationPaletteKeys::Rubric rubric, const std::function<void(QVBoxLayout&)>& content);
    // Keys stand in rows 8 points apart, or in grids of two 97-point columns 8 points apart.
    static QHBoxLayout* keyRow(QVBoxLayout& content);
    static QGridLayout* keyGrid(QVBoxLayout& content);
    MarkKey* addKey(MarkKey* key, bool selected, const QString& name, const QString& place,
                    std::optional<ScoreMarks> result);
    void press(const std::optional<ScoreMarks>& result);

    NotationPaletteKeys keys_;
    MeasureRange measures_;
    std::function<void(const ScoreMarks&)> apply_;
    DefaultsStore& defaults_;
    QVBoxLayout* column_ = nullptr;
    QAbstractButton* clear_ = nullptr;
    std::vector<std::pair<NotationPaletteKeys::Rubric, QAbstractButton*>> headers_;
};

} // namespace qv
