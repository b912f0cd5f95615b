/*
 * Builds a help page as one vertical column of titles, texts and three-column tables of drawn
 * signs. For each table a function gathers its rows as SignRowFacts, and signTable passes them
 * through signRow, which wraps each in a closure that creates its three cells. The sign cell holds
 * a SignChip, which calls the row's painter again at every paint event. Painters therefore run
 * long after the table functions have returned and carry copies of the ink, font and text they
 * need. The ink is fixed when the page is made, so another ink needs a new page.
 */
#include "Help/NotationSignsPage.h"

#include "Help/HelpBlocks.h"
#include "Help/HelpSymbols.h"
#include "Notation/EngravingGlyphs.h"
#include "Notation/FigureGlyph.h"
#include "Notation/MusicTermNames.h"
#include "Notation/SectionChip.h"
#include "Notation/SectionNames.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenModels/Notation/Tuplet.h"
#include "QuorvalenModels/Theory/PluralRule.h"
#include "ScorePanels/LinkGlyph.h"
#include "ScorePanels/MarksBand.h"
#include "ScorePanels/MarksBandDrawing.h"
#include "ScorePickers/ArticulationPicker.h"
#include "ScorePickers/TechniqueChoices.h"
#include "ScorePickers/TimeSignaturePicker.h"
#include "ScoreWidgets/CompactDecimal.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace qv::NotationSignsPage {

namespace {

using SignPainter = std::function<void(QPainter& painter, const QRectF& chip)>;

// A sample's drawing and, for a written sample, the text and the font it is written in.
struct SignSample {
    // Kept beside the painter because a closure cannot be asked what it draws; signRow copies both
    // values onto the chip.
    struct Text {
        QString text;
        QFont font;
    };

    // Lets a row be written with a bare lambda as its sample. Going from lambda to SignPainter to
    // SignSample would take two user-defined conversions, and the language applies only one
    // implicitly. The constraint removes this constructor for arguments that cannot be called with
    // a painter and a rectangle.
    template <typename Paint>
    requires std::is_invocable_v<Paint, QPainter&, const QRectF&> SignSample(Paint paint)
        : paint(std::move(paint))
    {
    }
    // The braced returns of textSign and boldMusicSign come here, with the lambda turned into a
    // SignPainter on the way.
    SignSample(SignPainter paint, Text written) : paint(std::move(paint)), text(std::move(written)) {}

    // Called once per paint event, so it must not refer to locals of the function that made it.
    SignPainter paint;
    // Empty for signs that are drawn as shapes; signRow then sets no text properties.
    std::optional<Text> text;
};

// A sample on the grey chip of an unselected palette cell; a chip width of 0 draws the
// sample on its own (the rehearsal chips keep their own colours).
class SignChip : public QWidget {
public:
    // The chip width decides how much of the widget is painted, not how large the widget is.
    SignChip(int chipWidth, SignPainter painter, QWidget* parent)
        : QWidget(parent), chipWidth_(chipWidth), painter_(std::move(painter))
    {
        // One size for every sample, with the same 96 that signTable gives as the first column
        // width. A narrower chip leaves the rest of the widget unpainted.
        setFixedSize(96, 34);
    }

protected:
    // Antialiasing is set before the sample's painter runs, so samples inherit it and need not ask
    // for it themselves.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without a chip the sample gets the whole 96 by 34 area, with neither fill nor clip.
        if (chipWidth_ == 0) {
            painter_(painter, QRectF(rect()));
            return;
        }
        // The chip starts at the left edge. The default width of 34 equals the height and gives a
        // square.
        const QRectF chip(0, 0, chipWidth_, 34);
        const QPainterPath shape = continuousRoundedRect(chip, 8);
        painter.fillPath(shape, QColor::fromRgbF(0.55F, 0.55F, 0.55F));
        // Clipping comes after the fill, so the sample is cut at the rounded corners. A sample
        // that changes the clip or transform has to put it back itself.
        painter.setClipPath(shape);
        painter_(painter, chip);
    }

private:
    // The tables below use 34 for a square chip, 96 for one as wide as the widget, and 0 for none.
    int chipWidth_;
    SignPainter painter_;
};

