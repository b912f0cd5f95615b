#pragma once

#include "QuorvalenDesign/BrandType.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace qv {

struct BrandColor;

// One run of a music text: letters in the interface font, or music signs in the
// music-sign font.
struct MusicRun {
    QString text;
    bool isSymbol = false;
    bool operator==(const MusicRun&) const = default;
};

// Short texts that may hold note or chord names: accidentals and a few music
// signs (flat, sharp, natural, double sharp and flat, note values, G and F clefs)
// are set in the music-sign font, everything else in the interface font, at the
// same size and weight. Signs are tested per user-perceived character, so a sign
// followed by a combining mark is not one.
//
// [main thread]
namespace BrandMusicText {

bool isMusicSymbol(QStringView character);
// The text cut into runs (merged, so a text without signs is one run); upper-cased
// first when the style says so, which leaves the signs untouched.
std::vector<MusicRun> runs(const QString& text, const BrandTextStyle& style);
// The font of a run: the style's size times `scale`, the weight override or the
// style's weight, the style's tracking.
QFont runFont(bool isSymbol, const BrandTextStyle& style, double scale, std::optional<BrandWeight> weight);

// How one sign is set beside the letters: its font, how far its baseline moves
// down (up when negative), and the width of the outline that thickens it. Clefs
// are sized to the text: the G clef fills the letters' line from their descent to
// their ascent, the F clef stands on the baseline and reaches their capital
// height. A note value stands as tall as the digits, its top on theirs, outlined
// so that its stem shows. Other signs keep the run's font.
struct SignPlacement {
    QFont font;
    double baselineShift = 0;
    double outline = 0;
};
SignPlacement signPlacement(QStringView sign, const BrandTextStyle& style, double scale,
                            std::optional<BrandWeight> weight);

struct Options {
    double scale = 1;
    std::optional<BrandWeight> weight;
    // The text may shrink down to this fraction of its size before it is
    // truncated; 1 truncates at once.
    double minimumScale = 1;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The natural size of the text on one line.
QSizeF size(const QString& text, const BrandTextStyle& style, const Options& options = {});
// The scale at which the text is drawn `width` wide: the options' own when it fits, else
// the largest down to the least allowed at which it fits, else that least one.
double fittedScale(const QString& text, const BrandTextStyle& style, const Options& options, double width);
// Where `draw` puts the text's baseline in `rect`: its line centred in the rect's height.
double baselineIn(const QRectF& rect, const QString& text, const BrandTextStyle& style,
                  const Options& options = {});
// The text cut into lines no wider than `width` at its line-break opportunities, each
// without the spaces where it breaks; a word wider than `width` alone is broken between
// its characters. Signs are measured in their own font. An empty text gives no line.
std::vector<QString> wrappedLines(const QString& text, const BrandTextStyle& style, const Options& options,
                                  double width);
// Draws the text on one line in `rect` in the painter's pen colour, shrinking and
// then truncating it with an ellipsis when it does not fit.
void draw(QPainter& painter, const QRectF& rect, const QString& text, const BrandTextStyle& style,
          const Options& options = {});

} // namespace BrandMusicText

// A label that shows a music text in a token colour. [main thread]
class BrandMusicLabel : public QWidget {
    Q_OBJECT
public:
    BrandMusicLabel(const QString& text, const BrandTextStyle& style, const BrandColor& color,
                    QWidget* parent = nullptr);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setOptions(const BrandMusicText::Options& options);
    const BrandMusicText::Options& options() const { return options_; }
    QSize sizeHint() const override;
    // The baseline of the text, from the label's top, were the label `size` large.
    double firstBaseline(const QSize& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    BrandTextStyle style_;
    const BrandColor& color_;
    BrandMusicText::Options options_;
};

} // namespace qv
