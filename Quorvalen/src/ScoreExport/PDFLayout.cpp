/*
 * Supplies the page measures and settings used for printing, and converts the settings to and from
 * their stored texts. The layout in force is kept per thread: a Scope replaces it and puts the
 * previous one back, and readers fetch a copy through current(). The stored settings are separate
 * from that state and take effect only once a caller opens a Scope with them.
 */
#include "ScoreExport/PDFLayout.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv {

namespace {

constexpr std::string_view perLineKey = "Quorvalen.pdf.maximumPerLine";
constexpr std::string_view sizeKey = "Quorvalen.pdf.size";
constexpr std::string_view paperKey = "Quorvalen.pdf.paper";

// Empty means that no Scope is open on this thread. A layout set on one thread is not seen by
// another.
thread_local std::optional<PDFLayout> scopedLayout;

} // namespace

double PDFLayout::scale() const
{
    switch (size) {
    case Size::small:
        return 0.48;
    case Size::normal:
        return 0.55;
    case Size::large:
        return 0.64;
    }
    return 0.55;
}

double PDFLayout::pageWidth() const
{
    // Sizes are in points: A4 leaves 595.276 - 2 * 40 = 515.276 for the content.
    return paper == Paper::a4 ? 595.276 : 612;
}

double PDFLayout::pageHeight() const
{
    return paper == Paper::a4 ? 841.89 : 792;
}

PDFLayout PDFLayout::current()
{
    return scopedLayout.value_or(PDFLayout{});
}

// The initialisers save the old layout before the body overwrites it.
PDFLayout::Scope::Scope(const PDFLayout& layout) : previous_(scopedLayout), drums_(layout.drums)
{
    scopedLayout = layout;
}

PDFLayout::Scope::~Scope()
{
    // Restoring a saved copy requires nested scopes to end in reverse order of their creation.
    scopedLayout = previous_;
}

PDFLayout PDFLayout::stored(const DefaultsStore& defaults)
{
    PDFLayout layout;
    if (const auto perLine = defaults.integer(perLineKey))
        layout.maximumPerLine = static_cast<int>(*perLine);
    if (const auto size = defaults.text(sizeKey))
        layout.size = pdfSizeFromRaw(*size).value_or(Size::normal);
    if (const auto paper = defaults.text(paperKey))
        layout.paper = pdfPaperFromRaw(*paper).value_or(Paper::a4);
    return layout;
}

void PDFLayout::store(DefaultsStore& defaults, const PDFLayout& layout)
{
    defaults.setInteger(perLineKey, layout.maximumPerLine);
    defaults.setText(sizeKey, rawValue(layout.size));
    defaults.setText(paperKey, rawValue(layout.paper));
}

std::string_view rawValue(PDFLayout::Size size)
{
    switch (size) {
    case PDFLayout::Size::small:
        return "small";
    case PDFLayout::Size::normal:
        return "normal";
    case PDFLayout::Size::large:
        return "large";
    }
    return "normal";
}

std::string_view rawValue(PDFLayout::Paper paper)
{
    return paper == PDFLayout::Paper::a4 ? "a4" : "letter";
}

std::string labelKey(PDFLayout::Size size)
{
    return "pdf.layout.size." + std::string(rawValue(size));
}

std::string labelKey(PDFLayout::Paper paper)
{
    return "pdf.layout.paper." + std::string(rawValue(paper));
}

std::optional<PDFLayout::Size> pdfSizeFromRaw(std::string_view raw)
{
    // The search goes through rawValue, so reading and writing share one spelling.
    for (const PDFLayout::Size size : allPDFSizes)
        if (rawValue(size) == raw)
            return size;
    return std::nullopt;
}

std::optional<PDFLayout::Paper> pdfPaperFromRaw(std::string_view raw)
{
    for (const PDFLayout::Paper paper : allPDFPapers)
        if (rawValue(paper) == raw)
            return paper;
    return std::nullopt;
}

bool rowHasInk(int row, int width, const std::uint8_t* bytes)
{
    // Rows are taken as tightly packed, width * 4 bytes each. The cast comes before the
    // multiplication so that the offset is not computed in int.
    const std::uint8_t* pixel = bytes + static_cast<std::ptrdiff_t>(row) * width * 4;
    for (int x = 0; x < width; ++x)
        if (pixel[x * 4 + 3] > 8)
            return true;
    return false;
}

} // namespace qv
