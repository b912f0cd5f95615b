#pragma once

#include <QWidget>

namespace qv {

// The covering of the pedal case behind the pedal window and the Amp page's pedal dock: a dark
// tolex (the page colour in the light appearance) with a dashed stitching 9 points inside the
// edges. Takes no input. [main thread]
class CaseTolex : public QWidget {
    Q_OBJECT

public:
    explicit CaseTolex(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
