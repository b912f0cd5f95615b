#pragma once

#include <QWidget>

namespace qv {

// A rule one point high across the width it is offered, in the line token
// (the text colour at low opacity), so that it follows the appearance.
// [main thread]
class BrandLineRule : public QWidget {
    Q_OBJECT

public:
    explicit BrandLineRule(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
