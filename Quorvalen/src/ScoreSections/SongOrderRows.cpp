#include "ScoreSections/SongOrderRows.h"

#include "ScoreEditor/ScoreDropdownList.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

void SongOrderRow::setDropMark(bool shown)
{
    if (dropMark_ == shown)
        return;
    dropMark_ = shown;
    update();
}

void SongOrderRow::paintEvent(QPaintEvent*)
{
    if (!dropMark_)
        return;
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), 2), BrandColor::accent().color(this));
}

AddToSongButton::AddToSongButton(std::vector<ScoreDropdown::Option> options,
                                 std::function<void(const QVariant&)> pick, QWidget* parent)
    : QAbstractButton(parent), options_(std::move(options)), pick_(std::move(pick))
{
    setText(localized("scores.sections.addToSong"));
    setAccessibleName(text());
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(28);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &AddToSongButton::open);
}

void AddToSongButton::open()
{
    if (list_ != nullptr)
        return;
    auto* list = new ScoreDropdownList(
        options_, std::nullopt, 260,
        [this](std::size_t index) {
            if (list_ != nullptr)
                list_->close();
            if (index < options_.size())
                pick_(options_[index].value);
        },
        this);
    list_ = list;
    // Beside the button, towards the detail pane.
    list->move(mapToGlobal(QPoint(width() + 6, 0)));
    list->show();
    list->setFocus(Qt::PopupFocusReason);
}

void AddToSongButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen dashed(BrandColor::text().color(this, 0.3), 1);
    dashed.setDashPattern({4, 3});
    p.setPen(dashed);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const QFont font = BrandType::font(11, QFont::Bold);
    const QColor colour = BrandColor::textSecondary().color(this);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text());
    const double left = (width() - (11 + 6 + textWidth)) / 2;
    Symbols::paint(p, "plus", QPointF(left + 5.5, height() / 2.0), 11, colour, QFont::Bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(left + 17, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace qv
