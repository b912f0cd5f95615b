/*
 * Two palette rows that open a popup to choose a grace or a note link, and the popup with the link
 * buttons. The host sets what a row shows through setCurrent(), which does not call `apply_`. A
 * click on a row runs open(), which places a popup marked with the current choice, and a pick
 * there goes back through a callback to `apply_`. The rows do not store the pick themselves, so
 * the host has to call setCurrent() again for it to show.
 */
#include "ScorePanels/NoteLinkPickers.h"

#include "QuorvalenDesign/PopupPlace.h"
#include "ScorePanels/LinkGlyph.h"
#include "ScoreWidgets/PopupRim.h"
#include "ScoreWidgets/ScoreDropdownList.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ChoiceFrame.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Views/TokenColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

// One link button: its drawing above its name, on the choice frame when chosen; spoken as a
// button that is selected for the current link.
class LinkChoiceButton : public QAbstractButton, public AccessibleControl {
public:
    LinkChoiceButton(NoteLink link, bool chosen, QWidget* parent)
        : QAbstractButton(parent), link_(link), chosen_(chosen)
    {
        // Must fit the fixed positions in paintEvent(): of the 65 points in height, the drawing
        // takes 4 to 34 and the name 37 to 59, leaving 3 points between them.
        setFixedSize(70, 30 + 3 + 24 + 8);
        setAccessibleName(linkDisplayName(link));
        setCursor(Qt::PointingHandCursor);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return chosen_; }
    bool accessiblePressable() const override { return true; }
    // Goes through click(), so assistive tools trigger the same clicked signal as the mouse.
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintChoiceFrame(painter, QRectF(rect()), chosen_, this);
        // Centres the 44-point drawing: at a width of 70 it starts at 13.
        LinkGlyph::paint(painter, QRectF((width() - 44) / 2.0, 4, 44, 30), link_,
                         BrandColor::text().color(this));
        painter.setFont(BrandType::font(8, BrandWeight::regular));
        painter.setPen(chosen_ ? BrandColor::text().color(this) : BrandColor::textSecondary().color(this));
        painter.drawText(QRectF(2, 37, width() - 4, 22), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         linkDisplayName(link_));
    }

private:
    NoteLink link_;
    bool chosen_;
};

} // namespace

GracePicker::GracePicker(Apply apply, QWidget* parent)
    : PaletteMenuRow(
        localized("scores.grace"),
        [](QPainter& painter, const QRectF& box, const QColor& color) {
            Symbols::paint(painter, "music.note", box.center(), 11, color, QFont::Bold);
        },
        parent),
      apply_(std::move(apply))
{
    setToolTip(localized("scores.grace.help"));
    connect(this, &QAbstractButton::clicked, this, &GracePicker::open);
}

// Keeps `current_` for the next open(), where it decides which row is marked. A list that is
// already open is not updated.
void GracePicker::setCurrent(const std::optional<GraceChoice>& current, bool enabled)
{
    current_ = current;
    setEnabled(enabled);
    setValue(current ? std::optional(GraceChoice::label(*current)) : std::nullopt, current.has_value());
}

void GracePicker::open()
{
    // While `list_` is set, another click does not open a second list.
    if (list_ != nullptr || !isEnabled())
        return;
    std::vector<ScoreDropdown::Option>& options = options_;
    // The options are a member and still hold the rows of the last opening.
    options.clear();
    std::optional<std::size_t> chosen;
    const auto& offered = GraceChoice::choices();
    for (std::size_t i = 0; i < offered.size(); ++i) {
        options.push_back({QVariant(static_cast<int>(i)), GraceChoice::label(offered[i]), std::nullopt});
        // If `current_` is set but not among the offered choices, `chosen` stays empty and no row
        // is marked, not even the one for no grace.
        if (current_ == offered[i])
            chosen = i;
    }
    // The row for no grace comes after all choices, so its index is offered.size(): with 4 choices
    // they take 0 to 3 and it takes 4. The callback relies on this order, as it reads the index
    // and not the -1.
    options.push_back({QVariant(-1), localized("scores.grace.none"), std::nullopt});
    if (!current_)
        chosen = offered.size();
    auto* list = new ScoreDropdownList(
        options, chosen, 220,
        [this](std::size_t index) {
            const auto& choices = GraceChoice::choices();
            const std::optional<GraceChoice> picked =
                index < choices.size() ? std::optional(choices[index]) : std::nullopt;
            // The pick is already held in a local, so the list can be closed before `apply_` runs.
            if (list_ != nullptr)
                list_->close();
            apply_(picked);
        },
        this);
    list_ = list;
    // The wanted place is the row's top right corner in screen coordinates, so the list opens
    // beside the row.
    list->move(popupplace::keptOnScreen(*this, mapToGlobal(QPoint(width(), 0)), list->size()));
    list->show();
    list->setFocus(Qt::PopupFocusReason);
}

