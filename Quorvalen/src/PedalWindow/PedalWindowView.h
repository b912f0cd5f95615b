#pragma once

#include "PedalWindow/PedalWindowServices.h"

#include <QScrollArea>

namespace qv {

class PedalWindowContent;

// The pedal window: the content in a vertical scroll area on the tolex case, at least 900 x 640.
// While it is on screen the Amp page knows the window is open. [main thread]
class PedalWindowView : public QScrollArea {
    Q_OBJECT

public:
    explicit PedalWindowView(const PedalWindowServices& services, QWidget* parent = nullptr);
    ~PedalWindowView() override;

    PedalWindowContent* content() const { return content_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PedalWindowContent* content_;
    QWidget* tolex_;
};

} // namespace qv
