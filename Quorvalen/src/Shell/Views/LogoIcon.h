#pragma once

#include "QuorvalenDesign/BrandGlyphs.h"

#include <QPointer>

namespace qv {

// The program's logo mark at the given size (points): the application's icon as
// it is at each paint. Hidden from accessibility.
// [main thread]
class LogoIcon : public BrandGlyph {
    Q_OBJECT

public:
    explicit LogoIcon(double size, QWidget* parent = nullptr);

protected:
    void paintGlyph(QPainter& painter, const QRectF& box) override;
};

// Repaints `mark` whenever the application's icon changes. Qt tells only the top-level
// windows and their direct children, so the watcher listens at the mark's window, and
// follows the mark to another window. [main thread]
class AppIconRepaint final : public QObject {
public:
    explicit AppIconRepaint(QWidget& mark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();

    QWidget& mark_;
    QPointer<QWidget> window_;
};

// Paints the application's icon (the logo resource until one is set) into `rect`,
// centred and fitted keeping its aspect ratio.
void paintLogo(QPainter& painter, const QRectF& rect);

} // namespace qv
