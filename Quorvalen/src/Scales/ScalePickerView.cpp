/*
 * Builds the scale chooser as a scrolling column of headers, hints and painted rows, and replaces
 * the whole column whenever the search text changes or a star is clicked. Each row is a snapshot:
 * its selected and favourite flags are fixed at construction, so a change shows only through a new
 * row. Rows report by signal, and the picker's handlers write the choice or the star to AppState.
 * A row's measuring and painting work out the same line heights separately, so they have to change
 * together.
 */
#include "Scales/ScalePickerView.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandLineRule.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSearchField.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenModels/Theory/Scale.h"
#include "Scales/ScaleSearch.h"
#include "Scales/ScaleTexts.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/TokenColor.h"
#include "Shell/Views/TokenLabel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

namespace {

// Shared by the star's place, the right edge of the text and the check mark, so the painted parts
// and the star's click area stay aligned.
constexpr double rowInsetX = 14;
constexpr double rowInsetY = 7;

} // namespace

// Copies the id and both texts out of the scale, so the row keeps no reference to it.
ScalePickerRow::ScalePickerRow(const Scale& scale, bool showsCategory, bool isSelected, bool isFavorite,
                               QWidget* parent)
    : QAbstractButton(parent), scaleID_(scale.id), name_(QString::fromStdString(scaleDisplayName(scale))),
      category_(QString::fromStdString(localizedName(scale.category))), showsCategory_(showsCategory),
      isSelected_(isSelected), isFavorite_(isFavorite)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(name_);
}

// The list has one entry, worded by the favourite flag, which is why accessibleNamedAction() can
// ignore its index.
QStringList ScalePickerRow::accessibleNamedActions() const
{
    return {localized(isFavorite_ ? "a11y.scales.picker.star.remove" : "a11y.scales.picker.star.add")};
}

QString ScalePickerRow::accessibleValue() const
{
    return isSelected_ ? localized("a11y.enabled") : QString();
}

QRectF ScalePickerRow::starRect() const
{
    // The square is centred on the row's height: in a row 34 high it starts at y = 7. The symbol
    // is painted at size 12 in its middle, so the click area reaches beyond what is seen.
    return {rowInsetX, (height() - 20) / 2.0, 20, 20};
}

QSize ScalePickerRow::sizeHint() const
{
    const double name = BrandMusicText::size(name_, BrandType::body()).height();
    const double category =
        showsCategory_ ? 1 + QFontMetricsF(BrandType::textFont(BrandType::caption())).height() : 0;
    // The star's 20 sets the least height. A name 17 high alone gives max(20, 17) + 14 = 34; with
    // the 1 gap and a caption 14 high it gives 32 + 14 = 46. Rounding up keeps fractional font
    // heights from being cut.
    return {280, static_cast<int>(std::ceil(std::max(20.0, name + category) + 2 * rowInsetY))};
}

void ScalePickerRow::mouseReleaseEvent(QMouseEvent* event)
{
    // The point of release decides, not the point of press. Returning before the base class keeps
    // clicked() from being emitted, so starring does not also choose the scale; the pressed state
    // has to be cleared here for the same reason.
    if (event->button() == Qt::LeftButton && starRect().contains(event->position())) {
        setDown(false);
        event->accept();
        emit starClicked();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void ScalePickerRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isSelected_)
        painter.fillRect(rect(), BrandColor::accent().color(this, 0.12));
    const QRectF star = starRect();
    Symbols::paint(painter, isFavorite_ ? "star.fill" : "star", star.center(), 12,
                   (isFavorite_ ? BrandColor::accent() : BrandColor::textTertiary()).color(this));

    const double textX = star.right() + 8;
    const double checkWidth = isSelected_ ? 11 + 4 : 0;
    // In a row 280 wide the text starts at 14 + 20 + 8 = 42. That leaves 224 for an ordinary row
    // and 209 for a selected one, which gives up 15 to the check mark and its gap.
    const double textWidth = width() - textX - rowInsetX - checkWidth;
    BrandMusicText::Options options;
    if (isSelected_)
        options.weight = BrandWeight::semibold;
    const double nameHeight = BrandMusicText::size(name_, BrandType::body(), options).height();
    const QFont captionFont = BrandType::textFont(BrandType::caption());
    const double categoryHeight = showsCategory_ ? 1 + QFontMetricsF(captionFont).height() : 0;
    // Centres the name and caption as one block: with a height of 46, a name of 17 and a category
    // part of 15, the name starts at 7 and the caption at 7 + 17 + 1 = 25.
    double y = (height() - nameHeight - categoryHeight) / 2;
    painter.setPen((isSelected_ ? BrandColor::accent() : BrandColor::text()).color(this));
    BrandMusicText::draw(painter, QRectF(textX, y, textWidth, nameHeight), name_, BrandType::body(), options);
    if (showsCategory_) {
        y += nameHeight + 1;
        painter.setFont(captionFont);
        painter.setPen(BrandColor::textSecondary().color(this));
        // categoryHeight includes the gap of 1 above the caption, which y has already skipped.
        painter.drawText(QRectF(textX, y, textWidth, categoryHeight - 1), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(captionFont).elidedText(category_, Qt::ElideRight, textWidth));
    }
    // Half of the mark's 11 is taken off so that its right edge, not its centre, meets the inset.
    if (isSelected_)
        Symbols::paint(painter, "checkmark", QPointF(width() - rowInsetX - 5.5, height() / 2.0), 11,
                       BrandColor::accent().color(this), QFont::Bold);
}

