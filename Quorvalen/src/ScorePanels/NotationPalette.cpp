/*
 * Builds all its widgets once, in the constructor, from one snapshot of the marks held in `keys_`.
 * Keys added through addKey() get their chosen state and their finished result right away, while
 * the jump menu and the clear key work out theirs when used, from the same snapshot. Both paths
 * end in press(), which forwards a result to `apply_`. Nothing here updates `keys_` afterwards, so
 * a press shows in the palette after the host has built a new one.
 */
#include "ScorePanels/NotationPalette.h"

#include "Notation/SectionChip.h"
#include "Notation/SectionNames.h"
#include "ScorePanels/JumpMenu.h"
#include "ScorePanels/MarkHelpTexts.h"
#include "ScorePanels/MarkKey.h"
#include "ScoreWidgets/PaletteRubric.h"
#include "ScoreWidgets/SymbolTextButton.h"
#include "Shell/Localization/Localizer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

namespace {

// Gives the localization key of a rubric's title; the last return is reached just for a value
// outside the enum.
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
    // These become the second tooltip line and must name the measures that NotationPaletteKeys
    // really changes: `first` for starts, signs and rehearsal labels, `last` for repeat ends, "To
    // Coda" and "Fine", `range` for endings and clearing.
    const QString first = MarkHelpTexts::measurePlace(measures.lower, measures.lower);
    const QString last = MarkHelpTexts::measurePlace(measures.upper, measures.upper);
    const QString range = MarkHelpTexts::measurePlace(measures.lower, measures.upper);
    using Rubric = NotationPaletteKeys::Rubric;
    constexpr double square = MarkKey::squareWidth;
    constexpr double chip = MarkKey::chipWidth;
    // addRubric() runs the lambda before it returns, so the lambdas may capture the constructor's
    // locals by reference. Handlers that run later must not do so.
    addRubric(Rubric::repeats, [&](QVBoxLayout& content) {
        QHBoxLayout* row = keyRow(content);
        const QString start = QStringLiteral("\U0001D106");
        row->addWidget(addKey(new MarkKey(square, start, MarkKey::repeatSign(start, std::nullopt)),
                              keys_.repeatStartSelected(), localized("scores.marks.help.repeatStart"), first,
                              keys_.flipRepeatStart()));
        const QString end = QStringLiteral("\U0001D107");
        for (std::int64_t count : NotationPaletteKeys::repeatCounts) {
            // A repeat played twice is drawn without a number, so the counts 2, 3 and 4 give a
            // bare sign, a 3 and a 4.
            const auto shown = count >= 3 ? std::optional(count) : std::nullopt;
            row->addWidget(addKey(new MarkKey(square, end, MarkKey::repeatSign(end, shown)),
                                  keys_.repeatEndSelected(count), MarkHelpTexts::repeatEnd(count), last,
                                  keys_.pressRepeatEnd(count)));
        }
        row->addStretch(1);
    });
    addRubric(Rubric::endings, [&](QVBoxLayout& content) {
        QHBoxLayout* row = keyRow(content);
        for (const auto& ending : NotationPaletteKeys::endings()) {
            const QString label = NotationPaletteKeys::endingLabel(ending);
            row->addWidget(addKey(new MarkKey(square, label, MarkKey::ending(label)),
                                  keys_.endingSelected(ending), MarkHelpTexts::ending(label), range,
                                  keys_.pressEnding(ending)));
        }
        row->addStretch(1);
    });
    addRubric(Rubric::jumps, [&](QVBoxLayout& content) {
        content.setSpacing(8);
        QHBoxLayout* row = keyRow(content);
        row->addWidget(addKey(
            new MarkKey(square, QStringLiteral("\U0001D10B"), MarkKey::sign(MarksBand::Sign::segno, 17)),
            keys_.segnoSelected(), localized("scores.marks.help.segno"), first, keys_.flipSegno()));
        row->addWidget(addKey(
            new MarkKey(square, QStringLiteral("\U0001D10C"), MarkKey::sign(MarksBand::Sign::coda, 16)),
            keys_.codaSelected(), localized("scores.marks.help.coda"), first, keys_.flipCoda()));
        row->addStretch(1);
        QGridLayout* grid = keyGrid(content);
        const QString toCoda = QStringLiteral("To Coda");
        const QString fine = QStringLiteral("Fine");
        grid->addWidget(addKey(new MarkKey(chip, toCoda, MarkKey::words(toCoda)), keys_.toCodaSelected(),
                               localized("scores.marks.help.toCoda"), last, keys_.flipToCoda()),
                        0, 0);
        grid->addWidget(addKey(new MarkKey(chip, fine, MarkKey::words(fine)), keys_.fineSelected(),
                               localized("scores.marks.help.fine"), last, keys_.flipFine()),
                        0, 1);
        // The choice is unknown until the user makes it, so the result is computed in the callback
        // instead of being stored beforehand as for the keys. It captures just `this`, because it
        // outlives the constructor. Choosing the jump already stored gives no result, and press()
        // then does nothing.
        auto* menu = new JumpMenu(
            keys_.jump(), measures_.upper,
            [this](const std::optional<ScoreMarks::Jump>& jump) { press(keys_.setJump(jump)); }, this);
        content.addWidget(menu, 0, Qt::AlignLeft);
    });
    addRubric(Rubric::rehearsal, [&](QVBoxLayout& content) {
        QGridLayout* grid = keyGrid(content);
        int index = 0;
        for (const std::string label : standardSectionNames) {
            // The standard name itself goes into the marks and the selection test; the localized
            // name is for the key alone. Stored labels therefore do not change with the language.
            grid->addWidget(
                addKey(new MarkKey(chip, localizedScoreSectionName(label), MarkKey::rehearsal(label)),
                       keys_.rehearsalSelected(label), MarkHelpTexts::rehearsal(label), first,
                       keys_.pressRehearsal(label)),
                index / 2, index % 2);
            ++index;
        }
    });
    // Without a mark in the range the key is not created and `clear_` stays null, so callers of
    // clearKey() must expect null.
    if (keys_.showsClear()) {
        auto* clear = new SymbolTextButton("xmark.circle", localized("scores.marks.clear"), this);
        clear->setToolTip(localized("scores.marks.clear") + QLatin1Char('\n') + range);
        connect(clear, &QAbstractButton::clicked, this, [this] { press(keys_.clear()); });
        column_->addSpacing(8);
        column_->addWidget(clear, 0, Qt::AlignLeft);
        clear_ = clear;
    }
    // Takes up the spare height, so the rubrics stay together at the top when some are collapsed.
    column_->addStretch(1);
}