// Builds the popup with one button per link. A click just calls `choose`; closing the popup is
// left to the caller.
LinkChoices::LinkChoices(NoteLink current, std::function<void(NoteLink)> choose, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    // The popup deletes itself once closed, so the code that opens it makes a new one for each
    // opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    keepTokenColor(*this, QPalette::Window, BrandColor::editor());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto* title = new QLabel(BrandType::styledText(BrandType::label(), localized("link.title")), this);
    title->setFont(BrandType::textFont(BrandType::label()));
    keepTokenColor(*title, QPalette::WindowText, BrandColor::textTertiary());
    // The capitals are the look: heard as written.
    title->setAccessibleName(localized("link.title"));
    column->addWidget(title);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    for (NoteLink link : allNoteLinks) {
        auto* button = new LinkChoiceButton(link, link == current, this);
        // button() finds the buttons by this object name and must build it the same way. The
        // length is passed along, so the text need not end in a null character.
        button->setObjectName(
            QString::fromUtf8(name(link).data(), static_cast<qsizetype>(name(link).size())));
        // Each connection holds its own copy of `choose`, because the parameter is gone once the
        // constructor returns.
        connect(button, &QAbstractButton::clicked, this, [choose, link] { choose(link); });
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
    auto* hint = new QLabel(localized("link.hint"), this);
    hint->setFont(BrandType::font(9, BrandWeight::regular));
    hint->setWordWrap(true);
    hint->setMaximumWidth(304);
    keepTokenColor(*hint, QPalette::WindowText, BrandColor::textTertiary());
    column->addWidget(hint);
    PopupRim::attach(*this);
}

QAbstractButton* LinkChoices::button(NoteLink link) const
{
    return findChild<QAbstractButton*>(
        QString::fromUtf8(name(link).data(), static_cast<qsizetype>(name(link).size())));
}

// Passes no glyph to the base row; the setCurrent() call in the body supplies it, along with the
// state for no link.
LinkPicker::LinkPicker(std::function<void(NoteLink)> apply, QWidget* parent)
    : PaletteMenuRow(localized("link.title"), {}, parent), apply_(std::move(apply))
{
    setToolTip(localized("link.help"));
    setCurrent(NoteLink::none, true);
    connect(this, &QAbstractButton::clicked, this, &LinkPicker::open);
}

void LinkPicker::setCurrent(NoteLink current, bool enabled)
{
    current_ = current;
    setEnabled(enabled);
    // The row never shows an empty glyph: without a link it draws the legato one.
    const NoteLink drawn = current == NoteLink::none ? NoteLink::legato : current;
    // The function is kept by the row and called on later paints, so it captures the link by
    // value. A new link therefore needs a new glyph, which is why this is set on every call.
    setGlyph([drawn](QPainter& painter, const QRectF& box, const QColor& color) {
        LinkGlyph::paint(painter, box, drawn, color);
    });
    setValue(current == NoteLink::none ? std::nullopt : std::optional(linkDisplayName(current)),
             current != NoteLink::none);
}

void LinkPicker::open()
{
    if (choices_ != nullptr || !isEnabled())
        return;
    auto* choices = new LinkChoices(
        current_,
        [this](NoteLink link) {
            // Here `apply_` runs before the popup is closed, and `choices_` is tested afterwards
            // because it may have changed by then.
            apply_(link);
            if (choices_ != nullptr)
                choices_->close();
        },
        this);
    choices_ = choices;
    // The place above the row depends on the popup's size, so the size must be settled before
    // above() is asked.
    choices->adjustSize();
    choices->move(popupplace::above(*this, rect(), choices->size(), 4));
    choices->show();
}

} // namespace qv