// Filled by position in the tables, so the order of the fields matters. The two with defaults come
// last so that most rows can leave them out.
struct SignRowFacts {
    QString name;
    QString meaning;
    SignSample sign;
    int chipWidth = 34;
    bool ruleBefore = true;
};

// Takes the facts by value and moves them into the closure that builds the cells. Whatever is
// needed outside that closure, the spoken text and the rule flag, has to be read before the move.
HelpBlocks::HelpTableRow signRow(SignRowFacts facts)
{
    // Name and meaning are heard together; the sample is for the eye.
    QString spoken = HelpBlocks::spokenTogether({facts.name, facts.meaning});
    const bool ruleBefore = facts.ruleBefore;
    // The closure is not mutable, so it copies from its facts and leaves them intact: running it
    // again gives a second, equal set of cells. The card becomes the parent of what it creates.
    return {[facts = std::move(facts)](QWidget* card) -> std::vector<QWidget*> {
                auto* chip = new SignChip(facts.chipWidth, facts.sign.paint, card);
                // Written samples leave their text and font on the chip as dynamic properties,
                // which can be read without painting anything.
                if (facts.sign.text) {
                    chip->setProperty("sampleText", facts.sign.text->text);
                    chip->setProperty("sampleFont", facts.sign.text->font);
                }
                chip->setObjectName(facts.chipWidth == 0 ? QStringLiteral("rehearsalChip")
                                                         : QStringLiteral("signChip"));
                // The chip has a fixed size, so the space around it comes from a holder: 5 above
                // and 5 below make the cell at least 44 high.
                auto* holder = new QWidget(card);
                auto* padded = new QVBoxLayout(holder);
                padded->setContentsMargins(0, 5, 0, 5);
                padded->addWidget(chip);
                QFont nameFont = BrandType::font(BrandType::body());
                nameFont.setWeight(QFont::DemiBold);
                auto* name = new TokenLabel(facts.name, nameFont, BrandColor::text(), card);
                name->setObjectName(QStringLiteral("signName"));
                name->setWordWrap(true);
                QWidget* meaning =
                    HelpBlocks::richText(facts.meaning, BrandType::body(), BrandColor::textSecondary(), card);
                // Same order as the column titles in signTable: sign, name, meaning.
                return {holder, name, meaning};
            },
            ruleBefore,
            Qt::AlignVCenter,
            [spoken = std::move(spoken)] { return spoken; },
            {}};
}

// Reads both texts from one prefix: "guide.signs.coda" gives "guide.signs.coda.name" and
// "guide.signs.coda.meaning". A new sign needs both keys. The rule before the row stays at its
// default.
SignRowFacts keyedRow(const std::string& prefix, SignSample sign, int chipWidth = 34)
{
    return {localized(prefix + ".name"), localized(prefix + ".meaning"), std::move(sign), chipWidth};
}

// The name serves only as a tag on the finished block, "table figures" for instance, and is not
// passed on as text to display. It is read as Latin-1.
QWidget* signTable(const char* name, std::vector<SignRowFacts> facts, QWidget* parent)
{
    std::vector<HelpBlocks::HelpTableRow> rows;
    // Taken by non-const reference so that each row can be moved out; the facts are spent after
    // this loop.
    for (SignRowFacts& row : facts)
        rows.push_back(signRow(std::move(row)));
    // Three column titles but two widths: the sign and name columns are given 96 and 150, the
    // meaning column none.
    QWidget* table = HelpBlocks::table({"guide.table.sign", "guide.table.name", "guide.table.meaning"},
                                       {96, 150}, rows, parent);
    HelpBlocks::setBlockTag(table, QStringLiteral("table ") + QLatin1String(name));
    return table;
}

