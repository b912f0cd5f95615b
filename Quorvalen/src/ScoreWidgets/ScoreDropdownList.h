#pragma once

#include "ScoreWidgets/ScoreDropdown.h"

#include <QFrame>

class QScrollArea;

namespace qv {

struct BrandColor;

// The scrolling list a dropdown opens: one row per option, the chosen one marked; arrow
// keys move a highlight, a typed letter moves it to the next option starting with it,
// Return or Space picks it, Escape closes without a pick. A screen reader finds every row,
// the highlighted one focused while the list has the keyboard. [main thread]
class ScoreDropdownList : public QFrame {
    Q_OBJECT

public:
    ScoreDropdownList(const std::vector<ScoreDropdown::Option>& options, std::optional<std::size_t> chosen,
                      double width, std::function<void(std::size_t)> pick, QWidget* parent = nullptr);

    std::optional<std::size_t> highlighted() const { return highlighted_; }
    std::optional<std::size_t> chosen() const { return chosen_; }
    std::size_t count() const { return count_; }
    // What a screen reader says of a row: its label, and its note after a comma.
    QString spokenLabel(std::size_t index) const { return spoken_.value(static_cast<qsizetype>(index)); }
    void pick(std::size_t index) { pick_(index); }
    // The row's rectangle inside the list's content.
    QRect rowRect(std::size_t index) const;
    QWidget* content() const { return content_; }
    // The colour behind the rows: the editor colour unless set otherwise.
    void setBackground(const BrandColor& colour);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveHighlight(int step);
    void highlight(std::size_t index);
    // Moves the highlight to the next option whose label starts with the text; false when none does.
    bool highlightStartingWith(const QString& text);

    std::optional<std::size_t> chosen_;
    std::optional<std::size_t> highlighted_;
    QWidget* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::size_t count_;
    QStringList labels_;
    QStringList spoken_;
    std::function<void(std::size_t)> pick_;
};

} // namespace qv
