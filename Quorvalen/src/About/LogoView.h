#pragma once

#include <QWidget>

namespace qv {

// The logo mark: the application icon with smooth rounded corners (radius 0.2 × its side),
// alone or with the product name beside it. The icon is the application's own as it
// is at each paint, so every mark shows the current one.
// [main thread]
class LogoView : public QWidget {
    Q_OBJECT

public:
    enum class Size { small, medium, large, extraLarge };

    struct Metrics {
        double side;
        double spacing;
        QFont font;
    };
    static Metrics metrics(Size size);

    LogoView(Size size, bool showTitle, QWidget* parent = nullptr);

    // The square the icon is drawn in, in the widget's coordinates.
    QRectF iconRect() const;
    double cornerRadius() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Metrics metrics_;
    bool showTitle_;
};

} // namespace qv
