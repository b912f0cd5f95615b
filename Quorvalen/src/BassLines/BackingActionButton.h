#pragma once

#include <QAbstractButton>

#include <string>

namespace qv {

// The small labelled button of the backing screens: a symbol and a title in the caption
// style on a faint rounded plate, 22 points high; its help is the tooltip. [main thread]
class BackingActionButton : public QAbstractButton {
    Q_OBJECT

public:
    BackingActionButton(const QString& title, std::string symbol, const QString& help,
                        QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
};

} // namespace qv
