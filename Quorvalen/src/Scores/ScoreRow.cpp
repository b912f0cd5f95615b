/*
 * Shows one score as a single line and gives assistive tools the same facts as text. The
 * constructor joins them once into the accessible name, while paintEvent reads the score again at
 * each repaint and moves a running x from left to right: selection mark, five text cells, chord
 * badge, then the date in the width that is left. A change to a column therefore belongs both in
 * the constructor's list and in paintEvent's table.
 */
#include "Scores/ScoreRow.h"

#include "Notation/ScoreFacts.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "ScoreWidgets/EditorSymbols.h"
#include "Scores/ScoreGridBadge.h"
#include "Shell/Localization/Localizer.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QStringList>

#include <array>

namespace qv {

namespace {

constexpr int rowHeight = 34;
constexpr int padding = 10;
constexpr int spacing = 14;
constexpr int markSize = 14;

// The day is the local one: fromSecsSinceEpoch gives local time, so a score saved near midnight
// UTC can show the neighbouring date.
QString shortDate(Timestamp time)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(seconds).date(), QLocale::ShortFormat);
}

} // namespace

ScoreRow::ScoreRow(const Score& score, bool selected, QWidget* parent) : ScoreItem(score, selected, parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    registerEditorSymbols();
    // The row reads its own columns together, the selection mark aside: a card's credits are
    // not among them, its date is.
    QStringList texts{QString::fromStdString(score.title),
                      QString::fromStdString(score.tempo.signature().label()),
                      ScoreFacts::tempoText(score.tempo.bpm()),
                      ScoreFacts::keyName(score.displayedKeySignature()), ScoreFacts::measuresText(score)};
    // An empty spoken text is left out, so the joined name has no blank item between two commas.
    if (const QString chords = ScoreGridBadge::spokenText(int(score.grid.entries().size()));
        !chords.isEmpty())
        texts << chords;
    texts << shortDate(score.modified);
    setAccessibleName(texts.join(QStringLiteral(", ")));
}

QSize ScoreRow::sizeHint() const
{
    return {760, rowHeight};
}

void ScoreRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isSelected())
        p.fillRect(rect(), BrandColor::accent().color(this, 0.12));
    const Score& s = score();
    double x = padding;
    // Centred by height: in a row of 34 the mark starts at (34 - 14) / 2 = 10 and ends at 24.
    const QRectF mark(x, (height() - markSize) / 2.0, markSize, markSize);
    if (isSelected()) {
        p.setBrush(BrandColor::accent().color(this));
        p.setPen(Qt::NoPen);
        p.drawEllipse(mark);
        p.setPen(QPen(BrandColor::ink().color(this), 1.6));
        p.drawPolyline(QPolygonF({mark.center() + QPointF(-3.5, 0), mark.center() + QPointF(-1, 2.5),
                                  mark.center() + QPointF(3.5, -2.5)}));
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(BrandColor::textTertiary().color(this), 1.2));
        // The inset of 0.6 is half the pen's 1.2, so the stroke stays inside the square that the
        // filled mark uses.
        p.drawEllipse(mark.adjusted(0.6, 0.6, -0.6, -0.6));
    }
    x += markSize + spacing;
    const int chords = int(s.grid.entries().size());
    // Positions in the table below; they must follow its rows when a column is added or moved.
    constexpr std::size_t tempoCell = 2;
    constexpr std::size_t keyCell = 3;
    const std::array<std::pair<QString, int>, 6> cells = {{
        {QString::fromStdString(s.title), 220},
        {QString::fromStdString(s.tempo.signature().label()), 70},
        {ScoreFacts::tempoText(s.tempo.bpm()), 60},
        {ScoreFacts::keyName(s.displayedKeySignature()), 120},
        {ScoreFacts::measuresText(s), 90},
        {QString(), 60},
    }};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool isTitle = i == 0;
        const bool isBadge = i == cells.size() - 1;
        // The font is set before the text is drawn because fontMetrics() measures with the
        // painter's current font when eliding.
        p.setFont(isTitle ? BrandType::font(BrandType::body().size, BrandWeight::semibold)
                          : BrandType::font(BrandType::caption()));
        p.setPen((isTitle ? BrandColor::text() : BrandColor::textSecondary()).color(this));
        const QRectF cell(x, 0, cells[i].second, height());
        if (isBadge) {
            ScoreGridBadge::paint(p, cell, chords, this);
            x += cells[i].second + spacing;
            continue;
        }
        // The tempo's note value stands as tall as its digits, which the text font's own
        // fallback would draw at half their height; the key's signs take the music face too.
        if (i == tempoCell || i == keyCell)
            BrandMusicText::draw(p, cell, cells[i].first, BrandType::caption());
        else
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(cells[i].first, Qt::ElideRight, cells[i].second));
        // The title starts at 10 + 14 + 14 = 38, so the metre starts at 38 + 220 + 14 = 272.
        x += cells[i].second + spacing;
    }
    // Digits of one width: the dates of the list line up whatever their digits.
    p.setFont(BrandType::monospacedDigits(BrandType::font(BrandType::caption())));
    p.setPen(BrandColor::textSecondary().color(this));
    // After the loop x is 38 + 620 + 6 * 14 = 742, so a row 1000 wide gives the date 1000 - 742 -
    // 10 = 248.
    p.drawText(QRectF(x, 0, width() - x - padding, height()), Qt::AlignRight | Qt::AlignVCenter,
               shortDate(s.modified));
}

} // namespace qv
