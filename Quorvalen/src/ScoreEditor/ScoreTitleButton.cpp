/*
 * Shows a score's title and byline as one rich-text label and paints a pencil into a margin kept
 * free at its right. Colours are written into the markup and the style sheet, so refresh() has to
 * run on a scheme change as well as on a change of the score.
 */
#include "ScoreEditor/ScoreTitleButton.h"

#include "ScoreEditor/EditorPickers.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScorePickers/CreditLines.h"
#include "ScoreSections/SectionsSymbols.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

namespace qv {

namespace {

// The pencil's size and the space before it.
constexpr double titlePencilSize = 10;
constexpr int titlePencilGap = 5;
// 5 + 10 = 15 pixels. The 10 is titlePencilSize as a whole number, so the two must change
// together.
constexpr int titlePencilRoom = titlePencilGap + 10;

} // namespace

ScoreTitleButton::ScoreTitleButton(ScoreEditorController& editor, QWidget* parent)
    : QLabel(parent), editor_(editor)
{
    setObjectName(QStringLiteral("scoreTitleButton"));
    setFont(BrandType::font(BrandType::sectionTitle()));
    // The byline is set apart as markup; a title is shown as written, whatever it holds.
    setTextFormat(Qt::RichText);
    setToolTip(localized("scores.credits.edit"));
    setAccessibleDescription(localized("scores.credits.edit"));
    registerSectionsSymbols();
    setTrailingPadding(0);
    open_ = EditorPickers::openHeaderSheetFrom(this, editor_);
    connect(&editor_, &ScoreEditorController::changed, this, &ScoreTitleButton::refresh);
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, &ScoreTitleButton::refresh);
    refresh();
}

void ScoreTitleButton::setTrailingPadding(int padding)
{
    // The pencil's room is part of the margin: a padding of 8 gives 15 + 8 = 23, and the text
    // never runs under the pencil.
    setContentsMargins(0, 0, titlePencilRoom + padding, 0);
}

void ScoreTitleButton::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect text = contentsRect();
    // QRect::right() is the last pixel inside, hence the + 1. For contents 100 wide from x = 0,
    // right() is 99 and the centre falls at 99 + 1 + 5 + 5 = 110, so the pencil covers 105 to 115,
    // exactly the reserved room.
    Symbols::paint(painter, "pencil",
                   QPointF(text.right() + 1 + titlePencilGap + titlePencilSize / 2, text.center().y() + 0.5),
                   titlePencilSize, BrandColor::text().color(this));
}

void ScoreTitleButton::refresh()
{
    const Score& score = editor_.score();
    const QString title = QString::fromStdString(score.title);
    const QString byline = CreditLines::byline(score.credits).value_or(QString());
    // Both texts are escaped, or a "<" in a title would be read as markup. They are filled in by a
    // single arg() call, which doesn't search inserted text again, so a "%2" in a title stays as
    // typed.
    setText(byline.isEmpty()
                ? title.toHtmlEscaped()
                : QStringLiteral("%1  <span style='font-size:11px; font-weight:400; color:%2'>%3</span>")
                      .arg(title.toHtmlEscaped(),
                           BrandColor::textSecondary().color(this).name(QColor::HexArgb),
                           byline.toHtmlEscaped()));
    setStyleSheet(QStringLiteral("color: %1;").arg(BrandColor::text().color(this).name(QColor::HexArgb)));
    // The spoken name is made from the unescaped strings, since it isn't read as markup.
    setAccessibleName(byline.isEmpty() ? title : title + QStringLiteral(", ") + byline);
}

} // namespace qv
