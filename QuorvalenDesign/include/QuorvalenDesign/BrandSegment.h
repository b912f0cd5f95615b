#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QVariant>

#include <functional>
#include <vector>

namespace qv {

class BrandSegment;

// One option cell of a segmented choice. [main thread]
class BrandSegmentCell : public QAbstractButton, public AccessibleControl {
    Q_OBJECT
public:
    BrandSegmentCell(BrandSegment& segment, QVariant option, const QString& title);
    const QVariant& option() const { return option_; }
    bool isChosen() const;
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return isChosen(); }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BrandSegment& segment_;
    QVariant option_;
};

// The segmented control: a row of mutually exclusive options in a recessed well,
// the chosen one lit with a faint accent. The owner keeps the selection; a click
// on an option reports it through `selected` (also when it is already chosen).
// Options can be greyed out and given a tooltip that is also their spoken name. Spoken as a
// group named by its label, with the chosen option's title as its value.
//
// [main thread]
class BrandSegment : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    struct Option {
        QVariant value;
        QString title;
    };

    // `label` names the group for assistive technology; empty: no name.
    BrandSegment(const QString& label, const std::vector<Option>& options, QVariant selection,
                 QWidget* parent = nullptr);

    const QVariant& selection() const { return selection_; }
    void setSelection(const QVariant& selection);
    // Spreads the cells evenly over all the width the segment is offered, instead
    // of keeping each at its own width.
    void fillWidth();
    void setOptionsEnabled(const std::function<bool(const QVariant&)>& isEnabled);
    void setOptionsHelp(const std::function<QString(const QVariant&)>& help);
    // The group's spoken value for the chosen option, in place of that option's title (a
    // title such as "1/8T" that reads badly aloud).
    void setSpokenValues(std::function<QString(const QVariant&)> spoken);
    const std::vector<BrandSegmentCell*>& cells() const { return cells_; }
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
    QString accessibleValue() const override;

signals:
    void selected(const QVariant& option);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariant selection_;
    std::vector<BrandSegmentCell*> cells_;
    std::function<QString(const QVariant&)> spokenValues_;
};

} // namespace qv
