#pragma once

#include <QAbstractButton>

#include <functional>
#include <set>
#include <string>

namespace qv {

class PedalAddList;

// The dashed tile at the end of the board: a click opens the list of the pedals not yet on the
// board beside it; picking one closes the list, then reports the pedal. Never lower than 120.
// [main thread]
class PedalAddTile : public QAbstractButton {
    Q_OBJECT

public:
    PedalAddTile(double height, std::set<std::string> onBoard, std::function<void(const QString&)> onAdd,
                 QWidget* parent = nullptr);

    ~PedalAddTile() override;

    static constexpr double tileWidth = 104;

    void setBoard(double height, std::set<std::string> onBoard);

    // The open list, or null.
    PedalAddList* openList() const { return list_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void open();

    double height_;
    std::set<std::string> onBoard_;
    std::function<void(const QString&)> onAdd_;
    PedalAddList* list_ = nullptr;
};

} // namespace qv