// Ends with a first rebuild(), which reads search_ and fills listLayout_, so both have to exist by
// then.
ScalePickerView::ScalePickerView(AppState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setAutoFillBackground(true);
    keepTokenColor(*this, QPalette::Window, BrandColor::surface());
    setAccessibleName(localized("scales.picker.title"));

    search_ = new BrandSearchField(localized("scales.picker.search.placeholder"),
                                   localized("scales.picker.search.clear"), this);
    auto* divider = new BrandLineRule(this);

    list_ = new QWidget;
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 8, 0, 8);
    listLayout_->setSpacing(2);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list_);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns the list's background filling on, so it is turned off after
    // that call to let the picker's surface colour show through.
    list_->setAutoFillBackground(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* searchBox = new QVBoxLayout;
    searchBox->setContentsMargins(10, 10, 10, 10);
    searchBox->addWidget(search_);
    column->addLayout(searchBox);
    column->addWidget(divider);
    column->addWidget(scroll, 1);

    connect(search_, &BrandSearchField::textChanged, this, &ScalePickerView::rebuild);
    rebuild();
}

std::vector<ScalePickerRow*> ScalePickerView::rows() const
{
    std::vector<ScalePickerRow*> rows;
    // The layout is the record of what is listed now: widgets waiting for deletion have already
    // left it. Headers and hints fail the cast, and the closing stretch has no widget.
    for (int i = 0; i < listLayout_->count(); ++i)
        if (auto* row = qobject_cast<ScalePickerRow*>(listLayout_->itemAt(i)->widget()))
            rows.push_back(row);
    return rows;
}

QStringList ScalePickerView::headers() const
{
    QStringList texts;
    // The pickerText property marks headers and hints; rows do not carry it and are passed over.
    for (int i = 0; i < listLayout_->count(); ++i)
        if (QWidget* widget = listLayout_->itemAt(i)->widget();
            widget && widget->property("pickerText").isValid())
            texts << widget->property("pickerText").toString();
    return texts;
}

void ScalePickerView::addHeader(const QString& title, bool star)
{
    auto* header = new QWidget;
    header->setProperty("pickerText", title);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 10, 14, 2);
    row->setSpacing(6);
    if (star) {
        auto* symbol = new QLabel;
        symbol->setFixedSize(10, 10);
        // 20 by 20 pixels at a ratio of 2 make a 10 by 10 picture, so the painter works in those
        // units and the centre is (5, 5).
        QPixmap picture(20, 20);
        picture.setDevicePixelRatio(2);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        Symbols::paint(painter, "star.fill", QPointF(5, 5), 9, BrandColor::accent().color(this));
        painter.end();
        symbol->setPixmap(picture);
        // The header's title says what its star shows.
        markAsDecorative(*symbol);
        row->addWidget(symbol);
    }
    row->addWidget(new BrandSectionLabel(title));
    row->addStretch(1);
    listLayout_->addWidget(header);
}

void ScalePickerView::addHint(const QString& text, int bottomInset)
{
    auto* hint = new TokenLabel(text, BrandType::textFont(BrandType::caption()), BrandColor::textSecondary());
    hint->setProperty("pickerText", text);
    hint->setWordWrap(true);
    // An inset of 6 also removes the top margin, for the hint right under the favourites header.
    // The hint for no results passes 12 and gets 12 above as well.
    hint->setContentsMargins(14, bottomInset == 6 ? 0 : 12, 14, bottomInset);
    listLayout_->addWidget(hint);
}

// The click handler keeps the scale's address, so the caller has to pass a scale that outlives the
// row.
void ScalePickerView::addRow(const Scale& scale, bool showsCategory)
{
    const bool selected = scale.id == state_.selectedScale().id;
    const bool favorite = state_.favoriteScaleIDs().contains(scale.id);
    auto* row = new ScalePickerRow(scale, showsCategory, selected, favorite);
    const Scale* chosen = &scale;
    // The state is set before the close request, so the handler has nothing left to do once the
    // picker is told to close.
    connect(row, &QAbstractButton::clicked, this, [this, chosen] {
        state_.setSelectedScale(*chosen);
        emit closeRequested();
    });
    const std::string id = scale.id;
    // The id is captured as a copy, and the picker is the timer's context, so a rebuild still
    // pending is dropped if the picker is destroyed first.
    connect(row, &ScalePickerRow::starClicked, this, [this, id] {
        state_.toggleFavorite(id);
        // The row that was clicked goes away with the rebuild: rebuild once its
        // event has returned.
        QTimer::singleShot(0, this, &ScalePickerView::rebuild);
    });
    listLayout_->addWidget(row);
}

void ScalePickerView::rebuild()
{
    // takeAt() hands over the item but leaves the widget a child of list_, so each is freed on its
    // own: the item at once, the widget when control is back in the event loop.
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const QString query = search_->text();
    // The raw text is tested, so a search of only spaces counts as a search and shows the hint for
    // no results rather than the full list.
    if (!query.isEmpty()) {
        const auto found = searchScales(query);
        if (found.empty())
            addHint(localized("scales.picker.noresults"), 12);
        for (const Scale* scale : found)
            addRow(*scale, true);
    } else {
        addHeader(localized("scales.picker.favorites"), true);
        const auto favorites = state_.favoriteScales();
        if (favorites.empty())
            addHint(localized("scales.picker.favorites.empty.hint"), 6);
        // The row holds on to the address it is given, so it gets the entry looked up by id, not
        // the element of this local list.
        for (const Scale& favorite : favorites)
            addRow(*Scale::withID(favorite.id), false);
        // Favourites are not filtered out here, so a starred scale can have a row in both places.
        for (const auto& [category, scales] : Scale::byCategory()) {
            addHeader(QString::fromStdString(localizedName(category)), false);
            for (const Scale& scale : scales.get())
                addRow(scale, false);
        }
    }
    // Takes up the spare height so that a short list stays at the top; the loop above removed the
    // previous one.
    listLayout_->addStretch(1);
}

} // namespace qv
