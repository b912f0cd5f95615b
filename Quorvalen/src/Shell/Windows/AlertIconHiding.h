#pragma once

#include <QObject>

namespace qv {

// The picture of every alert shown from now on (its warning, question or information sign) is
// hidden from assistive technology: the alert's own words say what the sign shows, and a
// screen reader would meet it as a nameless image. [main thread]
class AlertIconHiding : public QObject {
    Q_OBJECT

public:
    explicit AlertIconHiding(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qv
