/*
 * Paints the pedal case's covering and provides a holder that keeps it behind other content. The
 * holder's layout manages only the content, while the tolex is a sibling sized by hand. Colours
 * are looked up at each paint, so a change of scheme needs no more than a repaint.
 */
#include "PedalWindow/CaseTolex.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qv {

namespace {

class CaseHolder : public QWidget {
public:
    CaseHolder(QWidget* content, QWidget* parent) : QWidget(parent), tolex_(new CaseTolex(this))
    {
        // The tolex stays at the bottom of the stack, and addWidget makes the content a child of
        // the holder, above it.
        tolex_->lower();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The tolex is not in the layout, so without this it would keep its old size.
        tolex_->setGeometry(rect());
    }

private:
    CaseTolex* tolex_;
};

} // namespace

QWidget* onCaseTolex(QWidget* content, QWidget* parent)
{
    return new CaseHolder(content, parent);
}

CaseTolex::CaseTolex(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only the case's covering: what lies on it speaks for itself.
    markAsDecorative(*this);
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, [this] { update(); });
}

void CaseTolex::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool light = effectiveScheme(this) == ColorScheme::light;
    painter.fillRect(rect(),
                     light ? BrandColor::pageBottom().color(this) : QColor::fromRgbF(0.075f, 0.063f, 0.058f));
    // An inner border: the 1-point stroke lies half a point inside the inset outline.
    const QRectF stitching = QRectF(rect()).adjusted(9.5, 9.5, -9.5, -9.5);
    // The pattern counts in pen widths; at width 1, dashes are 5 long with gaps of 4.
    QPen pen(light ? BrandColor::line().color(this) : BrandColor::text().color(this, 0.22), 1);
    pen.setDashPattern({5, 4});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(continuousRoundedRect(stitching, 13.5));
}

} // namespace qv
