/*
 * Implements a field that shows the chosen option and opens a list to change it. The field stores
 * no choice: `chosenIndex` reads the binding each time, and painting, speech and the opening list
 * all start from it. `open` creates the list as a child, the list calls `pick`, and `pick` writes
 * through the binding and closes the list. Two faces and a compact size alter the measures, which
 * painting and the label's fitting take from the same helpers.
 */
#include "ScoreWidgets/ScoreDropdown.h"

#include "Accessibility/AccessibleFactory.h"
#include "QuorvalenDesign/PopupPlace.h"
#include "ScoreWidgets/ScoreDropdownList.h"

#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The field speaks its title, then the chosen option's label (nothing when none is chosen,
// not the dash); pressing it opens the list.
class DropdownFieldAccessible final : public AccessibleValueWidget {
public:
    using AccessibleValueWidget::text;
    explicit DropdownFieldAccessible(ScoreDropdown* field)
        : AccessibleValueWidget(field, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // Only the value is replaced; name, description and the rest come from the base class.
        if (kind != QAccessible::Value)
            return AccessibleValueWidget::text(kind);
        return field()->chosenIndex() ? field()->shownLabel() : QString();
    }
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() || name == showMenuAction())
            field()->open();
    }

private:
    ScoreDropdown* field() const { return static_cast<ScoreDropdown*>(widget()); }
};

BrandMusicText::Options fieldLabelOptions(bool compact, bool shrinks)
{
    BrandMusicText::Options text;
    // A minimum scale of 1 rules out shrinking; otherwise the label may go down to 0.85.
    text.minimumScale = shrinks ? 0.85 : 1;
    if (compact)
        text.weight = BrandWeight::semibold;
    return text;
}

const BrandTextStyle& fieldLabelStyle(bool compact)
{
    return compact ? BrandType::caption() : BrandType::body();
}

double fieldChevronSize(bool compact, bool backing)
{
    // Compact wins over the face: 8 on either, then 10 on the backing face and 9 on the score
    // face.
    return compact ? 8 : backing ? 10 : 9;
}

// Between the label and the chevron: on the backing face the spacing of 6, a space of at least
// 4 and the spacing again; the score face keeps them 4 apart.
double chevronGap(bool backing)
{
    return backing ? 6 + 4 + 6 : 4;
}

} // namespace

ScoreDropdown::ScoreDropdown(QString title, std::vector<Option> options, Binding binding, double width,
                             std::optional<double> listWidth, QWidget* parent)
    : QAbstractButton(parent), options_(std::move(options)), binding_(std::move(binding)), width_(width),
      listWidth_(listWidth)
{
    installAccessibleFactory<ScoreDropdown, DropdownFieldAccessible>();
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
    // `compact_` is set only later through `setCompact`, which has to fix the size again.
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, &ScoreDropdown::open);
}

ScoreDropdown::~ScoreDropdown()
{
    // An open list goes with the field as its child, after this class is gone: its end must
    // not reach the half-destroyed field.
    if (list_ != nullptr)
        list_->disconnect(this);
}

double ScoreDropdown::listWidthFor(double width, std::optional<double> listWidth)
{
    // The floor of 150 applies only to the derived width: a field of 120 gets a list of 150 and
    // one of 200 a list of 200, but an explicit 90 stays 90.
    return listWidth.value_or(std::max(width, 150.0));
}

double ScoreDropdown::listHeightFor(std::size_t optionCount)
{
    // Grows by a row for each option, with padding above and below, until it reaches the maximum.
    return std::min(maximumListHeight, rowHeight * static_cast<double>(optionCount) + 2 * listPadding);
}

std::optional<std::size_t> ScoreDropdown::chosenIndex() const
{
    // Without a getter the current value is an invalid `QVariant`, which normally matches no
    // option. If several options share a value, the first one counts as chosen.
    const QVariant current = binding_.get ? binding_.get() : QVariant();
    const auto found = std::find_if(options_.begin(), options_.end(),
                                    [&](const Option& option) { return option.value == current; });
    if (found == options_.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - options_.begin());
}

QString ScoreDropdown::shownLabel() const
{
    const auto chosen = chosenIndex();
    return chosen ? options_[*chosen].label : QStringLiteral("\u2014");
}

void ScoreDropdown::setOptions(std::vector<Option> options)
{
    // No index needs correcting here: the choice is found again by value at the next paint, and
    // the dash appears if the new options lack it.
    options_ = std::move(options);
    update();
}

