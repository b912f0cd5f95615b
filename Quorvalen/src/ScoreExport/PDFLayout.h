#pragma once

#include "QuorvalenModels/Engraving/DrumVisibility.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class DefaultsStore;

/// How a score is laid out on paper: the most measures a line may hold, the engraving
/// size, the paper and whether drum hits are printed (absent: the screen's choice).
/// [any thread]
struct PDFLayout {
    enum class Size { small, normal, large };
    enum class Paper { a4, letter };

    int maximumPerLine = 8;
    Size size = Size::normal;
    Paper paper = Paper::a4;
    std::optional<bool> drums;

    friend bool operator==(const PDFLayout&, const PDFLayout&) = default;

    static constexpr double margin = 40;

    /// Factor applied to the screen's staff and tab metrics.
    double scale() const;
    double pageWidth() const;
    double pageHeight() const;
    double contentWidth() const { return pageWidth() - 2 * margin; }
    double contentHeight() const { return pageHeight() - 2 * margin; }
    /// The least distance between two events of a printed line: 9 points at normal size.
    double minimumEventSpacing() const { return 9 * scale() / 0.55; }

    /// The layout in force on this thread: the innermost `Scope`, else the default.
    static PDFLayout current();

    /// Makes a layout the current one on this thread for its lifetime.
    class Scope;

    /// The three remembered settings ("Quorvalen.pdf.*"), drums absent; a missing key or
    /// a value that names no choice reads as the default.
    static PDFLayout stored(const DefaultsStore& defaults);
    static void store(DefaultsStore& defaults, const PDFLayout& layout);
};

/// Makes `layout` the current one on this thread for the scope's lifetime, together with
/// its drum choice; scopes nest.
class PDFLayout::Scope {
public:
    explicit Scope(const PDFLayout& layout);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    std::optional<PDFLayout> previous_;
    DrumVisibility::Scope drums_;
};

inline constexpr PDFLayout::Size allPDFSizes[] = {PDFLayout::Size::small, PDFLayout::Size::normal,
                                                  PDFLayout::Size::large};
inline constexpr PDFLayout::Paper allPDFPapers[] = {PDFLayout::Paper::a4, PDFLayout::Paper::letter};
/// The per-line counts offered, the automatic choice first.
inline constexpr int pdfPerLineChoices[] = {8, 2, 3, 4, 6};

std::string_view rawValue(PDFLayout::Size size);
std::string_view rawValue(PDFLayout::Paper paper);
/// The localisation keys of the labels: "pdf.layout.size." or "pdf.layout.paper." and
/// the raw value.
std::string labelKey(PDFLayout::Size size);
std::string labelKey(PDFLayout::Paper paper);
std::optional<PDFLayout::Size> pdfSizeFromRaw(std::string_view raw);
std::optional<PDFLayout::Paper> pdfPaperFromRaw(std::string_view raw);

/// Whether a row of an image of four bytes per pixel (alpha fourth) holds a pixel whose
/// alpha is above 8: faint antialiasing fringes do not count as ink.
bool rowHasInk(int row, int width, const std::uint8_t* bytes);

} // namespace qv
