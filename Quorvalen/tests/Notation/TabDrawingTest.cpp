#include "Notation/TabDrawing.h"

#include "NotationFixture.h"
#include "RecordingPaintDevice.h"

#include "QuorvalenDesign/BrandType.h"

#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::fixtureNote;

TabRenderer tabLine(std::vector<TranscribedNote> notes)
{
    BrandFonts::registerFonts();
    TabRenderer r;
    r.notes = std::move(notes);
    r.signature = TimeSignature::fourFour();
    r.measureDuration = 2;
    r.isFinalLine = true;
    return r;
}

QStringList record(const TabRenderer& line)
{
    test::RecordingPaintDevice device(TabDrawing::size(line).toSize() + QSize(1, 1));
    QPainter painter(&device);
    TabDrawing::draw(painter, line, EngravingInk::print());
    painter.end();
    return device.lines();
}

using test::linesWith;

TEST(TabDrawingTest, SmallLineMatchesItsReference)
{
    const auto pm = PlayingTechniques::palmMute;
    std::vector<TranscribedNote> notes{fixtureNote(0, 0.5, 33).withTechniques(pm),
                                       fixtureNote(0.5, 0.5, 35).withTechniques(pm),
                                       fixtureNote(1, 0.5, 37).withLink(NoteLink::slide),
                                       TranscribedNote::rest(1.5, 0.5),
                                       fixtureNote(2, 1, 40).withTechniques(PlayingTechniques::ghost),
                                       fixtureNote(3, 1, 38).withBend(Bend(Bend::Kind::bend, 4))};
    EXPECT_EQ(test::compareWithReference(record(tabLine(notes)), "tab-techniques.txt"), QString());
}

TEST(TabDrawingTest, ANoteHeldOverTheLastBarLineIsTiedIntoAClosedMeasure)
{
    // A half note on beat 4 of the last full measure, as an entry leaves it: it runs into
    // a measure of its own, which the final bar closes.
    auto line = tabLine({fixtureNote(0, 1.5, 33), fixtureNote(1.5, 1, 35)});
    EXPECT_EQ(line.heldPieces(line.notes[1]), (std::vector<std::pair<double, double>>{{1.5, 2}, {2, 2.5}}));
    EXPECT_EQ(line.heldPieces(line.notes[0]).size(), 1u);
    EXPECT_EQ(line.drawnBarTimes(), (std::vector<double>{2, 4}));
    const auto lines = record(line);
    EXPECT_EQ(linesWith(lines, "text \"2\""), 2) << "the fret number again after the bar line";
    const QString finalBar = QStringLiteral("rect %1,").arg(line.barX(4) + 2.5, 0, 'f', 1);
    EXPECT_EQ(linesWith(lines, finalBar), 1) << lines.join('\n').toStdString();
    EXPECT_GT(TabDrawing::size(line).width(), line.barX(4) + 5.5) << "the closed measure is inside the line";

    line.isFinalLine = false;
    EXPECT_EQ(line.drawnBarTimes(), (std::vector<double>{2})) << "a line that goes on keeps its bars";
    line.lineEnd = 2;
    EXPECT_EQ(line.heldPieces(line.notes[1]), (std::vector<std::pair<double, double>>{{1.5, 2}}))
        << "what is held past the line's end goes on on the next line";

    // The next line, the last, holds only the piece tied in: its fret number is drawn again
    // and the final bar closes its measure.
    auto next = tabLine({});
    next.incoming = {fixtureNote(0, 0.5, 35).withPosition(TabPosition{2, 2})};
    next.endsAtLastBar = true;
    EXPECT_EQ(next.drawnBarTimes(), (std::vector<double>{2}));
    const auto tiedIn = record(next);
    EXPECT_EQ(linesWith(tiedIn, "text \"2\""), 1) << tiedIn.join('\n').toStdString();
    EXPECT_EQ(linesWith(tiedIn, QStringLiteral("rect %1,").arg(next.barX(2) + 2.5, 0, 'f', 1)), 1);
}

