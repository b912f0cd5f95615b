#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AnimatedValue.h"

#include <QAbstractButton>
#include <QWidget>

#include <string>

namespace qv {

class DefaultsStore;
class PaletteRubricBody;

// The title row of a palette rubric: a chevron turning down as it opens, the title in the
// label style, and at the far end an accent dot while the rubric's content carries a value
// of its kind. Secondary text colour while open, tertiary while closed; 30 points high, the
// whole row takes the press. Spoken by its title, with "expanded" or "collapsed" as value.
// [main thread]
class PaletteRubricHeader : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit PaletteRubricHeader(const QString& title, QWidget* parent = nullptr);

    // `animated`: the chevron turns along the rubric's motion rather than at once.
    void setOpen(bool open, bool animated = false);
    bool isOpen() const { return open_; }
    // The chevron's turn in degrees: 0 closed, 90 open.
    double chevronTurn() const { return turn_.value(); }
    void setCarries(bool carries);
    bool carries() const { return carries_; }
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override;
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool open_ = false;
    bool carries_ = false;
    AnimatedValue turn_;
};

// A rubric of the editor's palettes (one of `PaletteRubrics::catalog`): the header, the
// content while open (a column 6 points apart, 10 points of room under it) and a hairline
// under all. Opening and closing take 0.15 s, easing in and out: the content unrolls from
// the top as the chevron turns. Its open and hidden flags are the stored ones of its id, so
// the palette menu opens, closes, shows and hides it from outside; hidden, it takes no room.
// [main thread]
class PaletteRubric : public QWidget {
    Q_OBJECT

public:
    // `defaults` none: the rubric starts as its id's default and is not remembered.
    PaletteRubric(const QString& title, std::string id, DefaultsStore* defaults, QWidget* parent = nullptr);
    ~PaletteRubric() override;

    PaletteRubricHeader* header() const { return header_; }
    // The content is owned by the rubric and shown while it is open.
    void setContent(QWidget* content);
    // What holds the content: as tall as the part of it shown.
    QWidget* body() const;
    bool isOpen() const { return header_->isOpen(); }
    void setOpen(bool open);
    void setCarries(bool carries) { header_->setCarries(carries); }

private:
    void showOpen(bool open, bool animated);

    std::string id_;
    DefaultsStore* defaults_;
    PaletteRubricHeader* header_;
    PaletteRubricBody* body_;
};

} // namespace qv
