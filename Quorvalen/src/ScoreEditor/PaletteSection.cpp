/*
 * Draws a foldable section of the palette and keeps its state in step with the defaults store. The
 * header's open flag is the one copy of the open state that isOpen() reads; a click goes through
 * setOpen(), which updates the header, the content and the store. Changes made to the store
 * elsewhere come back through its changed signal, which also carries the section's hidden flag.
 */
#include "ScoreEditor/PaletteSection.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr double sectionChevronSize = 8;
constexpr int sectionTitleIndent = 14;

} // namespace

PaletteSectionHeader::PaletteSectionHeader(const QString& title, QWidget* parent) : QAbstractButton(parent)
{
    setText(title);
    setAccessibleName(title);
    setFont(BrandType::textFont(BrandType::label()));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaletteSectionHeader::setOpen(bool open)
{
    open_ = open;
    update();
}

// Measures the same styled text that paintEvent() draws; measuring the plain title could leave too
// little room. The height has a floor of 18: a font 12 high gives 18, one 16 high gives 20.
QSize PaletteSectionHeader::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {sectionTitleIndent + metrics.horizontalAdvance(BrandType::styledText(BrandType::label(), text())),
            std::max(18, metrics.height() + 4)};
}

void PaletteSectionHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = BrandColor::textSecondary().color(this);
    const double middle = QRectF(rect()).center().y();
    Symbols::paint(p, open_ ? "chevron.down" : "chevron.right", QPointF(sectionChevronSize / 2 + 1, middle),
                   sectionChevronSize, colour, QFont::DemiBold);
    p.setPen(colour);
    p.setFont(font());
    p.drawText(rect().adjusted(sectionTitleIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               BrandType::styledText(BrandType::label(), text()));
}

PaletteSection::PaletteSection(const QString& title, std::string key, DefaultsStore* defaults,
                               QWidget* parent)
    : QWidget(parent), key_(std::move(key)), defaults_(defaults),
      header_(new PaletteSectionHeader(title, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(header_);
    const bool open = defaults_ == nullptr ? true : defaults_->boolean(key_).value_or(true);
    header_->setOpen(open);
    connect(header_, &QAbstractButton::clicked, this, [this] { setOpen(!isOpen()); });
    if (defaults_ == nullptr)
        return;
    // The palette menu opens, closes, shows and hides the section from outside.
    const std::string hiddenKey = key_ + ".hidden";
    setHidden(defaults_->boolean(hiddenKey).value_or(false));
    // Answers the section's two keys and ignores the others. It updates the widgets directly
    // instead of calling setOpen(), so it writes nothing back to the store and cannot set off a
    // further change. A removed value falls back to open and not hidden.
    connect(defaults_, &DefaultsStore::changed, this, [this, hiddenKey](const QString& changed) {
        const std::string key = changed.toStdString();
        if (key == hiddenKey)
            setHidden(defaults_->boolean(hiddenKey).value_or(false));
        if (key != key_)
            return;
        const bool open = defaults_->boolean(key_).value_or(true);
        header_->setOpen(open);
        if (content_ != nullptr)
            content_->setVisible(open);
    });
}

void PaletteSection::setContent(QWidget* content)
{
    content_ = content;
    content_->setParent(this);
    layout()->addWidget(content_);
    // Reparenting hides the content, so its visibility is set afterwards, from the header's state.
    // The content must not be null.
    content_->setVisible(isOpen());
}

void PaletteSection::setOpen(bool open)
{
    header_->setOpen(open);
    if (content_ != nullptr)
        content_->setVisible(open);
    if (defaults_ != nullptr)
        defaults_->setBoolean(key_, open);
}

} // namespace qv