void ScoreDropdown::setCompact(bool compact)
{
    compact_ = compact;
    // A fixed size does not follow `sizeHint` by itself, so the change between 30 and 22 high must
    // be applied again.
    setFixedSize(sizeHint());
    update();
}

void ScoreDropdown::setShrinksToFit(bool shrinks)
{
    shrinks_ = shrinks;
    update();
}

QRectF ScoreDropdown::labelRect() const
{
    // A field 100 wide on the score face leaves 100 - 20 - 9 - 4 = 67 for the label, the backing
    // face 100 - 20 - 10 - 16 = 54, and the compact score face 100 - 16 - 8 - 4 = 72.
    const double padding = compact_ ? 8 : 10;
    const QRectF inner = QRectF(rect()).adjusted(padding, 0, -padding, 0);
    const bool backing = face_ == Face::backing;
    return {inner.left(), inner.top(),
            inner.width() - fieldChevronSize(compact_, backing) - chevronGap(backing), inner.height()};
}

double ScoreDropdown::shownLabelScale() const
{
    // Uses the same style, options and width as `paintEvent`, so the scale reported matches the
    // label drawn; change them together.
    return BrandMusicText::fittedScale(shownLabel(), fieldLabelStyle(compact_),
                                       fieldLabelOptions(compact_, shrinks_), labelRect().width());
}

void ScoreDropdown::setFace(Face face)
{
    face_ = face;
    update();
}

QSize ScoreDropdown::sizeHint() const
{
    return {static_cast<int>(std::lround(width_)), compact_ ? 22 : 30};
}

void ScoreDropdown::open()
{
    // One list at a time: a second press or key does nothing while the first still exists.
    if (list_ != nullptr)
        return;
    auto* list = new ScoreDropdownList(
        options_, chosenIndex(), listWidthFor(width_, listWidth_), [this](std::size_t index) { pick(index); },
        this);
    if (face_ == Face::backing)
        list->setBackground(BrandColor::surface());
    list_ = list;
    // `list_` is cleared when the list object is destroyed, however it came to close, and the
    // repaint then drops the accent border. The field can open again only from that moment.
    connect(list, &QObject::destroyed, this, [this] {
        list_ = nullptr;
        update();
    });
    // Placed before it is shown, so it does not appear elsewhere first.
    list->move(popupplace::below(*this, rect(), list->size(), 4));
    list->show();
    list->setFocus(Qt::PopupFocusReason);
    update();
}

void ScoreDropdown::pick(std::size_t index)
{
    // The bound is checked against the present options, since `setOptions` may have shortened them
    // while the list was open. Without a setter the choice is dropped, but the list still closes.
    if (binding_.set && index < options_.size())
        binding_.set(options_[index].value);
    if (list_ != nullptr)
        list_->close();
    // The label is read from the binding again, so it shows what the binding now holds, even if
    // the setter did not take the value.
    update();
}

void ScoreDropdown::keyPressEvent(QKeyEvent* event)
{
    // On the backing face the keys keep their plain button behaviour, so Down does not open the
    // list there.
    if (face_ == Face::backing) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Opens on the press and skips the base class; otherwise Space would also press the button
        // and click it again on release.
        open();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

void ScoreDropdown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-point inset keeps the border, 1 wide, from being cut off at the widget's edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = continuousRoundedRect(frame, 6);
    painter.fillPath(shape, BrandColor::well().color(this));
    // An open list shows on the border only on the score face.
    const bool accentBorder = isOpen() && face_ == Face::score;
    painter.setPen(
        QPen(accentBorder ? BrandColor::accent().color(this) : BrandColor::text().color(this, 0.25), 1));
    painter.drawPath(shape);
    const bool backing = face_ == Face::backing;
    painter.setPen(BrandColor::text().color(this));
    const QRectF label = labelRect();
    BrandMusicText::draw(painter, label, shownLabel(), fieldLabelStyle(compact_),
                         fieldLabelOptions(compact_, shrinks_));
    const double chevron = fieldChevronSize(compact_, backing);
    // The symbol is placed by its centre. In a score field 100 wide the label ends at 77, so the
    // centre is 77 + 4 + 4.5 = 85.5 and the chevron ends at 90, just at the right padding.
    Symbols::paint(painter, "chevron.up.chevron.down",
                   QPointF(label.right() + chevronGap(backing) + chevron / 2, label.center().y()), chevron,
                   BrandColor::textSecondary().color(this), backing ? QFont::Normal : QFont::DemiBold);
}

} // namespace qv
