/*
 * Connects a signature picker and a remove button to one apply callback, both acting at the
 * measure last given. setScore stores the metre and measure, then refreshes titles, tooltips and
 * the lit state from them. Choices go out through the callback and leave the stored score alone,
 * so a new signature shows here only after setScore brings the changed score back.
 */
#include "ScorePickers/SignaturePalette.h"

#include "ScorePickers/PickerSymbols.h"
#include "ScorePickers/SignatureChoices.h"
#include "ScorePickers/TimeSignaturePicker.h"
#include "ScoreWidgets/SymbolTextButton.h"
#include "Shell/Localization/Localizer.h"

#include <QVBoxLayout>

#include <utility>

namespace qv {

// score_ starts as an empty score because the picker asks for its signature while it is being
// constructed.
SignaturePalette::SignaturePalette(Apply apply, DefaultsStore* defaults, QWidget* parent)
    : PaletteRubric(localized("scores.palette.signature"), "signature", defaults, parent),
      apply_(std::move(apply)), score_(Uuid::random(), ScoreContent{})
{
    registerPickerSymbols();
    setObjectName(QStringLiteral("signaturePalette"));
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Both functions read score_ and measure_ when called, so the picker needs no new binding
    // after setScore. A title is passed, if only an empty one, because its presence selects the
    // palette row's look.
    picker_ = new TimeSignaturePicker({[this] { return SignatureChoices::signatureHere(score_, measure_); },
                                       [this](const TimeSignature& signature) {
                                           if (apply_)
                                               apply_(signature, measure_);
                                       }},
                                      QString(), body);
    column->addWidget(picker_);
    remove_ = new SymbolTextButton("xmark.circle", localized("scores.signature.remove"), body);
    remove_->setObjectName(QStringLiteral("signatureRemove"));
    connect(remove_, &QAbstractButton::clicked, this, [this] {
        if (apply_)
            apply_(SignatureChoices::removal(score_, measure_), measure_);
    });
    column->addWidget(remove_, 0, Qt::AlignLeft);
    remove_->setVisible(false);
    setContent(body);
}

bool SignaturePalette::carries() const
{
    return SignatureChoices::hasChange(score_, measure_);
}

void SignaturePalette::setScore(const Score& score, std::int64_t measure)
{
    // The choices read the metre alone: the notes, copied at every change of the editor,
    // would cost the whole score each time.
    ScoreContent metre;
    metre.tempo = score.tempo;
    metre.signatureChanges = score.signatureChanges;
    // Keeps the score's id while leaving everything but the metre at its defaults.
    score_ = Score(score.id(), std::move(metre));
    measure_ = measure;
    const auto measureArgument = std::vector<FormatArgument>{measure};
    picker_->setTitle(localizedFormat("scores.marks.help.at", measureArgument));
    picker_->setToolTip(localizedFormat("scores.signature.fromHere", measureArgument));
    // Comes after score_ and measure_ are stored: this call refreshes the picker, which would
    // otherwise draw the previous signature.
    picker_->setPaletteActive(carries());
    remove_->setToolTip(localized("scores.signature.remove") + QLatin1Char('\n')
                        + localizedFormat("scores.marks.help.at", measureArgument));
    remove_->setVisible(carries());
    setCarries(carries());
}

} // namespace qv
