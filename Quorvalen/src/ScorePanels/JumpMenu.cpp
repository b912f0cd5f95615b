/*
 * Shows the stored jump on a palette row and, when clicked, opens a dropdown of the jumps in
 * ScoreMarks::allJumps. A pick goes through picked to the apply callback. The row does not update
 * current_ itself, so a row built anew is what shows the result.
 */
#include "ScorePanels/JumpMenu.h"

#include "QuorvalenDesign/PopupPlace.h"
#include "ScorePanels/MarkHelpTexts.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/Symbols.h"

namespace qv {

JumpMenu::JumpMenu(std::optional<ScoreMarks::Jump> current, std::int64_t measure, Apply apply,
                   QWidget* parent)
    : PaletteMenuRow(
        QStringLiteral("D.C. / D.S."),
        [](QPainter& painter, const QRectF& box, const QColor& color) {
            Symbols::paint(painter, "arrow.uturn.backward", box.center(), 11, color, QFont::Bold);
        },
        parent),
      current_(current), apply_(std::move(apply))
{
    setValue(current ? std::optional(MarkHelpTexts::jumpShortName(*current)) : std::nullopt,
             current.has_value());
    // The same measure is passed as both ends, so the place named is a single measure.
    setToolTip(localized("scores.marks.group.jumps") + QLatin1Char('\n')
               + MarkHelpTexts::measurePlace(measure, measure));
    setAccessibleName(localized("scores.marks.group.jumps"));
    setSpokenValue(current ? MarkHelpTexts::jump(*current) : QString());
    connect(this, &QAbstractButton::clicked, this, &JumpMenu::open);
}

std::optional<ScoreMarks::Jump> JumpMenu::picked(const std::optional<ScoreMarks::Jump>& current,
                                                 ScoreMarks::Jump jump)
{
    return current == jump ? std::nullopt : std::optional(jump);
}

void JumpMenu::open()
{
    // A second click while a list exists does nothing. list_ is a QPointer and turns null once the
    // list is destroyed, which lets the row open again.
    if (list_ != nullptr)
        return;
    options_.clear();
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < ScoreMarks::allJumps.size(); ++i) {
        // Options follow the order of allJumps, so the index handed back by the list can be used
        // directly on that array.
        options_.push_back({QVariant(static_cast<int>(i)),
                            MarkHelpTexts::jumpShortName(ScoreMarks::allJumps[i]), std::nullopt});
        if (current_ == ScoreMarks::allJumps[i])
            chosen = i;
    }
    auto* list = new ScoreDropdownList(
        options_, chosen, 200,
        [this](std::size_t index) {
            if (list_ != nullptr)
                list_->close();
            apply_(picked(current_, ScoreMarks::allJumps[index]));
        },
        this);
    list_ = list;
    // Starts from the row's top right corner in screen coordinates and is then adjusted by
    // keptOnScreen.
    list->move(popupplace::keptOnScreen(*this, mapToGlobal(QPoint(width(), 0)), list->size()));
    list->show();
    list->setFocus(Qt::PopupFocusReason);
}

} // namespace qv
