/*
 * Wraps a frameless line edit in a drawn search frame with a symbol at its left and, when a label
 * is given, a button that clears the text. The line edit holds the text: getter, setter, typing
 * and clearing go through it, and its textChanged signal drives both the button's visibility and
 * the field's own signal. Colours are resolved against the field and pushed into the edit's
 * palette.
 */
#include "QuorvalenDesign/BrandSearchField.h"

#include "Painting.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace qv {

namespace {

constexpr int searchFieldHeight = 30;
constexpr int symbolSize = 11;

class ClearButton : public QAbstractButton {
public:
    explicit ClearButton(QWidget* parent) : QAbstractButton(parent) { setFixedSize(20, 20); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        Symbols::paint(p, "xmark.circle.fill", QRectF(rect()).center(), symbolSize,
                       BrandColor::textSecondary().color(this));
    }
};

} // namespace

BrandSearchField::BrandSearchField(const QString& placeholder, std::optional<QString> clearLabel,
                                   QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    // The left margin, 10 + 11 + 8 = 29, keeps the edit clear of the symbol, which paintEvent
    // draws from x = 10 to 21.
    layout->setContentsMargins(10 + symbolSize + 8, 0, 10, 0);
    layout->setSpacing(8);
    edit_->setFrame(false);
    edit_->setPlaceholderText(placeholder);
    edit_->setAccessibleName(placeholder);
    edit_->setFont(BrandType::textFont(BrandType::body()));
    edit_->setAttribute(Qt::WA_TranslucentBackground);
    layout->addWidget(edit_, 1);
    if (clearLabel) {
        clear_ = new ClearButton(this);
        clear_->setAccessibleName(*clearLabel);
        // Hidden at first because the edit starts out empty.
        clear_->setVisible(false);
        layout->addWidget(clear_);
        // Clearing through the edit fires its textChanged, which hides this button again and
        // passes the empty text on.
        connect(clear_, &QAbstractButton::clicked, edit_, [this] { edit_->setText({}); });
    }
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (clear_ != nullptr) {
            clear_->setVisible(!text.isEmpty());
        }
        emit textChanged(text);
    });
    setFixedHeight(searchFieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyColours();
}

QString BrandSearchField::text() const
{
    return edit_->text();
}

void BrandSearchField::setText(const QString& text)
{
    edit_->setText(text);
}

QSize BrandSearchField::sizeHint() const
{
    return {200, searchFieldHeight};
}

void BrandSearchField::applyColours()
{
    QPalette palette = edit_->palette();
    // A transparent base lets the well painted by the field show through.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, BrandColor::text().color(this));
    palette.setColor(QPalette::PlaceholderText, BrandColor::textTertiary().color(this));
    edit_->setPalette(palette);
}

void BrandSearchField::changeEvent(QEvent* event)
{
    // The new palette goes to edit_ and not to this widget, so the handler doesn't trigger itself.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        applyColours();
    }
    QWidget::changeEvent(event);
}

void BrandSearchField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintRoundedFrame(p, QRectF(rect()), BrandMetrics::radiusControl, BrandColor::well().color(this),
                      BrandColor::text().color(this, 0.25), 1, CornerStyle::continuous);
    Symbols::paint(p, "magnifyingglass", QPointF(10 + symbolSize / 2.0, height() / 2.0), symbolSize,
                   BrandColor::textSecondary().color(this));
}

} // namespace qv
