#pragma once

#include "About/AboutContent.h"

#include <QAbstractButton>

#include <string>

namespace qv {

// A link of the About window: its symbol and label in the accent colour, a pointing hand
// over it, and a press that opens the address in the desktop's browser. Only the addresses
// the About window opens (AboutContent::isOpenableLink) are opened; any other does
// nothing.
// [main thread]
class LinkButton : public QAbstractButton {
    Q_OBJECT

public:
    LinkButton(const AboutLink& link, QWidget* parent = nullptr);

    const std::string& url() const { return url_; }
    const std::string& icon() const { return icon_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string url_;
    std::string icon_;
};

} // namespace qv
