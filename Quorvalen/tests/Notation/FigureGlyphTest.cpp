#include "Notation/FigureGlyph.h"

#include "RecordingPaintDevice.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace qv {
namespace {

QStringList record(const NotatedDuration& duration, bool isRest, bool roundHead = false)
{
    test::RecordingPaintDevice device(QSize(42, 54));
    QPainter painter(&device);
    FigureGlyph::draw(painter, QSizeF(42, 54), duration, isRest, {10, Qt::black, roundHead});
    painter.end();
    return device.lines();
}

using test::linesWith;

TEST(FigureGlyphTest, NotesScaleWithTheirUnit)
{
    FigureGlyph glyph(NotatedDuration(RhythmicValue::quarter), false, {10, Qt::black, false});
    EXPECT_EQ(glyph.sizeHint(), QSize(42, 54));
    // A quarter: a filled head centred at (18, 41.04), its stem up to y 12.04.
    const auto quarter = record(NotatedDuration(RhythmicValue::quarter), false);
    EXPECT_EQ(linesWith(quarter, "path 11.5,36.3 13.0x9.5 n13 fill"), 1) << quarter.join('\n').toStdString();
    EXPECT_EQ(linesWith(quarter, "path 23.5,12.0 0.0x29.0 n2 stroke"), 1) << quarter.join('\n').toStdString();

    // A dotted half with a round head: a stroked circle 10.8 across, a stem, one dot.
    const auto half = record(NotatedDuration(RhythmicValue::half, 1), false, true);
    EXPECT_EQ(linesWith(half, "10.8x10.8 n13 stroke"), 1) << half.join('\n').toStdString();
    EXPECT_EQ(linesWith(half, "3.2x3.2 n13 fill"), 1);

    // A double whole: no stem, two side strokes in one path.
    const auto breve = record(NotatedDuration(RhythmicValue::doubleWhole), false);
    EXPECT_EQ(linesWith(breve, "n4 stroke"), 1) << breve.join('\n').toStdString();
}

TEST(FigureGlyphTest, RestsHaveTheirHooks)
{
    // Each hook is a filled knob plus a stroke; the 128th has five.
    EXPECT_EQ(linesWith(record(NotatedDuration(RhythmicValue::sixteenth), true), "n13 fill"), 2);
    EXPECT_EQ(linesWith(record(NotatedDuration(RhythmicValue::oneHundredTwentyEighth), true), "n13 fill"), 5);
    // A whole rest hangs from the upper of its two faint staff pieces.
    const auto whole = record(NotatedDuration(RhythmicValue::whole), true);
    EXPECT_EQ(linesWith(whole, "rect 14.9,13.5 12.2x6.8 fill"), 1) << whole.join('\n').toStdString();
}

} // namespace
} // namespace qv
