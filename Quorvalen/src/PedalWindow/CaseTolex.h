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

// Content standing on the case: a holder that lays `content` out over a tolex drawn behind it.
// The tolex is the holder's background, not the content's parent: taking no input, it would
// keep every click from whatever lies inside it. [main thread]
QWidget* onCaseTolex(QWidget* content, QWidget* parent = nullptr);

} // namespace qv
