#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace qv {

struct BrandColor;

// The surfaces screens are laid out on. [main thread]

// The page background: the page gradient, top to bottom.
class BrandPage : public QWidget {
    Q_OBJECT
public:
    explicit BrandPage(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The title block at the head of a tab: title, optional subtitle, accent rule.
// Spoken as one header: the title, or "title, subtitle".
class BrandTabTitle : public QWidget {
    Q_OBJECT
public:
    BrandTabTitle(const QString& title, const QString& subtitle, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QString subtitle_;
};

// The small capital label above a section, marked as a header.
class BrandSectionLabel : public QWidget {
    Q_OBJECT
public:
    explicit BrandSectionLabel(const QString& text, QWidget* parent = nullptr);
    void setText(const QString& text);
    // The tertiary text by default; on a raised background (the sidebar) the
    // tertiary text is too faint to read, and the secondary one is given here.
    void setColor(const BrandColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    const BrandColor* color_;
};

// A panel on the page: surface fill, line rim, radius 10, content padded on all
// sides. With `stretches` (the panel) it takes the width it is offered and keeps
// its content at the leading edge; without (the panel look) it keeps the content's
// own size.
class BrandPanel : public QWidget {
    Q_OBJECT
public:
    explicit BrandPanel(QWidget* content, double padding = 16, bool stretches = true,
                        QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The backdrop of editor windows: the editor colour with an accent edge along the
// top.
class BrandEditorBackdrop : public QWidget {
    Q_OBJECT
public:
    explicit BrandEditorBackdrop(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Lays an editor backdrop under every other child of an editor window, as large as the
// window whatever its size, and silent and transparent to the pointer.
void brandEditorWindow(QWidget& window);

// A score page: left edge bound, right corners rounded (radius 10 or less).
QPainterPath brandScorePagePath(const QRectF& rect);
// A document sheet: top right corner cut for the fold, bottom right rounded.
QPainterPath brandDocumentPath(const QRectF& rect);
// The turned-down flap that fills the cut corner.
QPainterPath brandDocumentFoldPath(const QRectF& rect);

// A document sheet of fixed size on `paper`, its content clipped to the sheet and
// the gold fold over the corner. Hidden from accessibility.
class BrandDocumentPage : public QWidget {
    Q_OBJECT
public:
    BrandDocumentPage(QColor paper, double width, double height, QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QColor paper_;
    QWidget* content_;
    QWidget* fold_;
};

} // namespace qv
