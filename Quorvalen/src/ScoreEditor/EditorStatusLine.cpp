/*
 * Shows the controller's status line in a label of fixed width beside a clear button. The
 * constructor measures the width once; each change of the editor then refreshes the text, font,
 * colour and button, while a change of colour scheme renews the colour alone.
 */
#include "ScoreEditor/EditorStatusLine.h"

#include "Notation/MusicTermNames.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreWidgets/EditorSymbols.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/SteadyRoom.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace qv {

namespace {

// The caption type, with digits of one width so that a changing position keeps its place.
QFont statusFont(bool emphasised)
{
    // Used both to measure and to draw, so the measured room matches the text shown.
    return BrandType::monospacedDigits(BrandType::font(
        BrandType::caption().size, emphasised ? BrandWeight::semibold : BrandWeight::regular));
}

} // namespace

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
    // Hidden with the selection, it keeps its room.
    keepRoomWhenHidden(*clear_);
    // Must come before the first refresh(), which fixes the label's width from it.
    textRoom_ = widestText();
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
    // The HexArgb form keeps the colour's alpha, which the plain RGB name would drop.
    text_->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb)));
}

// The pad is added to the text's room, not taken from it: with a room of 200 and a pad of 12 the
// label becomes 212 wide and the text still has 200. The refresh applies the new width.
void EditorStatusLine::setLeadingPad(int pad)
{
    text_->setContentsMargins(pad, 0, 0, 0);
    refresh();
}

// Measures sample texts in the font each is shown in, regular for the cursor and semibold for the
// selection. As digits share one width, 888 stands for any number of three digits.
int EditorStatusLine::widestText()
{
    const QFontMetrics regular(statusFont(false));
    const QFontMetrics strong(statusFont(true));
    int widest = regular.horizontalAdvance(
        localizedFormat("scores.cursor", {std::int64_t(888), decimalText(8.88, 2).toStdString()}));
    widest = std::max(
        widest, strong.horizontalAdvance(QString::fromStdString(localizedCount("scores.selected", 888))));
    std::vector<std::string> names{"C♯4", localized("scores.rest").toStdString()};
    for (RhythmicValue value : allRhythmicValues)
        names.push_back(MusicTermNames::durationName(NotatedDuration(value, 2), true));
    for (const std::string& name : names)
        widest = std::max(widest, strong.horizontalAdvance(localizedFormat("scores.editing", {name})));
    // One pixel to spare, so the widest sample stays below the limit at which it would be cut.
    return widest + 1;
}

void EditorStatusLine::refresh()
{
    const ScoreEditorController::StatusLine line = editor_.statusLine();
    const QFont font = statusFont(line.emphasised);
    const QMargins pad = text_->contentsMargins();
    text_->setFixedWidth(textRoom_ + pad.left() + pad.right());
    // Cut with the new font's metrics, since the label still has its previous font here, and to
    // the room without the pad.
    text_->setText(QFontMetrics(font).elidedText(line.text, Qt::ElideRight, textRoom_));
    text_->setFont(font);
    // Set before restyle(), which picks the colour from it.
    emphasised_ = line.emphasised;
    restyle();
    clear_->setVisible(line.clearable);
}

} // namespace qv