TEST(TabDrawingTest, UnplayableNotesAreMarkedInsteadOfNumbered)
{
    // The first palm-muted note cannot be played: the run is still drawn.
    const auto pm = PlayingTechniques::palmMute;
    const auto lines = record(
        tabLine({fixtureNote(0, 0.5, 10).withTechniques(pm), fixtureNote(0.5, 0.5, 33).withTechniques(pm),
                 fixtureNote(1, 0.5, 35).withTechniques(pm)}));
    // The note is named with the music sign, which the sign font draws between the letter and
    // the octave.
    EXPECT_EQ(linesWith(lines, "text \"♯\""), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(linesWith(lines, "text \"A#-1\""), 0);
    EXPECT_EQ(linesWith(lines, "text \"P.M.\""), 1);
    EXPECT_EQ(linesWith(lines, "dashed"), 1);
}

TEST(TabDrawingTest, OneStringTuningDrawsNoBarsSignaturesOrRests)
{
    auto line = tabLine({fixtureNote(0, 2, 33), TranscribedNote::rest(2, 2)});
    line.tuning = *Tuning::named("custom:33");
    const auto lines = record(line);
    // The fret number's plate is the only rectangle: no final bar, no whole-bar rest.
    EXPECT_EQ(linesWith(lines, "rect "), 1);
    EXPECT_EQ(linesWith(lines, "text \"A\""), 1);
    EXPECT_EQ(linesWith(lines, "text \"0\""), 1);
}

TEST(TabDrawingTest, SpokenTextLeavesRestsOut)
{
    const QString text =
        TabDrawing::accessibilityText(tabLine({fixtureNote(0, 1, 28), TranscribedNote::rest(1, 1)}));
    EXPECT_FALSE(text.contains(QStringLiteral("C4")));
    EXPECT_FALSE(text.isEmpty());
}

// A surface's own marks: a ring in the note's colour round its fret number, and a labelled
// tick above the strings at each missed time.
TEST(TabDrawingTest, MarkedNotesAreRingedAndMissedMarksTickedInTheirColours)
{
    auto line = tabLine({fixtureNote(0, 1, 33), fixtureNote(1, 1, 35)});
    const QStringList plain = record(line);
    line.markedNotes[line.notes[1].id()] = MarkColour{1, 0, 0, 1};
    line.missedMarks = {{0.5, "E2", MarkColour{0, 0, 1, 1}}, {1.5, "B1", MarkColour{0, 0, 1, 1}}};
    const QStringList marked = record(line);
    const double side = line.metrics.stringSpacing + 2;
    const QString ring = QStringLiteral("%1x%1").arg(side, 0, 'f', 1);
    EXPECT_EQ(linesWith(marked, ring + QStringLiteral(" n")) - linesWith(plain, ring + QStringLiteral(" n")),
              1)
        << marked.join('\n').toStdString();
    EXPECT_EQ(linesWith(marked, QStringLiteral("stroke #ffff0000 w2.0")), 1);
    const double tickTop = line.drumLaneHeight() + line.top() - 0.6 * line.metrics.stringSpacing - 4;
    for (const auto& mark : line.missedMarks) {
        const QString tick = QStringLiteral("path %1,%2 0.0x8.0 n2 stroke #ff0000ff w1.5")
                                 .arg(line.xPosition(mark.time), 0, 'f', 1)
                                 .arg(tickTop, 0, 'f', 1);
        EXPECT_EQ(linesWith(marked, tick), 1) << tick.toStdString() << "\n"
                                              << marked.join('\n').toStdString();
    }
    // The labels in the marks' colour; a label's digits may come as a run of their own.
    QString labels;
    static const QRegularExpression text(QStringLiteral("^text \"(.*)\" .* #ff0000ff$"));
    for (const QString& drawn : marked)
        if (const auto match = text.match(drawn); match.hasMatch())
            labels += match.captured(1);
    EXPECT_EQ(labels, QStringLiteral("E2B1"));
    EXPECT_EQ(linesWith(plain, QStringLiteral("#ff0000ff")), 0);
}

} // namespace
} // namespace qv
