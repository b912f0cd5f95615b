#pragma once

#include <QAbstractButton>

#include <optional>

namespace qv {

// A chord-bar chip: the text (highlighted in the music colour for the bar line) over an
// optional small subtitle, on a faint rounded plate; the whole plate takes clicks; a
// chosen chip (a root) gets the accent frame. [main thread]
class SheetChip : public QAbstractButton {
    Q_OBJECT

public:
    SheetChip(QString text, bool highlighted, std::optional<QString> subtitle, QWidget* parent = nullptr);

    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool highlighted_;
    std::optional<QString> subtitle_;
    bool chosen_ = false;
};

} // namespace qv
