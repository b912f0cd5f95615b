#include "ScorePanels/NotationPalette.h"

#include "Notation/SectionNames.h"
#include "ScorePanels/JumpMenu.h"
#include "ScorePanels/MarkHelpTexts.h"
#include "ScorePanels/PaletteRubrics.h"
#include "ScorePanels/SheetChip.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

const char* rubricTitleKey(NotationPaletteKeys::Rubric rubric)
{
    switch (rubric) {
    case NotationPaletteKeys::Rubric::repeats:
        return "scores.marks.group.repeats";
    case NotationPaletteKeys::Rubric::endings:
        return "scores.marks.group.endings";
    case NotationPaletteKeys::Rubric::jumps:
        return "scores.marks.group.jumps";
    case NotationPaletteKeys::Rubric::rehearsal:
        return "scores.marks.group.rehearsal";
    }
    return "";
}

} // namespace

NotationPalette::NotationPalette(ScoreMarks marks, MeasureRange measures,
                                 std::function<void(const ScoreMarks&)> apply, DefaultsStore& defaults,
                                 QWidget* parent)
    : QWidget(parent), keys_(std::move(marks), measures), measures_(measures), apply_(std::move(apply)),
      defaults_(defaults)
{
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    const QString first = MarkHelpTexts::measurePlace(measures.lower, measures.lower);
    const QString last = MarkHelpTexts::measurePlace(measures.upper, measures.upper);
    const QString range = MarkHelpTexts::measurePlace(measures.lower, measures.upper);
    using Rubric = NotationPaletteKeys::Rubric;
    addRubric(Rubric::repeats, [&](QVBoxLayout& content) {
        QWidget* row = nullptr;
        addKey(content, row, QStringLiteral("\U0001D106"), keys_.repeatStartSelected(),
               localized("scores.marks.help.repeatStart"), first, keys_.flipRepeatStart());
        for (std::int64_t count : NotationPaletteKeys::repeatCounts)
            addKey(content, row,
                   QStringLiteral("\U0001D107") + (count >= 3 ? QString::number(count) : QString()),
                   keys_.repeatEndSelected(count), MarkHelpTexts::repeatEnd(count), last,
                   keys_.pressRepeatEnd(count));
    });
    addRubric(Rubric::endings, [&](QVBoxLayout& content) {
        QWidget* row = nullptr;
        for (const auto& ending : NotationPaletteKeys::endings()) {
            const QString label = NotationPaletteKeys::endingLabel(ending);
            addKey(content, row, label, keys_.endingSelected(ending), MarkHelpTexts::ending(label), range,
                   keys_.pressEnding(ending));
        }
    });
    addRubric(Rubric::jumps, [&](QVBoxLayout& content) {
        QWidget* row = nullptr;
        addKey(content, row, QStringLiteral("\U0001D10B"), keys_.segnoSelected(),
               localized("scores.marks.help.segno"), first, keys_.flipSegno());
        addKey(content, row, QStringLiteral("\U0001D10C"), keys_.codaSelected(),
               localized("scores.marks.help.coda"), first, keys_.flipCoda());
        row = nullptr;
        addKey(content, row, QStringLiteral("To Coda"), keys_.toCodaSelected(),
               localized("scores.marks.help.toCoda"), last, keys_.flipToCoda());
        addKey(content, row, QStringLiteral("Fine"), keys_.fineSelected(),
               localized("scores.marks.help.fine"), last, keys_.flipFine());
        auto* menu = new JumpMenu(
            keys_.jump(), measures_.upper,
            [this](const std::optional<ScoreMarks::Jump>& jump) { press(keys_.setJump(jump)); }, this);
        content.addWidget(menu);
    });
    addRubric(Rubric::rehearsal, [&](QVBoxLayout& content) {
        QWidget* row = nullptr;
        int inRow = 0;
        for (const std::string& label : NotationPaletteKeys::rehearsalLabels()) {
            if (inRow++ % 2 == 0)
                row = nullptr;
            addKey(content, row, localizedScoreSectionName(label), keys_.rehearsalSelected(label),
                   MarkHelpTexts::rehearsal(label), first, keys_.pressRehearsal(label));
        }
    });
    if (keys_.showsClear()) {
        auto* clear = new QPushButton(localized("scores.marks.clear"), this);
        clear->setFlat(true);
        clear->setToolTip(localized("scores.marks.clear") + QLatin1Char('\n') + range);
        connect(clear, &QPushButton::clicked, this, [this] { press(keys_.clear()); });
        column_->addSpacing(8);
        column_->addWidget(clear);
        clear_ = clear;
    }
    column_->addStretch(1);
}

void NotationPalette::addRubric(NotationPaletteKeys::Rubric rubric,
                                const std::function<void(QVBoxLayout&)>& content)
{
    const std::string id = NotationPaletteKeys::rawValue(rubric);
    if (PaletteRubrics::isHidden(defaults_, id))
        return;
    const bool open = PaletteRubrics::isOpen(defaults_, id);
    auto* header =
        new QPushButton(BrandType::styledText(BrandType::label(), localized(rubricTitleKey(rubric)))
                            + (keys_.carries(rubric) ? QStringLiteral("  \u25CF") : QString()),
                        this);
    header->setFlat(true);
    header->setFont(BrandType::textFont(BrandType::label()));
    header->setAccessibleName(localized(rubricTitleKey(rubric)));
    header->setAccessibleDescription(localized(open ? "a11y.expanded" : "a11y.collapsed"));
    connect(header, &QPushButton::clicked, this,
            [this, id, open] { PaletteRubrics::setOpen(defaults_, id, !open); });
    headers_.emplace_back(rubric, header);
    column_->addWidget(header);
    if (!open)
        return;
    auto* box = new QVBoxLayout;
    box->setSpacing(6);
    box->setContentsMargins(0, 0, 0, 10);
    content(*box);
    column_->addLayout(box);
}

QAbstractButton* NotationPalette::addKey(QVBoxLayout& column, QWidget*& row, const QString& face,
                                         bool selected, const QString& name, const QString& place,
                                         std::optional<ScoreMarks> result)
{
    if (row == nullptr) {
        row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->addStretch(1);
        column.addWidget(row);
    }
    auto* key = new SheetChip(face, false, std::nullopt, row);
    key->setChosen(selected);
    key->setToolTip(name + QLatin1Char('\n') + place);
    key->setAccessibleName(name);
    connect(key, &QAbstractButton::clicked, this, [this, result] { press(result); });
    auto* layout = static_cast<QHBoxLayout*>(row->layout());
    layout->insertWidget(layout->count() - 1, key);
    return key;
}

void NotationPalette::press(const std::optional<ScoreMarks>& result)
{
    if (result)
        apply_(*result);
}

std::vector<QAbstractButton*> NotationPalette::keys() const
{
    std::vector<QAbstractButton*> found;
    for (auto* chip : findChildren<SheetChip*>())
        found.push_back(chip);
    return found;
}

QAbstractButton* NotationPalette::key(const QString& name) const
{
    for (auto* chip : findChildren<SheetChip*>())
        if (chip->accessibleName() == name)
            return chip;
    return nullptr;
}

QAbstractButton* NotationPalette::rubricHeader(NotationPaletteKeys::Rubric rubric) const
{
    for (const auto& [which, header] : headers_)
        if (which == rubric)
            return header;
    return nullptr;
}

} // namespace qv
