#include "Tuner/TunerBanner.h"

#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

TunerBanner::TunerBanner(std::string symbol, QColor tint, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), tint_(tint), title_(new QLabel(this)),
      message_(new QLabel(this))
{
    title_->setFont(BrandType::font(BrandType::body().size, BrandWeight::semibold));
    message_->setFont(BrandType::font(BrandType::caption()));
    title_->setWordWrap(true);
    message_->setWordWrap(true);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(title_);
    texts->addWidget(message_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12 + 18 + 12, 12, 12, 12);
    row->setSpacing(12);
    row->addLayout(texts, 1);
}

void TunerBanner::setText(const QString& title, const QString& message)
{
    title_->setText(title);
    message_->setText(message);
    message_->setVisible(!message.isEmpty());
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, tint_);
    title_->setPalette(colours);
    setAccessibleName(title);
    setAccessibleDescription(message);
}

QString TunerBanner::text() const
{
    return title_->text();
}

void TunerBanner::addTrailing(QWidget* widget)
{
    static_cast<QHBoxLayout*>(layout())->addWidget(widget, 0, Qt::AlignVCenter);
}

void TunerBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = tint_;
    fill.setAlphaF(0.1f);
    QColor outline = tint_;
    outline.setAlphaF(0.4f);
    paintRoundedFrame(painter, QRectF(rect()), 10.5, fill, outline, 1);
    Symbols::paint(painter, symbol_, QPointF(12 + 9, 12 + 9), 18, tint_, QFont::DemiBold);
}

} // namespace qv
