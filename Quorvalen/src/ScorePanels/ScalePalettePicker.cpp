/*
 * Builds the compact scale control and the popover it opens. The picker holds the current palette
 * and hands a copy to a new popover on each opening; the popover lays out its rows once, in its
 * constructor, and afterwards changes only which tonic is current and which catalogue rows are
 * dimmed. Clicks travel from a row to the popover's actions, which the picker has wrapped so that
 * activating or adding also closes it. The popover deletes itself on closing, and the picker's
 * guarded pointer then becomes null, which lets it open again.
 */
#include "ScorePanels/ScalePalettePicker.h"

#include "QuorvalenDesign/PopupPlace.h"
#include "Scales/ScaleTexts.h"
#include "ScorePanels/ScalePaletteNames.h"
#include "ScorePanels/ScalePaletteRows.h"
#include "ScoreWidgets/PopupRim.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/AppearancePalette.h"
#include "Shell/Views/TokenBackdrop.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include "QuorvalenModels/Theory/Scale.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qv {

namespace {

QLabel* scaleHeader(const char* key, QWidget* parent)
{
    auto* header = new TokenLabel(localized(key).toUpper(), BrandType::font(10, QFont::Bold),
                                  BrandColor::textTertiary(), parent);
    // The capitals are the look: heard as written.
    header->setAccessibleName(localized(key));
    return header;
}

// A column of the popover, `spacing` points between its items.
QVBoxLayout* section(double spacing)
{
    // Made without a parent: the caller must add it to another layout, which then owns it.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(spacing));
    return column;
}

} // namespace