// A sign written as text, shrunk to fit its chip when needed. The fitting happens at paint time,
// since only then is the chip's rectangle known.
SignSample textSign(QString text, QFont font, QColor ink)
{
    // Copied first, because the next statement moves text and font into the closure.
    SignSample::Text written{text, font};
    return {[text = std::move(text), font = std::move(font), ink](QPainter& painter, const QRectF& chip) {
                QFont fitted = font;
                // A mark too wide for its chip shrinks down to 70 % of its size, then is cut.
                const double natural = QFontMetricsF(font).horizontalAdvance(text);
                // The 6 leaves 3 free on either side, so a chip of 34 has room for 28.
                if (natural > chip.width() - 6) {
                    // A text 35 wide in a chip of 34 gets 28 / 35 = 0.8, and a 14 pixel font
                    // becomes 11. At 56 wide the quotient is 0.5, the limit of 0.7 holds, the font
                    // becomes 10 pixels and the text is cut below.
                    const double factor = std::max(0.7, (chip.width() - 6) / natural);
                    // The design fonts are sized in pixels, others in points.
                    if (font.pixelSize() > 0)
                        fitted.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * factor)));
                    else
                        fitted.setPointSizeF(font.pointSizeF() * factor);
                }
                painter.setFont(fitted);
                painter.setPen(ink);
                // The cut is measured with the fitted font, so a text that fits after shrinking is
                // drawn whole and only one still too wide ends in an ellipsis.
                painter.drawText(chip, Qt::AlignCenter | Qt::TextSingleLine,
                                 QFontMetricsF(fitted).elidedText(text, Qt::ElideRight, chip.width() - 6));
            },
            std::move(written)};
}

