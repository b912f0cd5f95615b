#pragma once

#include <QProxyStyle>

class QAction;

namespace qv {

// Ends each preset entry of the preset menu with its marks, after the name: the checkmark of
// the current preset, then the lock of a factory preset. Qt's menus keep one icon place at the
// leading edge, too small for both, so the entries carry no icon and the style paints them.
// An entry's checked state stays on its action for accessibility; only its indicator is left out.
//
// [main thread]
class PresetMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    static void setMarks(QAction& entry, bool isCurrent, bool isFactory);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

} // namespace qv
