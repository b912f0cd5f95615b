/*
 * Builds a form of five text fields over a cancel and a confirm button, and hands the result to
 * two callbacks. The constructor fills the fields from the given title and credits, then ties the
 * confirm button to the title's validity. Confirming reads the fields back by row number, so the
 * row order is shared between building and reading. Neither path hides the dialog: whoever
 * supplied the callbacks has to do that.
 */
#include "ScorePickers/ScoreHeaderSheet.h"

#include "ScorePickers/CreditLines.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandType.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

ScoreHeaderSheet::ScoreHeaderSheet(const QString& title, const ScoreCredits& credits,
                                   std::function<void(const QString&, const ScoreCredits&)> apply,
                                   std::function<void()> cancel, QWidget* parent)
    : QDialog(parent), apply_(std::move(apply)), cancel_(std::move(cancel))
{
    setObjectName(QStringLiteral("scoreHeaderSheet"));
    setWindowTitle(localized("scores.credits.title"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(440);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    auto* heading = new QLabel(localized("scores.credits.title"), this);
    QFont headingFont = BrandType::font(BrandType::sectionTitle());
    headingFont.setBold(true);
    heading->setFont(headingFont);
    column->addWidget(heading);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // Row numbers carry meaning: 0 is the title, then artist, album, words and music as 1 to 4.
    // The values below and the reads in confirm() must follow the same order, or a credit lands in
    // another's place.
    const std::array<const char*, 5> labels{"scores.title", "scores.credits.artist", "scores.credits.album",
                                            "scores.credits.words", "scores.credits.music"};
    const std::array<std::string, 5> values{title.toStdString(), credits.artist, credits.album, credits.words,
                                            credits.music};
    for (std::size_t row = 0; row < labels.size(); ++row) {
        auto* label = new QLabel(localized(labels[row]), this);
        label->setFont(BrandType::font(BrandType::control()));
        auto* field = new QLineEdit(QString::fromStdString(values[row]), this);
        field->setAccessibleName(label->text());
        label->setBuddy(field);
        grid->addWidget(label, int(row), 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(field, int(row), 1);
        fields_[row] = field;
    }
    column->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancelButton_ = new QPushButton(localized("scores.cancel"), this);
    // Dialog push buttons are auto-default unless told otherwise, and one with focus would take
    // over Return from the confirm button.
    cancelButton_->setAutoDefault(false);
    confirm_ = new QPushButton(localized("scores.credits.confirm"), this);
    confirm_->setDefault(true);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(confirm_);
    column->addLayout(buttons);

    connect(cancelButton_, &QPushButton::clicked, this, &ScoreHeaderSheet::reject);
    connect(confirm_, &QPushButton::clicked, this, &ScoreHeaderSheet::confirm);
    // Needs the loop above to have run, since titleField() is null until row 0 is stored.
    connect(titleField(), &QLineEdit::textChanged, this,
            [this](const QString& text) { confirm_->setEnabled(CreditLines::canConfirm(text)); });
    // textChanged reports only later edits, so the state for the initial title is set here.
    confirm_->setEnabled(CreditLines::canConfirm(titleField()->text()));
    // The fields take the width the labels leave; the height follows the content.
    setFixedHeight(sizeHint().height());
}

void ScoreHeaderSheet::confirm()
{
    // The same test as the button's, repeated so that apply_ is reached only with a title it
    // accepts.
    if (!CreditLines::canConfirm(titleField()->text()))
        return;
    const ScoreCredits credits(field(1)->text().toStdString(), field(2)->text().toStdString(),
                               field(3)->text().toStdString(), field(4)->text().toStdString());
    if (apply_)
        apply_(titleField()->text(), credits);
}

// Replaces QDialog's own reject, which would hide the dialog; without a cancel callback nothing
// happens at all.
void ScoreHeaderSheet::reject()
{
    // Escape and the cancel button both end here; the presenter closes the sheet.
    if (cancel_)
        cancel_();
}

} // namespace qv
