#include "ScoreEditor/EditorStatusLine.h"

#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreWidgets/EditorSymbols.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qv {

EditorStatusLine::EditorStatusLine(ScoreEditorController& editor, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    registerEditorSymbols();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("editorStatus"));
    clear_ = new BrandIconButton("xmark.circle.fill", localized("scores.deselect"), this);
    clear_->setFixedSize(18, 18);
    connect(clear_, &QAbstractButton::clicked, &editor_, &ScoreEditorController::clearStatusSelection);
    row->addWidget(text_);
    row->addWidget(clear_);
    connect(&editor_, &ScoreEditorController::changed, this, &EditorStatusLine::refresh);
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, &EditorStatusLine::restyle);
    refresh();
}

void EditorStatusLine::restyle()
{
    const QColor colour = (emphasised_ ? BrandColor::accent() : BrandColor::textTertiary()).color(this);
    text_->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb)));
}

void EditorStatusLine::refresh()
{
    const ScoreEditorController::StatusLine line = editor_.statusLine();
    text_->setText(line.text);
    text_->setFont(BrandType::font(11, line.emphasised ? BrandWeight::semibold : BrandWeight::regular));
    emphasised_ = line.emphasised;
    restyle();
    clear_->setVisible(line.clearable);
}

} // namespace qv
