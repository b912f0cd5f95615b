#pragma once

#include <QWidget>

#include <optional>
#include <vector>

namespace qv {

class LayoutContainer;

// Shows the first of two arrangements of the same controls whose ideal width fits the width
// it is given, else the second. The first one's ideal width is its size hint unless given, and
// is the width it asks for whichever shows.
// [main thread]
class SoundWidthChoice : public QWidget {
    Q_OBJECT
public:
    SoundWidthChoice(QWidget* wide, QWidget* narrow, std::optional<int> wideIdealWidth = std::nullopt,
                     QWidget* parent = nullptr);
    bool showsWide() const { return showsWide_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose(int width);

    int wideIdealWidth() const;

    QWidget* wide_;
    QWidget* narrow_;
    std::optional<int> wideIdealWidth_;
    bool showsWide_ = true;
};

// A widget whose `cells` are laid out by `layout`, which it takes along with them.
QWidget* arrangedCells(LayoutContainer* layout, const std::vector<QWidget*>& cells);

} // namespace qv