QHBoxLayout* NotationPalette::keyRow(QVBoxLayout& content)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Adding the row to `content` first hands over its ownership and ties it to the rubric's body,
    // so widgets put into the row later become children of that body.
    content.addLayout(row);
    return row;
}

QGridLayout* NotationPalette::keyGrid(QVBoxLayout& content)
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Keeps the grid at its own size in the top left corner; without it the columns would spread
    // over the width of the rubric.
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    content.addLayout(grid);
    return grid;
}

// Creates the rubric, lets `content` fill a fresh body through its layout, and then hands the body
// over. The order of the calls in the constructor is the order on screen, since each rubric is
// appended to `column_`.
void NotationPalette::addRubric(NotationPaletteKeys::Rubric rubric,
                                const std::function<void(QVBoxLayout&)>& content)
{
    // The raw value passed beside the defaults store stays the same in all languages, unlike the
    // title.
    auto* shown = new PaletteRubric(localized(rubricTitleKey(rubric)), NotationPaletteKeys::rawValue(rubric),
                                    &defaults_, this);
    shown->setCarries(keys_.carries(rubric));
    auto* body = new QWidget(shown);
    auto* box = new QVBoxLayout(body);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(6);
    content(*box);
    shown->setContent(body);
    // Kept for rubricHeader(); the pointer does not own the header, which belongs to the rubric.
    headers_.emplace_back(rubric, shown->header());
    column_->addWidget(shown);
}

// Takes a key made without a parent and makes it a child of the palette, until the layout it is
// added to moves it into the rubric's body. `result` is the complete set of marks that a press
// hands on, not a difference.
MarkKey* NotationPalette::addKey(MarkKey* key, bool selected, const QString& name, const QString& place,
                                 std::optional<ScoreMarks> result)
{
    key->setParent(this);
    key->setChosen(selected);
    key->setToolTip(name + QLatin1Char('\n') + place);
    // key() finds keys by this text, so it holds the name without the place.
    key->setAccessibleName(name);
    // `result` is captured by value and lives as long as the connection. Pressing the same key
    // twice on one palette hands out the same marks twice; it does not toggle back.
    connect(key, &QAbstractButton::clicked, this, [this, result] { press(result); });
    return key;
}

// The common end of keys, jump menu and clear key. An empty result means the marks would stay as
// they are, and the host is not called.
void NotationPalette::press(const std::optional<ScoreMarks>& result)
{
    if (result)
        apply_(*result);
}

std::vector<QAbstractButton*> NotationPalette::keys() const
{
    // The search has to go through all descendants, because the keys sit in the rubric bodies and
    // not directly under the palette. The clear key is reached through clearKey().
    std::vector<QAbstractButton*> found;
    for (auto* chip : findChildren<MarkKey*>())
        found.push_back(chip);
    return found;
}

// The name is the localized help text given to addKey(), so it depends on the current language;
// the first match wins, and null means there is none.
QAbstractButton* NotationPalette::key(const QString& name) const
{
    for (auto* chip : findChildren<MarkKey*>())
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
