#pragma once

#include <QAbstractButton>

#include <string_view>

namespace qv {

// A small labelled panel standing where a compact control of a part still to be
// built will sit (the floating metronome, the backing mini transport): a rounded
// surface with its title (a localisation key) in the caption style.
// [main thread]
class PlaceholderPanel : public QAbstractButton {
    Q_OBJECT

public:
    PlaceholderPanel(std::string_view titleKey, QSize size, QWidget* parent = nullptr);
    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize size_;
};

} // namespace qv
