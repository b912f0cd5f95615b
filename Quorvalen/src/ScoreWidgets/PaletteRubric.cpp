#include "ScoreWidgets/PaletteRubric.h"

#include "ScoreWidgets/PaletteRubrics.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

namespace {

constexpr double chevronSize = 8;
constexpr double titleGap = 5;
constexpr double dotSide = 5;
constexpr int headerHeight = 30;

// The hairline under a rubric.
class RubricSeparator final : public QWidget {
public:
    explicit RubricSeparator(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), BrandColor::line().color(this));
    }
};

} // namespace

PaletteRubricHeader::PaletteRubricHeader(const QString& title, QWidget* parent) : QAbstractButton(parent)
{
    setText(title);
    setAccessibleName(title);
    setFont(BrandType::textFont(BrandType::label()));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaletteRubricHeader::setOpen(bool open)
{
    open_ = open;
    update();
}

void PaletteRubricHeader::setCarries(bool carries)
{
    if (carries_ == carries)
        return;
    carries_ = carries;
    update();
}

QString PaletteRubricHeader::accessibleValue() const
{
    return localized(open_ ? "a11y.expanded" : "a11y.collapsed");
}

QSize PaletteRubricHeader::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const double title = metrics.horizontalAdvance(BrandType::styledText(BrandType::label(), text()));
    return {static_cast<int>(std::ceil(chevronSize + titleGap + title + titleGap + dotSide)), headerHeight};
}

void PaletteRubricHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = (open_ ? BrandColor::textSecondary() : BrandColor::textTertiary()).color(this);
    const double middle = QRectF(rect()).center().y();
    p.save();
    p.translate(chevronSize / 2, middle);
    p.rotate(open_ ? 90 : 0);
    Symbols::paint(p, "chevron.right", QPointF(0, 0), chevronSize, colour, QFont::Bold);
    p.restore();
    p.setPen(colour);
    p.setFont(font());
    p.drawText(QRectF(rect()).adjusted(chevronSize + titleGap, 0, -(dotSide + titleGap), 0),
               Qt::AlignLeft | Qt::AlignVCenter, BrandType::styledText(BrandType::label(), text()));
    if (carries_) {
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::accent().color(this));
        p.drawEllipse(QRectF(width() - dotSide, middle - dotSide / 2, dotSide, dotSide));
    }
}

PaletteRubric::PaletteRubric(const QString& title, std::string id, DefaultsStore* defaults, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), defaults_(defaults), header_(new PaletteRubricHeader(title, this)),
      body_(new QWidget(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    auto* body = new QVBoxLayout(body_);
    body->setContentsMargins(0, 0, 0, 10);
    body->setSpacing(6);
    column->addWidget(body_);
    column->addWidget(new RubricSeparator(this));
    showOpen(defaults_ != nullptr ? PaletteRubrics::isOpen(*defaults_, id_)
                                  : PaletteRubrics::opensByDefault(id_));
    connect(header_, &QAbstractButton::clicked, this, [this] { setOpen(!isOpen()); });
    if (defaults_ == nullptr)
        return;
    setHidden(PaletteRubrics::isHidden(*defaults_, id_));
    const QString openKey = QString::fromStdString(PaletteRubrics::openKey(id_));
    const QString hiddenKey = QString::fromStdString(PaletteRubrics::hiddenKey(id_));
    connect(defaults_, &DefaultsStore::changed, this, [this, openKey, hiddenKey](const QString& key) {
        if (key == hiddenKey)
            setHidden(PaletteRubrics::isHidden(*defaults_, id_));
        else if (key == openKey)
            showOpen(PaletteRubrics::isOpen(*defaults_, id_));
    });
}

void PaletteRubric::setContent(QWidget* content)
{
    body_->layout()->addWidget(content);
}

void PaletteRubric::setOpen(bool open)
{
    showOpen(open);
    if (defaults_ != nullptr)
        PaletteRubrics::setOpen(*defaults_, id_, open);
}

void PaletteRubric::showOpen(bool open)
{
    header_->setOpen(open);
    body_->setVisible(open);
}

} // namespace qv
