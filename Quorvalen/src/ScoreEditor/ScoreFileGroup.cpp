/*
 * Builds the row of file controls for one score editor and keeps it in step with the score. The
 * constructor makes the controls once; refresh() then rewrites their labels, symbols, visibility
 * and enabled state from the controller, first directly and afterwards on its changed() signal.
 * Clicks on the sections and lyrics buttons leave as signals for the host, while the save button
 * calls the controller itself.
 */
#include "ScoreEditor/ScoreFileGroup.h"

#include "Presets/PresetSymbols.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreExport/ScoreExportButton.h"
#include "ScoreWidgets/EditorSymbols.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>

namespace qv {

QString countedLabel(const QString& label, std::size_t count)
{
    if (count == 0)
        return label;
    return label + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
}

ScoreFileGroup::ScoreFileGroup(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setObjectName(QStringLiteral("scoreFileGroup"));
    registerEditorSymbols();
    // The save button draws the tray arrows of the preset files.
    registerPresetSymbols();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    sections_ = new BrandButton(BrandButtonKind::quiet, localized("scores.sections"), this);
    sections_->setSymbol("rectangle.split.3x1");
    sections_->setToolTip(localized("scores.sections.title"));
    connect(sections_, &QAbstractButton::clicked, this, &ScoreFileGroup::sectionsRequested);
    lyrics_ = new BrandButton(BrandButtonKind::quiet, localized("scores.lyrics"), this);
    lyrics_->setSymbol("text.quote");
    lyrics_->setToolTip(localized("scores.lyrics.title"));
    connect(lyrics_, &QAbstractButton::clicked, this, &ScoreFileGroup::lyricsRequested);
    // Without a store export_ stays null, so the loop that fills the row and refresh() both test
    // it before use.
    if (defaults != nullptr)
        export_ = new ScoreExportButton(editor_.score(), *defaults, this);
    save_ = new BrandButton(BrandButtonKind::secondary, localized("scores.save"), this);
    connect(save_, &QAbstractButton::clicked, &editor_, [this] { editor_.save(); });
    auto* error =
        new TokenLabel(QString(), BrandType::font(BrandType::caption()), BrandColor::danger(), this);
    error->setObjectName(QStringLiteral("editorErrorLine"));
    // One line that ends in an ellipsis: a long message never widens the row past its window.
    error->setElided(true);
    error_ = error;
    // The order of this list is the order in the row.
    for (QWidget* control : std::initializer_list<QWidget*>{sections_, lyrics_, export_, save_, error_})
        if (control != nullptr)
            row->addWidget(control, 0, Qt::AlignVCenter);
    connect(&editor_, &ScoreEditorController::changed, this, &ScoreFileGroup::refresh);
    // The first refresh comes last because it uses all the controls but export_ without a null
    // check.
    refresh();
}

void ScoreFileGroup::refresh()
{
    const Score& score = editor_.score();
    const std::size_t sectionCount = score.sections.sections().size();
    // The sections button disappears at a count of 0, whereas the lyrics button stays and merely
    // loses its number: 3 lines add " (3)" to its label, no lines leave the label bare.
    sections_->setVisible(sectionCount > 0);
    sections_->setText(countedLabel(localized("scores.sections"), sectionCount));
    lyrics_->setText(countedLabel(localized("scores.lyrics"), score.lyrics.lines().size()));
    if (export_ != nullptr)
        export_->setScore(score);
    const bool pending = editor_.hasUnsavedChanges();
    save_->setText(localized(pending ? "scores.save.pending" : "scores.save"));
    save_->setSymbol(pending ? "square.and.arrow.down.fill" : "square.and.arrow.down");
    // A score with notes can always be written again; a library score emptied of its notes
    // too, so that the emptying reaches the library.
    save_->setEnabled(!score.isEmpty() || pending);
    // With no error the text is cleared as well as hidden, so an old message doesn't linger in the
    // label.
    const std::optional<QString>& error = editor_.errorText();
    error_->setText(error.value_or(QString()));
    error_->setVisible(error.has_value());
}

} // namespace qv
