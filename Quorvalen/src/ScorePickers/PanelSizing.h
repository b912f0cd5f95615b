#pragma once

#include "Shell/Windows/PanelPlacement.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

class QWidget;

namespace qv {

// Keeps a floating tool panel to its sizing rule. A `content` panel takes the size its
// content asks for, follows it as the content grows and shrinks, and cannot be resized by
// hand; a `proportional` panel keeps the shape of its default size whichever edge the
// user drags; a `free` one stays no smaller than its minimum. A remembered frame is fitted
// to the rule when it comes back. [main thread]
class PanelSizing : public QObject {
    Q_OBJECT

public:
    struct Rule {
        PanelPlacement::Sizing sizing = PanelPlacement::Sizing::free;
        QSize defaultSize;
        QSize minimumSize;
    };

    // `contentSize` is asked for the size of a `content` panel; `content`, when given, is
    // watched for layout changes that change that size.
    PanelSizing(QWidget* panel, Rule rule, std::function<QSize()> contentSize = {},
                QWidget* content = nullptr);

    const Rule& rule() const { return rule_; }
    // Fits the panel's present size to the rule (after a frame was restored, or before it
    // shows).
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> panel_;
    QPointer<QWidget> content_;
    Rule rule_;
    std::function<QSize()> contentSize_;
    bool fitting_ = false;
    bool refitQueued_ = false;
};

} // namespace qv