// A music sign in bold. Only the regular face of the music font holds the repeat signs
// (its bold face draws them as the missing-glyph box), so the regular outline is drawn
// and thickened.
SignSample boldMusicSign(const QString& sign, double size, QColor ink)
{
    // The same font serves the outline and the sample's text record, so the record names the
    // regular face although the sign looks bold.
    const QFont font = EngravingGlyphs::musicFont(size);
    return {[sign, font, ink](QPainter& painter, const QRectF& chip) {
                QPainterPath outline;
                outline.addText(0, 0, font, sign);
                // Centred by the bounds of the outline itself, so the glyph's baseline and side
                // bearings do not push it off centre.
                outline.translate(chip.center() - outline.boundingRect().center());
                painter.fillPath(outline, ink);
                // The pen lies centred on the outline, so a width of 0.9 adds 0.45 on the outer
                // side of each edge.
                painter.strokePath(outline, QPen(ink, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            },
            {sign, font}};
}

// A segno or coda as the marks band draws it, centred in the chip.
SignPainter markSign(MarksBand::Sign sign, double size, QColor ink)
{
    // The origin is moved so that a square of the given size sits in the middle: size 17 in a chip
    // of 34 starts at (8.5, 8.5). Save and restore keep the shift from reaching later drawing.
    return [sign, size, ink](QPainter& painter, const QRectF& chip) {
        painter.save();
        painter.translate(chip.center() - QPointF(size / 2, size / 2));
        MarksBandDrawing::paintSign(painter, sign, size, ink);
        painter.restore();
    };
}

// The closure keeps the name as a pointer, not a copy, so it must outlive the chip. The callers
// here pass string literals, which do.
SignPainter symbolSign(const char* name, QColor ink)
{
    return [name, ink](QPainter& painter, const QRectF& chip) {
        Symbols::paint(painter, name, chip.center(), 13, ink, QFont::Bold);
    };
}

// One painter for notes and rests; the rest flag also selects the scale and whether the figure is
// raised.
SignPainter figureSign(RhythmicValue value, bool isRest, QColor ink)
{
    return [value, isRest, ink](QPainter& painter, const QRectF& chip) {
        // Rests get the larger unit, 6.2 against 5.2.
        const FigureGlyph::Style style{isRest ? 6.2 : 5.2, ink, !isRest};
        const bool raised = !isRest && (value == RhythmicValue::doubleWhole || value == RhythmicValue::whole);
        // The box follows the unit: about 21.8 by 28.1 for a note and 26 by 33.5 for a rest, which
        // just fits the chip's height of 34.
        const QSizeF size(4.2 * style.unit, 5.4 * style.unit);
        painter.save();
        // Subtracting 5 more moves the double whole and whole notes 5 up. In a chip of 34 other
        // notes start at about y = 3, these two at about y = -2.
        painter.translate(chip.center() - QPointF(size.width() / 2, size.height() / 2 + (raised ? 5 : 0)));
        FigureGlyph::draw(painter, size, NotatedDuration(value), isRest, style);
        painter.restore();
    };
}

// Draws the number with a bracket below it whose ends point down. Only the count is shown, not the
// number of notes it replaces.
SignPainter tupletSign(std::int64_t count, QColor ink)
{
    return [count, ink](QPainter& painter, const QRectF& chip) {
        QFont number(QStringLiteral("serif"));
        number.setPixelSize(11);
        number.setBold(true);
        number.setItalic(true);
        painter.setFont(number);
        painter.setPen(ink);
        // In a chip of 34 the centre is (17, 17), so this box runs from 5 to 29 across and from 19
        // to 25 down, just under the number's band of 4 to 18.
        const QRectF bracket(chip.center().x() - 12, chip.center().y() + 2, 24, 6);
        painter.drawText(QRectF(chip.left(), chip.top() + 4, chip.width(), 14), Qt::AlignCenter,
                         QString::number(count));
        QPainterPath path;
        // With the same chip: up from (6, 24) to (6, 20), across to (28, 20) and down to (28, 24).
        // The path stays open at the bottom.
        path.moveTo(bracket.left() + 1, bracket.top() + 5);
        path.lineTo(bracket.left() + 1, bracket.top() + 1);
        path.lineTo(bracket.left() + 23, bracket.top() + 1);
        path.lineTo(bracket.left() + 23, bracket.top() + 5);
        painter.strokePath(path, QPen(ink, 1.2));
    };
}

QFont signFont(double size, QFont::Weight weight)
{
    return BrandType::font(size, weight);
}

// Sized in pixels, so textSign shrinks it by whole pixels rather than by points.
QFont dynamicFont()
{
    QFont font(QStringLiteral("serif"));
    font.setPixelSize(14);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// The order here is the order of the rows, from the longest value to the shortest.
constexpr std::array<RhythmicValue, 9> helpFigureValues{
    RhythmicValue::doubleWhole,  RhythmicValue::whole,       RhythmicValue::half,
    RhythmicValue::quarter,      RhythmicValue::eighth,      RhythmicValue::sixteenth,
    RhythmicValue::thirtySecond, RhythmicValue::sixtyFourth, RhythmicValue::oneHundredTwentyEighth};

// Fewer values than for the notes; restsTable shows exactly these.
constexpr std::array<RhythmicValue, 5> helpRestValues{RhythmicValue::whole, RhythmicValue::half,
                                                      RhythmicValue::quarter, RhythmicValue::eighth,
                                                      RhythmicValue::sixteenth};

// The first string is both the mark drawn and the end of the key for its meaning: "mp" reads
// "guide.signs.dyn.mp". The second is shown as the name without passing through localization. Both
// are read as Latin-1.
constexpr std::array<std::pair<const char*, const char*>, 8> dynamicTerms{{
    {"ppp", "pianississimo"},
    {"pp", "pianissimo"},
    {"p", "piano"},
    {"mp", "mezzo piano"},
    {"mf", "mezzo forte"},
    {"f", "forte"},
    {"ff", "fortissimo"},
    {"fff", "fortississimo"},
}};

// The first string completes the key "guide.signs.jump." and the second is the sign as written in
// the chip, the same in every language.
constexpr std::array<std::pair<const char*, const char*>, 6> jumpMarks{{
    {"daCapo", "D.C."},
    {"dalSegno", "D.S."},
    {"daCapoAlCoda", "D.C. al Coda"},
    {"dalSegnoAlCoda", "D.S. al Coda"},
    {"daCapoAlFine", "D.C. al Fine"},
    {"dalSegnoAlFine", "D.S. al Fine"},
}};

// A whole note gives 4, a quarter 1 and an eighth 0.5.
double helpBeatsOf(RhythmicValue value)
{
    return NotatedDuration(value).lengthInUnits(RhythmicValue::quarter);
}

// One row per value in helpFigureValues, then the dot and the double dot, which change a value
// rather than being one.
QWidget* figuresTable(QColor ink, QWidget* parent)
{
    std::vector<SignRowFacts> rows;
    for (RhythmicValue value : helpFigureValues)
        rows.push_back({QString::fromStdString(MusicTermNames::durationName(NotatedDuration(value), false)),
                        beatText(helpBeatsOf(value)), figureSign(value, false, ink)});
    const QFont dot = signFont(18, QFont::Black);
    // The chip width repeats its default only because ruleBefore comes after it; false asks for no
    // rule between this row and the one above.
    rows.push_back({localized("scores.dotted"), localized("guide.signs.dot"),
                    textSign(QStringLiteral("•"), dot, ink), 34, false});
    rows.push_back({localized("scores.dotted.double"), localized("guide.signs.doubleDot"),
                    textSign(QStringLiteral("••"), dot, ink), 34, false});
    return signTable("figures", std::move(rows), parent);
}

// Works like figuresTable, but asks for the rest's name and sets the beat text into a sentence of
// its own.
QWidget* restsTable(QColor ink, QWidget* parent)
{
    std::vector<SignRowFacts> rows;
    for (RhythmicValue value : helpRestValues)
        rows.push_back({QString::fromStdString(MusicTermNames::durationName(NotatedDuration(value), true)),
                        localizedFormat("guide.signs.rest", {beatText(helpBeatsOf(value)).toStdString()}),
                        figureSign(value, true, ink)});
    return signTable("rests", std::move(rows), parent);
}

// The rows come from the model's list of common tuplets, so a change to that list changes this
// table too. Name and explanation use both numbers, the drawing only the count.
QWidget* tupletsTable(QColor ink, QWidget* parent)
{
    std::vector<SignRowFacts> rows;
    for (const Tuplet& tuplet : Tuplet::common())
        rows.push_back(
            {QString::fromStdString(MusicTermNames::tupletName(tuplet.count(), tuplet.inTimeOf())),
             QString::fromStdString(MusicTermNames::tupletExplanation(tuplet.count(), tuplet.inTimeOf())),
             tupletSign(tuplet.count(), ink)});
    return signTable("tuplets", std::move(rows), parent);
}

// The abbreviation must stay in step with the localization keys, since it is drawn and looked up
// alike.
QWidget* dynamicsTable(QColor ink, QWidget* parent)
{
    std::vector<SignRowFacts> rows;
    for (const auto& [abbreviation, term] : dynamicTerms)
        rows.push_back({QString::fromLatin1(term), localized(std::string("guide.signs.dyn.") + abbreviation),
                        textSign(QString::fromLatin1(abbreviation), dynamicFont(), ink)});
    return signTable("dynamics", std::move(rows), parent);
}

// Both signs lie beyond U+FFFF, so each takes two UTF-16 units in its QString and must not be
// handled as a single QChar.
QWidget* repeatsTable(QColor ink, QWidget* parent)
{
    return signTable(
        "repeats",
        {keyedRow("guide.signs.repeatStart", boldMusicSign(QStringLiteral("\U0001D106"), 17, ink)),
         keyedRow("guide.signs.repeatEnd", boldMusicSign(QStringLiteral("\U0001D107"), 17, ink))},
        parent);
}

// The segno and coda keep the square chip. The written directions get the full 96, where textSign
// has 90 to fill before it starts to shrink them.
QWidget* jumpsTable(QColor ink, QWidget* parent)
{
    QFont mark = BrandType::font(BrandType::caption());
    mark.setWeight(QFont::DemiBold);
    std::vector<SignRowFacts> rows{
        keyedRow("guide.signs.segno", markSign(MarksBand::Sign::segno, 17, ink)),
        keyedRow("guide.signs.coda", markSign(MarksBand::Sign::coda, 16, ink)),
        keyedRow("guide.signs.toCoda", textSign(QStringLiteral("To Coda"), mark, ink), 96),
        keyedRow("guide.signs.fine", textSign(QStringLiteral("Fine"), mark, ink), 96),
    };
    // "daCapo" reads its texts under "guide.signs.jump.daCapo" and is drawn as "D.C.".
    for (const auto& [jump, written] : jumpMarks)
        rows.push_back(keyedRow(std::string("guide.signs.jump.") + jump,
                                textSign(QString::fromUtf8(written), mark, ink), 96));
    return signTable("jumps", std::move(rows), parent);
}

// Some marks pass through localized with the mark itself as the key, so a language can replace
// them; "A.H.", "S" and "P" are fixed.
QWidget* techniquesTable(QColor ink, QWidget* parent)
{
    const QFont mark = signFont(15, QFont::ExtraBold);
    std::vector<SignRowFacts> rows{
        keyedRow("guide.signs.muted", symbolSign("xmark", ink)),
        keyedRow("guide.signs.tech.vibrato",
                 [ink](QPainter& painter, const QRectF& chip) {
                     // The palette key's wave, across the chip.
                     TechniqueChoices::drawVibratoWave(painter, ink, chip);
                 }),
        keyedRow("guide.signs.tech.harmonic", textSign(localized("<◇>"), signFont(11, QFont::Bold), ink)),
        keyedRow("guide.signs.tech.artificialHarmonic", textSign(QStringLiteral("A.H."), mark, ink)),
        keyedRow("guide.signs.tech.ghost", textSign(localized("( )"), signFont(13, QFont::Bold), ink)),
        keyedRow("guide.signs.tech.palmMute",
                 textSign(localized("P.M."), signFont(10, QFont::ExtraBold), ink)),
        keyedRow("guide.signs.tech.slap", textSign(QStringLiteral("S"), mark, ink)),
        keyedRow("guide.signs.tech.pop", textSign(QStringLiteral("P"), mark, ink)),
    };
    return signTable("techniques", std::move(rows), parent);
}

// The four kinds share one arrow, so only their names and meanings tell them apart.
QWidget* bendsTable(QColor ink, QWidget* parent)
{
    std::vector<SignRowFacts> rows;
    for (const char* bend :
         {"guide.signs.bend", "guide.signs.bendRelease", "guide.signs.preBend", "guide.signs.preBendRelease"})
        rows.push_back(keyedRow(bend, symbolSign("arrow.up.right", ink)));
    return signTable("bends", std::move(rows), parent);
}

// Each entry sets either an attack or a length and leaves the other neutral, so the mark is shown
// on its own.
QWidget* accentsTable(QColor ink, QWidget* parent)
{
    using Attack = Articulation::Attack;
    using Length = Articulation::Length;
    const std::array<std::pair<const char*, Articulation>, 6> accents{{
        {"guide.signs.accent", {Attack::accent, Length::normal}},
        {"guide.signs.marcato", {Attack::marcato, Length::normal}},
        {"guide.signs.staccato", {Attack::none, Length::staccato}},
        {"guide.signs.staccatissimo", {Attack::none, Length::staccatissimo}},
        {"guide.signs.tenuto", {Attack::none, Length::tenuto}},
        {"guide.signs.portato", {Attack::none, Length::portato}},
    }};
    std::vector<SignRowFacts> rows;
    // The articulation is captured by value because the array is gone by the time the chip paints.
    for (const auto& [prefix, articulation] : accents)
        rows.push_back(keyedRow(prefix, [articulation, ink](QPainter& painter, const QRectF& chip) {
            // A square of 26 round the centre, which in a chip of 34 runs from 4 to 30 both ways.
            paintArticulation(painter, QRectF(chip.center() - QPointF(13, 13), QSizeF(26, 26)), articulation,
                              9, ink);
        }));
    return signTable("accents", std::move(rows), parent);
}

// Pairs each key prefix with the link it describes; the painter copies the link for the same
// reason as in accentsTable.
QWidget* linksTable(QColor ink, QWidget* parent)
{
    const std::array<std::pair<const char*, NoteLink>, 3> links{{
        {"guide.signs.legato", NoteLink::legato},
        {"guide.signs.slide", NoteLink::slide},
        {"guide.signs.shiftSlide", NoteLink::shiftSlide},
    }};
    std::vector<SignRowFacts> rows;
    for (const auto& [prefix, link] : links)
        rows.push_back(keyedRow(prefix, [link, ink](QPainter& painter, const QRectF& chip) {
            // The box is 28 by 22, so a chip of 34 keeps 3 free at the sides and 6 above and
            // below.
            LinkGlyph::paint(painter, QRectF(chip.center() - QPointF(14, 11), QSizeF(28, 22)), link, ink);
        }));
    return signTable("links", std::move(rows), parent);
}

// A table of one row, still built through signTable so that it gets the same column titles and tag
// as the others.
QWidget* graceTable(QColor ink, QWidget* parent)
{
    return signTable("grace", {keyedRow("guide.signs.grace", symbolSign("music.note", ink))}, parent);
}

// Takes no ink: the painter gives none to SectionChip. The parent is captured as a bare pointer
// and used at each paint, so it must outlive the chips.
QWidget* rehearsalTable(QWidget* parent)
{
    std::vector<SignRowFacts> rows;
    for (const char* label : standardSectionNames) {
        const std::optional<std::string> name(label);
        // The label is also the end of the meaning's key, so each standard section name needs a
        // text under "guide.signs.rehearsal.".
        rows.push_back(
            {localizedScoreSectionName(name), localized(std::string("guide.signs.rehearsal.") + label),
             [name, parent](QPainter& painter, const QRectF& frame) {
                 // Measured with the same name and numbers as the paint call below, or the chip
                 // would not be centred on its real height. It stands at the left edge; a height
                 // of 20 in the frame of 34 would start at y = 7.
                 const QSizeF size = SectionChip::size(name, 1, 10);
                 SectionChip::paint(painter, QPointF(frame.left(), frame.center().y() - size.height() / 2),
                                    name, 1, 10, parent);
             },
             0});
    }
    return signTable("rehearsal", std::move(rows), parent);
}

// Four-four stands as the example for all time signatures.
QWidget* signatureTable(QColor ink, QWidget* parent)
{
    return signTable("signature",
                     {keyedRow("guide.signs.signature",
                               [ink](QPainter& painter, const QRectF& chip) {
                                   paintSignatureSign(painter, chip.center(), TimeSignature::fourFour(), 24,
                                                      ink);
                               })},
                     parent);
}

// A first ending: a bracket closed on the left and open on the right, with its number inside.
QWidget* endingsTable(QColor ink, QWidget* parent)
{
    return signTable("endings",
                     {keyedRow("guide.signs.ending",
                               [ink](QPainter& painter, const QRectF& chip) {
                                   const QPointF origin = chip.topLeft() + QPointF(4, 8);
                                   QPainterPath bracket;
                                   bracket.moveTo(origin + QPointF(0.5, 18));
                                   bracket.lineTo(origin + QPointF(0.5, 0.5));
                                   bracket.lineTo(origin + QPointF(26, 0.5));
                                   painter.strokePath(bracket, QPen(ink, 1));
                                   QFont title = BrandType::font(BrandType::caption());
                                   title.setWeight(QFont::DemiBold);
                                   painter.setFont(title);
                                   painter.setPen(ink);
                                   // The number's box begins at (7, 10) and ends at x = 30, level
                                   // with the end of the bracket.
                                   painter.drawText(QRectF(origin + QPointF(3, 2), QSizeF(23, 16)),
                                                    Qt::AlignLeft | Qt::AlignTop, QStringLiteral("1."));
                               })},
                     parent);
}

} // namespace

// Splits the work in two: the number is formatted first, then the sentence around it is chosen by
// the language's plural rule.
QString beatText(double beats)
{
    const std::string number = formatCompactDecimal(beats).toStdString();
    // The category comes from the value itself, not from the formatted text, so rounding in the
    // text cannot change the plural form.
    const PluralCategory category = PluralRule::categoryForFraction(beats, preferredLanguageCode());
    // Falls back in steps: the variant for the category, then the "other" variant, then the plain
    // key. A language that lacks a form still gets a sentence. The arguments of value_or are
    // evaluated in any case, so all the lookups run on each call.
    std::string format = localizedPluralVariant(category, "scores.beats")
                             .value_or(localizedPluralVariant(PluralCategory::other, "scores.beats")
                                           .value_or(localized("scores.beats").toStdString()));
    return QString::fromStdString(formatLocalized(format, {number}));
}

// The order of the add calls is the order on the page. Most families go title, text, table,
// how-to, and each block has the page as its parent, so deleting the page deletes them.
QWidget* make(QWidget* parent, QColor ink)
{
    // Done before any chip can paint, as symbolSign refers to symbols by name. QuickHelpPanel
    // makes the same call, so it has to bear being repeated.
    registerHelpSymbols();
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("notationSignsPage"));
    auto* column = new QVBoxLayout(page);
    // No margins of its own: the space around the page is left to whatever holds it.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    const auto add = [column](QWidget* block) { column->addWidget(block); };
    add(HelpBlocks::keyedText("guide.signs.intro", page));
    add(HelpBlocks::partTitle("scores.palette.duration", page));
    add(HelpBlocks::subtitle("scores.figure", page));
    add(HelpBlocks::keyedText("guide.signs.figures.text", page));
    add(figuresTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.figures.howto", page));
    add(HelpBlocks::subtitle("scores.rests", page));
    add(HelpBlocks::keyedText("guide.signs.rests.text", page));
    add(restsTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.rests.howto", page));
    add(HelpBlocks::subtitle("scores.group", page));
    add(HelpBlocks::keyedText("guide.signs.tuplets.text", page));
    add(tupletsTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.tuplets.howto", page));
    add(HelpBlocks::partTitle("scores.palette.play", page));
    add(HelpBlocks::subtitle("guide.signs.title.techniques", page));
    add(techniquesTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.techniques.howto", page));
    add(HelpBlocks::subtitle("articulation.title", page));
    add(HelpBlocks::keyedText("guide.signs.accents.text", page));
    add(accentsTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.accents.howto", page));
    add(HelpBlocks::subtitle("link.title", page));
    add(HelpBlocks::keyedText("guide.signs.links.text", page));
    add(linksTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.links.howto", page));
    add(HelpBlocks::subtitle("scores.bend", page));
    add(HelpBlocks::keyedText("guide.signs.bends.text", page));
    add(bendsTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.bends.howto", page));
    add(HelpBlocks::subtitle("scores.grace", page));
    add(graceTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.grace.howto", page));
    add(HelpBlocks::subtitle("guide.signs.title.dynamics", page));
    add(HelpBlocks::keyedText("guide.signs.dynamics.text", page));
    add(dynamicsTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.dynamics.howto", page));
    // This part holds a single table, so it goes without a subtitle.
    add(HelpBlocks::partTitle("scores.palette.signature", page));
    add(signatureTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.signature.howto", page));
    add(HelpBlocks::partTitle("guide.signs.title.marks", page));
    add(HelpBlocks::keyedText("guide.signs.marks.text", page));
    // Repeats, endings and jumps share the text above them and the one how-to after the last.
    add(HelpBlocks::subtitle("scores.marks.group.repeats", page));
    add(repeatsTable(ink, page));
    add(HelpBlocks::subtitle("scores.marks.group.endings", page));
    add(endingsTable(ink, page));
    add(HelpBlocks::subtitle("scores.marks.group.jumps", page));
    add(jumpsTable(ink, page));
    add(HelpBlocks::howTo("guide.signs.marks.howto", page));
    add(HelpBlocks::partTitle("scores.marks.group.rehearsal", page));
    add(HelpBlocks::keyedText("guide.signs.rehearsal.text", page));
    add(rehearsalTable(page));
    add(HelpBlocks::howTo("guide.signs.rehearsal.howto", page));
    return page;
}

} // namespace qv::NotationSignsPage
