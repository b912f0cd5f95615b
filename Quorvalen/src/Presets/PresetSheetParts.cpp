/*
 * Holds the building blocks the preset sheets share: painted grounds, a symbol widget, the dialog
 * base and makers for scroller, title and text field. The painted widgets look up their colours at
 * each paint, so a repaint is enough to show a changed colour. Widgets made here belong to the
 * parent passed in.
 */
#include "Presets/PresetSheetParts.h"

#include "Presets/PresetSymbols.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

WellFrame::WellFrame(QWidget* parent) : QWidget(parent) {}

void WellFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRoundedFrame(painter, QRectF(rect()), 6.5, BrandColor::well().color(this),
                      BrandColor::text().color(this, 0.25), 1, CornerStyle::continuous);
}

// Only the address of the colour is kept, so it has to outlive the mark; a temporary would leave
// the pointer dangling at the next paint.
SymbolMark::SymbolMark(std::string name, const BrandColor& color, double size, double opacity,
                       QWidget* parent)
    : QWidget(parent), name_(std::move(name)), color_(&color), size_(size), opacity_(opacity)
{
    registerPresetSymbols();
    setFixedSize(QSizeF(size, size).toSize());
    markAsDecorative(*this);
}

// Changes what is drawn but not the size, which stays as constructed, so the layout around the
// mark does not move.
void SymbolMark::setSymbol(std::string name, const BrandColor& color, double opacity)
{
    name_ = std::move(name);
    color_ = &color;
    opacity_ = opacity;
    update();
}

void SymbolMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Symbols::paint(painter, name_, QRectF(rect()).center(), size_, color_->color(this, opacity_));
}

PresetSheet::PresetSheet(QWidget* parent) : QDialog(parent)
{
    setWindowModality(Qt::WindowModal);
    // The sheet has to be made with new, and a pointer kept to it should be a QPointer, since
    // closing destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
}

void PresetSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::surface().color(this));
}

QScrollArea* makeRowScroller(QWidget* parent, QWidget*& content, int spacing)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, which is why no horizontal bar is needed.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // From here the scroll area owns the content; the caller adds rows through the content's
    // layout.
    scroll->setWidget(content);
    // setWidget gives the content a background of its own; the sheet's ground shows through.
    content->setAutoFillBackground(false);
    return scroll;
}

TokenLabel* makeSheetTitle(const QString& text, QWidget* parent)
{
    auto* title =
        new TokenLabel(text, BrandType::textFont(BrandType::sectionTitle()), BrandColor::text(), parent);
    markAsHeader(*title);
    return title;
}

QLineEdit* makePlainField(const QString& placeholder, const BrandTextStyle& style, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setFrame(false);
    field->setPlaceholderText(placeholder);
    field->setFont(BrandType::font(style));
    // The well behind it is the field's ground.
    field->setAttribute(Qt::WA_TranslucentBackground);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    return field;
}

} // namespace qv