ScalePaletteChoices::ScalePaletteChoices(ScalePalette palette, Actions actions, QWidget* parent)
    : QFrame(parent, Qt::Popup), palette_(std::move(palette)), actions_(std::move(actions))
{
    // Closing destroys the popover, so its rows live for one opening only. The deletion is
    // deferred to the event loop, which lets a click handler of a row close the popover and still
    // return through it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(330);
    keepTokenBackdrop(*this, BrandColor::editor());
    const auto active = palette_.choiceWithID();
    // The catalogue starts on the tonic of the active choice, or on C when no scale is active.
    tonic_ = active ? active->tonic : 0;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    // An empty palette gets no header, rows or divider, and the popover begins with the tonics;
    // divider_ then stays null.
    if (!palette_.choices().empty()) {
        QVBoxLayout* choices = section(4);
        choices->addWidget(scaleHeader("scores.scale.palette", this));
        for (const ScaleChoice& choice : palette_.choices()) {
            auto* row = new QHBoxLayout;
            row->setSpacing(6);
            auto* activate =
                new PaletteChoiceRow(ScalePaletteNames::choiceTitle(choice), active == choice, this);
            // The choice is captured by value, because the loop's reference is gone by the time of
            // the click.
            connect(activate, &QAbstractButton::clicked, this, [this, choice] { actions_.activate(choice); });
            row->addWidget(activate, 1);
            auto* remove = new PaletteSymbolButton("xmark", 9, localized("scores.scale.remove"), this);
            connect(remove, &QAbstractButton::clicked, this, [this, choice] { actions_.remove(choice); });
            row->addWidget(remove);
            choices->addLayout(row);
            choiceRows_.push_back(activate);
        }
        // Offered only while a scale is active, as there is nothing to switch off otherwise; none_
        // stays null in that case.
        if (active) {
            auto* none = new QPushButton(localized("scores.scale.none"), this);
            none->setFlat(true);
            none->setFont(BrandType::font(BrandType::caption()));
            none->setCursor(Qt::PointingHandCursor);
            // The colour is resolved once, here, and written into the style sheet as text. HexArgb
            // keeps its alpha, which the default form of the name would drop.
            none->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; text-align: left; border: none; padding: 0; }")
                    .arg(BrandColor::textTertiary().color(this).name(QColor::HexArgb)));
            // An empty optional is the request for no scale; it goes through the same action as a
            // choice, so the popover closes here too.
            connect(none, &QPushButton::clicked, this, [this] { actions_.activate(std::nullopt); });
            choices->addSpacing(2);
            choices->addWidget(none, 0, Qt::AlignLeft);
            none_ = none;
        }
        divider_ = new PaletteDivider(this);
        choices->addWidget(divider_);
        column->addLayout(choices);
    }
    QVBoxLayout* catalogueSection = section(6);
    catalogueSection->addWidget(scaleHeader("scales.tonic", this));
    auto* tonics = new QGridLayout;
    tonics->setSpacing(3);
    for (int pitchClass : tonics_) {
        auto* cell = new TonicCell(ScalePaletteNames::localizedPitchClassName(pitchClass), this);
        connect(cell, &QAbstractButton::clicked, this, [this, pitchClass] { setTonic(pitchClass); });
        // Two rows of six: pitch class 7 lands in row 1, column 1.
        tonics->addWidget(cell, pitchClass / 6, pitchClass % 6);
        // The cells are stored in pitch class order, so that a cell's index is its pitch class.
        // refreshRows depends on this.
        tonicCells_.push_back(cell);
    }
    // Equal stretch gives the six columns the same share of the width, whatever the length of
    // their names.
    for (int column = 0; column < 6; ++column)
        tonics->setColumnStretch(column, 1);
    catalogueSection->addLayout(tonics);
    catalogueSection->addSpacing(2);
    catalogueSection->addWidget(scaleHeader("scales.scale", this));
    auto* scroll = new QScrollArea(this);
    scroll->setFixedHeight(190);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling, a row must fit the width it gets; the catalogue rows allow this
    // with a minimum width of 0 and a name that is elided.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always shown takes its room from the start, so the width left for the rows
    // does not depend on the length of the list.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    keepAppearancePalette(*scroll->verticalScrollBar());
    auto* catalogue = new QWidget(scroll);
    auto* list = new QVBoxLayout(catalogue);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(2);
    for (const auto& [category, scales] : Scale::byCategory()) {
        auto* name = new TokenLabel(QString::fromStdString(localizedName(category)),
                                    BrandType::font(9, QFont::Bold), BrandColor::textSecondary(), catalogue);
        name->setContentsMargins(0, 5, 0, 0);
        list->addWidget(name);
        for (const Scale& scale : scales.get()) {
            auto* row = new CatalogueScaleRow(QString::fromStdString(scaleDisplayName(scale)),
                                              ScalePaletteNames::formulaText(scale.formula), catalogue);
            // The scale id is fixed for the row, but tonic_ is read through this at the time of
            // the click. After a change from C to G, the same row adds its scale on G.
            connect(row, &QAbstractButton::clicked, this, [this, id = scale.id] {
                actions_.add(ScaleChoice{id, tonic_});
            });
            list->addWidget(row);
            // The id is kept beside the row because refreshRows must ask the palette about it
            // again for each new tonic.
            scaleRows_.emplace_back(row, scale.id);
        }
    }
    scroll->setWidget(catalogue);
    // Set after the scroll view, which paints the backdrop of what it is given.
    catalogue->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    catalogueSection->addWidget(scroll);
    column->addLayout(catalogueSection);
    // Runs once the cells and rows exist, so that the first display already shows the current
    // tonic and the dimmed scales.
    refreshRows();
    PopupRim::attach(*this);
}

void ScalePaletteChoices::setTonic(int tonic)
{
    // Brings any number into 0 to 11, negative ones included: -2 becomes 10. The value must match
    // a cell index for a cell to be lit.
    tonic_ = ((tonic % 12) + 12) % 12;
    refreshRows();
}

void ScalePaletteChoices::refreshRows()
{
    for (std::size_t i = 0; i < tonicCells_.size(); ++i)
        tonicCells_[i]->setCurrent(static_cast<int>(i) == tonic_);
    // Dimming belongs to the pair of scale and tonic: a scale held only on C is dimmed at tonic 0
    // and drawn in full at tonic 7.
    for (const auto& [row, id] : scaleRows_)
        row->setDimmed(ScalePaletteNames::holds(palette_, id, tonic_));
}

