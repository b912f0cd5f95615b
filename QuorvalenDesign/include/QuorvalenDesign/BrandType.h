#pragma once

#include <QFont>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The four weights of the interface font.
enum class BrandWeight { regular, medium, semibold, bold };

// "regular", "medium", "semibold", "bold"; exact texts only.
std::optional<BrandWeight> brandWeightFromRaw(std::string_view raw);
std::string_view rawValue(BrandWeight weight);
// 400, 500, 600, 700.
int numericValue(BrandWeight weight);
QFont::Weight qtWeight(BrandWeight weight);

// One named text style of the design charter.
struct BrandTextStyle {
    std::string id;
    std::string name;
    double size = 13;
    BrandWeight weight = BrandWeight::regular;
    double tracking = 0;
    bool uppercase = false;
    std::string usage;

    bool operator==(const BrandTextStyle&) const = default;
};

// Typography: the interface family and the six text styles.
//
// Fonts are sized in pixels (a design point is one logical pixel). The interface
// font is registered on first use; when it cannot be, the system's sans font
// stands in.
//
// [main thread]
namespace BrandType {

// The family of the embedded interface font.
extern const char* const family;
// The family of the embedded fallback for music signs the interface font lacks.
extern const char* const musicFamily;
// The family of the interface font's tabular figures, digits only.
extern const char* const tabularDigitsFamily;

const BrandTextStyle& tabTitle();
const BrandTextStyle& sectionTitle();
const BrandTextStyle& body();
const BrandTextStyle& control();
const BrandTextStyle& caption();
const BrandTextStyle& label();
const std::vector<BrandTextStyle>& all();

// The interface font at a size (points) and any Qt weight (Black included), with
// the music-sign fallback behind it, and `tracking` points of letter spacing.
QFont font(double size, QFont::Weight weight, double tracking = 0);
QFont font(double size, BrandWeight weight);
// The font of a style, without tracking or capitals.
QFont font(const BrandTextStyle& style);
// The font of a style with its tracking and capitals applied (the text modifier):
// the style's letter spacing in points, upper case when the style says so.
QFont textFont(const BrandTextStyle& style);
// The font with monospaced digits: every digit as wide as the others, so that a
// changing reading keeps its place. The digits come from the interface font's
// tabular figures; any other character from the font itself.
QFont monospacedDigits(QFont font);
// The system's monospaced face, every character as wide as the others, at a size
// (points) and weight: readings drawn like instrument lettering.
QFont monospaced(double size, QFont::Weight weight);
// The text as the style shows it: upper-cased when the style says so.
QString styledText(const BrandTextStyle& style, const QString& text);
// The text wrapped at words into lines of `width` in `font`, at most `lines` of
// them joined by line breaks, the last one ending in an ellipsis when the text
// goes on.
QString elidedLines(const QString& text, const QFont& font, int width, int lines);

} // namespace BrandType

// The interface font resources.
//
// [main thread]
namespace BrandFonts {

// Registers the embedded interface font and the music-sign fallback with the
// application's font database. True when the interface font is registered
// afterwards (newly or already); false when its resource is missing or refused,
// and text then falls back to the system sans font. Call once at start-up,
// before any window is built; the font functions call it on first use anyway.
bool registerFonts();
// The licence texts of the embedded fonts (UTF-8), or nothing when missing.
std::optional<std::string> licenseText();
// The licences themselves out of a Debian copyright file: each stand-alone
// licence paragraph that the font files use (not the packaging's own), its name
// then its text, with the file's one-space indent and " ." blank lines undone.
std::string licencesOfCopyrightFile(std::string_view copyright);

} // namespace BrandFonts

} // namespace qv
