#pragma once

#include "ScoreEditor/ScoreDropdown.h"

#include <QFrame>

class QScrollArea;

namespace qv {

// The scrolling list a dropdown opens: one row per option, the chosen one marked; arrow
// keys move a highlight, a typed letter moves it to the next option starting with it,
// Return or Space picks it, Escape closes without a pick.
// [main thread]
class ScoreDropdownList : public QFrame {
    Q_OBJECT

public:
    ScoreDropdownList(const std::vector<ScoreDropdown::Option>& options, std::optional<std::size_t> chosen,
                      double width, std::function<void(std::size_t)> pick, QWidget* parent = nullptr);

    std::optional<std::size_t> highlighted() const { return highlighted_; }
    // The row's rectangle inside the list's content.
    QRect rowRect(std::size_t index) const;
    QWidget* content() const { return content_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveHighlight(int step);
    // Moves the highlight to the next option whose label starts with the text; false when none does.
    bool highlightStartingWith(const QString& text);

    std::optional<std::size_t> highlighted_;
    QWidget* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    std::size_t count_;
    QStringList labels_;
    std::function<void(std::size_t)> pick_;
};

} // namespace qv
