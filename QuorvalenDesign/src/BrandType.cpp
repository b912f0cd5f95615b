/*
 * Turns named text styles into fonts and strings for measuring and drawing. A style is a constant
 * built on first use; font takes its size and weight, and textFont adds its tracking and capitals
 * on top. The functions that build fonts from the named families register the fonts first, so
 * callers need no setup call. Weights convert to and from raw names, to a numeric scale and to
 * Qt's weights.
 */
#include "QuorvalenDesign/BrandType.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr BrandWeight allWeights[] = {BrandWeight::regular, BrandWeight::medium, BrandWeight::semibold,
                                      BrandWeight::bold};

// A function-local static is initialised once, even with several threads, so registration runs on
// the first call only.
void ensureFontsRegistered()
{
    static const bool done = (BrandFonts::registerFonts(), true);
    (void)done;
}

} // namespace

std::string_view rawValue(BrandWeight weight)
{
    switch (weight) {
    case BrandWeight::medium:
        return "medium";
    case BrandWeight::semibold:
        return "semibold";
    case BrandWeight::bold:
        return "bold";
    case BrandWeight::regular:
        break;
    }
    return "regular";
}

// Accepts the exact lower-case names that rawValue returns and nothing else: "Bold" gives nullopt.
// A weight missing from allWeights can't be parsed.
std::optional<BrandWeight> brandWeightFromRaw(std::string_view raw)
{
    for (BrandWeight weight : allWeights) {
        if (raw == rawValue(weight)) {
            return weight;
        }
    }
    return std::nullopt;
}

int numericValue(BrandWeight weight)
{
    // Depends on the enumerators' integer values: one with value 2 gives 100 * 2 + 400 = 600.
    return 100 * static_cast<int>(weight) + 400;
}

QFont::Weight qtWeight(BrandWeight weight)
{
    switch (weight) {
    case BrandWeight::medium:
        return QFont::Medium;
    case BrandWeight::semibold:
        return QFont::DemiBold;
    case BrandWeight::bold:
        return QFont::Bold;
    case BrandWeight::regular:
        break;
    }
    return QFont::Normal;
}

namespace BrandType {

const char* const family = "Inter";
const char* const musicFamily = "FreeSerif";
const char* const tabularDigitsFamily = "Inter Tabular Digits";

const BrandTextStyle& tabTitle()
{
    static const BrandTextStyle style{"tabTitle", "Titre d'onglet", 22, BrandWeight::semibold, 0,
                                      false,      "Un par page."};
    return style;
}

const BrandTextStyle& sectionTitle()
{
    static const BrandTextStyle style{"sectionTitle", "Titre de section",   15, BrandWeight::semibold, 0,
                                      false,          "Le titre d'un bloc."};
    return style;
}

const BrandTextStyle& body()
{
    static const BrandTextStyle style{
        "body", "Corps", 13, BrandWeight::regular, 0, false, "Le texte courant."};
    return style;
}

const BrandTextStyle& control()
{
    static const BrandTextStyle style{
        "control", "Commande", 12, BrandWeight::medium, 0, false, "Boutons, menus, segments."};
    return style;
}

const BrandTextStyle& caption()
{
    static const BrandTextStyle style{
        "caption", "Légende", 11, BrandWeight::regular, 0, false, "Aides, faits, valeurs secondaires."};
    return style;
}

const BrandTextStyle& label()
{
    static const BrandTextStyle style{"label",
                                      "Étiquette",
                                      10,
                                      BrandWeight::semibold,
                                      1.2,
                                      true,
                                      "L'étiquette d'une section — le seul usage des capitales."};
    return style;
}

const std::vector<BrandTextStyle>& all()
{
    // Holds copies, so an entry has another address than the style returned by its own function;
    // compare contents, not pointers.
    static const std::vector<BrandTextStyle> styles{tabTitle(), sectionTitle(), body(),
                                                    control(),  caption(),      label()};
    return styles;
}

QFont font(double size, QFont::Weight weight, double tracking)
{
    ensureFontsRegistered();
    QFont result;
    // The second family supplies glyphs that the first one lacks.
    result.setFamilies(QStringList{family, musicFamily});
    // Qt sizes fonts in whole pixels; a half-point size rounds away from zero.
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    result.setWeight(weight);
    result.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    result.setCapitalization(QFont::MixedCase);
    return result;
}

QFont font(double size, BrandWeight weight)
{
    return font(size, qtWeight(weight));
}

// Takes only size and weight from the style; text that needs its tracking or capitals goes through
// textFont.
QFont font(const BrandTextStyle& style)
{
    return font(style.size, style.weight);
}

QFont textFont(const BrandTextStyle& style)
{
    QFont result = font(style);
    result.setLetterSpacing(QFont::AbsoluteSpacing, style.tracking);
    result.setCapitalization(style.uppercase ? QFont::AllUppercase : QFont::MixedCase);
    return result;
}

QFont monospacedDigits(QFont font)
{
    ensureFontsRegistered();
    QStringList families = font.families();
    // A font without a family list still names one family, which is kept as the fallback.
    if (families.isEmpty())
        families << font.family();
    // Removing the family before putting it first avoids a duplicate when the font has been
    // through here already.
    families.removeAll(QString::fromLatin1(tabularDigitsFamily));
    families.prepend(QString::fromLatin1(tabularDigitsFamily));
    font.setFamilies(families);
    return font;
}

QFont monospaced(double size, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setWeight(weight);
    return font;
}

// Capitals can change the length, as "ß" becomes "SS", so positions in the original text don't
// carry over to the result.
QString styledText(const BrandTextStyle& style, const QString& text)
{
    return style.uppercase ? text.toUpper() : text;
}

// Lines before the last allowed one are kept as wrapped. The last one receives all the remaining
// text, so with lines = 2 and text that wraps to three, the second holds the words of lines two
// and three, elided to width. Shorter text ends the loop early, and lines = 0 gives an empty
// string.
QString elidedLines(const QString& text, const QFont& font, int width, int lines)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList kept;
    for (int index = 0; index < lines; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const QString rest = text.mid(line.textStart());
        kept << (index == lines - 1 ? QFontMetrics(font).elidedText(rest.trimmed(), Qt::ElideRight, width)
                                    : rest.left(line.textLength()).trimmed());
    }
    layout.endLayout();
    return kept.join(QLatin1Char('\n'));
}

} // namespace BrandType

} // namespace qv
