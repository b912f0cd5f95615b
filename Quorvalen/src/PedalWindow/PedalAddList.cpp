/*
 * Builds the scrolling list of pedals that can still be added. sections filters the catalogue by
 * category and by what is on the board; the constructor turns each section into a header followed
 * by one button per pedal, and a click passes that pedal's id to onPick. The content is fixed at
 * construction, so a changed board needs a new list. Closing the list is left to the callback's
 * owner.
 */
#include "PedalWindow/PedalAddList.h"

#include "PedalWindow/PedalAddThumbnail.h"
#include "PedalWindow/PedalWindowController.h"
#include "Pedals/PedalDesign.h"
#include "Pedals/PedalSpec.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Views/TokenColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// Makes one row as a button with a picture, a title and a plus symbol laid out inside it. The
// button itself has no text, which is why its accessible name and description are set by hand.
QPushButton* pedalRow(const PedalSpec& spec, const std::function<void(const QString&)>& onPick,
                      QWidget* parent)
{
    auto* row = new QPushButton(parent);
    row->setFlat(true);
    row->setCursor(Qt::PointingHandCursor);
    // The title is printed in capitals; a screen reader hears its words.
    row->setAccessibleName(capitalizedTitle(spec.design.title));
    row->setAccessibleDescription(localized("pedalwindow.board.add"));
    row->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; }"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    auto* thumbnail = new PedalAddThumbnail(spec, row);
    layout->addWidget(thumbnail);
    auto* title =
        new TokenLabel(spec.design.title, BrandType::font(BrandType::body().size, BrandWeight::semibold),
                       BrandColor::text(), row);
    // Inside a button a label would otherwise take the button's text colour.
    title->setForegroundRole(QPalette::WindowText);
    // The list is built each time it opens, so the symbol takes the scheme of that moment.
    auto* plus = new QLabel(row);
    // Rendered for the row's pixel ratio so that the symbol stays sharp on dense screens.
    plus->setPixmap(
        Symbols::pixmap("plus.circle", 18, BrandColor::textSecondary().color(row), row->devicePixelRatioF()));
    // The row speaks for its picture and texts.
    for (QWidget* part : std::initializer_list<QWidget*>{thumbnail, title, plus})
        markAsDecorative(*part);
    layout->addWidget(title);
    layout->addStretch();
    layout->addWidget(plus);
    // A push button takes its size hint from its own text and icon, not from a layout inside it,
    // so the height is given here: 56 for the thumbnail plus margins of 4 above and below.
    row->setMinimumHeight(64);
    // The id is copied into the click handler together with onPick, so the handler does not hold
    // on to spec.
    const QString id = spec.id();
    QObject::connect(row, &QPushButton::clicked, row, [onPick, id] { onPick(id); });
    return row;
}

} // namespace

std::vector<PedalAddList::Section> PedalAddList::sections(const std::set<std::string>& onBoard)
{
    std::vector<Section> result;
    for (const PedalCategory category : allPedalCategories) {
        // This value gets no section of its own; pedals are listed under their specific category.
        if (category == PedalCategory::all)
            continue;
        Section section{category, {}};
        // The section keeps pointers to the catalogue's entries instead of copies, so the result
        // is usable only while those entries stay where they are. onBoard holds standard strings,
        // hence the conversion of the id before the lookup.
        for (const PedalSpec& spec : PedalSpec::catalogue())
            if (spec.design.category == category && !onBoard.count(spec.id().toStdString()))
                section.second.push_back(&spec);
        if (!section.second.empty())
            result.push_back(std::move(section));
    }
    return result;
}

PedalAddList::PedalAddList(const std::set<std::string>& onBoard, std::function<void(const QString&)> onPick,
                           QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(320, 460);
    setAutoFillBackground(true);
    keepTokenColor(*this, QPalette::Window, BrandColor::surface());
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that is always there keeps the rows equally wide for short and long lists.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    const std::vector<Section> found = sections(onBoard);
    // With every pedal on the board no section is left, and the list says so instead of opening
    // blank.
    if (found.empty()) {
        column->addWidget(new TokenLabel(localized("pedalwindow.board.add.none"),
                                         BrandType::font(BrandType::body()), BrandColor::textSecondary(),
                                         content));
    }
    for (const auto& [category, pedals] : found) {
        // Two spacings work together: 4 between a header and its rows, and the column's 12 between
        // sections.
        auto* section = new QVBoxLayout;
        section->setSpacing(4);
        section->addWidget(new BrandSectionLabel(PedalWindowController::categoryName(category), content));
        for (const PedalSpec* spec : pedals)
            section->addWidget(pedalRow(*spec, onPick, content));
        column->addLayout(section);
    }
    // The content is stretched to the height of the view; this takes up the surplus, so that a
    // short list stays at the top.
    column->addStretch();
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
}

} // namespace qv