ScalePalettePicker::ScalePalettePicker(ScalePaletteChoices::Actions actions, QWidget* parent)
    : QAbstractButton(parent), actions_(std::move(actions))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(localized("scores.scale.choose"));
    connect(this, &QAbstractButton::clicked, this, &ScalePalettePicker::open);
}

void ScalePalettePicker::setPalette(ScalePalette palette)
{
    // Stored before the event below is built, since accessibleValue reads palette_ and would
    // otherwise report the former choice.
    palette_ = std::move(palette);
    QAccessibleValueChangeEvent changed(this, accessibleValue());
    QAccessible::updateAccessibility(&changed);
    // The title may now have another width, so the layout has to ask for the size hint again.
    updateGeometry();
    update();
}

QString ScalePalettePicker::accessibleValue() const
{
    const auto active = palette_.choiceWithID();
    // With no active scale the spoken value says so, while the visible title invites the user to
    // choose one.
    return active ? ScalePaletteNames::choiceTitle(*active) : localized("scores.scale.none");
}

QString ScalePalettePicker::title() const
{
    const auto active = palette_.choiceWithID();
    return active ? ScalePaletteNames::choiceTitle(*active) : localized("scores.scale.choose");
}

QSize ScalePalettePicker::sizeHint() const
{
    const QFont font = BrandType::font(BrandType::caption().size, BrandWeight::semibold);
    // From left to right: margin 9, symbol 12, gap 5, title, gap 5, chevron 8, margin 9.
    // paintEvent places its parts by the same numbers, so both must change together.
    const double width = 9 + 12 + 5 + QFontMetricsF(font).horizontalAdvance(title()) + 5 + 8 + 9;
    // Dropping the fraction and adding 1 leaves room for the whole title: 48 plus a title of 50.4
    // gives 98.4, hence 99.
    return {static_cast<int>(width) + 1, 22};
}

void ScalePalettePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool active = palette_.choiceWithID().has_value();
    const QPainterPath plate = continuousRoundedRect(QRectF(rect()), 4);
    painter.fillPath(plate, BrandColor::text().color(this, active ? 0.16 : 0.1));
    const QColor ink = active ? BrandColor::music().color(this) : BrandColor::textTertiary().color(this);
    // The symbol is placed by its centre, 6 into its slot of 12 after the margin.
    Symbols::paint(painter, "music.quarternote.3", QPointF(9 + 6, height() / 2.0), 10, ink);
    const QFont font = BrandType::font(BrandType::caption().size, BrandWeight::semibold);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(9 + 12 + 5, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, title());
    Symbols::paint(painter, "chevron.down", QPointF(width() - 9 - 4, height() / 2.0), 8, ink, QFont::Bold);
}

void ScalePalettePicker::open()
{
    // One popover at a time: while one exists, a further call leaves it as it is.
    if (popover_ != nullptr)
        return;
    // The callbacks capture the picker, which is also the popover's parent and therefore outlives
    // it. popover_ is tested after the action because the action runs outside code, during which
    // the popover may go away. The remove action is passed on unwrapped, so nothing closes after
    // it.
    auto* popover = new ScalePaletteChoices(palette_,
                                            {[this](const std::optional<ScaleChoice>& choice) {
                                                 actions_.activate(choice);
                                                 if (popover_ != nullptr)
                                                     popover_->close();
                                             },
                                             [this](const ScaleChoice& choice) {
                                                 actions_.add(choice);
                                                 if (popover_ != nullptr)
                                                     popover_->close();
                                             },
                                             actions_.remove},
                                            this);
    popover_ = popover;
    // The size must be settled before the move, as the place below the control is computed from
    // it.
    popover->adjustSize();
    popover->move(popupplace::below(*this, rect(), popover->size(), 4));
    popover->show();
}

} // namespace qv
