#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace qv {

// A row of a menu field's list: the title as music text (accent and semibold when
// selected) and a check mark on the selected row, on a faint accent background.
// [main thread]
class ChoiceListRow : public QAbstractButton {
    Q_OBJECT

public:
    ChoiceListRow(const QString& title, bool isSelected, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool isSelected_;
};

// The list a menu field opens: one row per title, `width` wide on the surface
// colour; a click runs `choose` with the row's index.
QWidget* makeChoiceList(const std::vector<QString>& titles, int selected, int width,
                        const std::function<void(int)>& choose);

} // namespace qv
