#include "QuorvalenDesign/BrandType.h"

#include "FontFiles.h"

#include <QFile>
#include <QFontDatabase>

#include <algorithm>
#include <vector>

namespace qv::BrandFonts {

namespace {

constexpr const char* interfaceFiles[] = {":/qv/fonts/Inter-Regular.otf", ":/qv/fonts/Inter-Medium.otf",
                                          ":/qv/fonts/Inter-SemiBold.otf", ":/qv/fonts/Inter-Bold.otf",
                                          ":/qv/fonts/Inter-Black.otf"};
constexpr const char* tabularFiles[] = {
    ":/qv/fonts/InterTabularDigits-Regular.otf", ":/qv/fonts/InterTabularDigits-Medium.otf",
    ":/qv/fonts/InterTabularDigits-SemiBold.otf", ":/qv/fonts/InterTabularDigits-Bold.otf",
    ":/qv/fonts/InterTabularDigits-Black.otf"};
constexpr const char* musicFile = ":/qv/fonts/FreeSerif.ttf";
constexpr const char* licenceFiles[] = {":/qv/fonts/Inter-LICENSE.txt", ":/qv/fonts/FreeSerif-LICENSE.txt"};

// Becomes true only once every interface file has loaded; after a failure it stays false and the
// next registerFonts call goes through the files again.
bool registered = false;

} // namespace

bool addFontFiles(std::span<const char* const> files, const char* music)
{
    bool all = true;
    for (const char* file : files) {
        // addApplicationFont returns -1 on failure. The call stands left of && so that every file
        // is still tried after one has failed.
        all = QFontDatabase::addApplicationFont(file) >= 0 && all;
    }
    // The result covers `files` alone: a music font that fails to load does not turn it false.
    QFontDatabase::addApplicationFont(music);
    return all;
}

bool registerFonts()
{
    if (!registered) {
        registered = addFontFiles(interfaceFiles, musicFile);
        // Without its tabular digits a reading only takes the interface font's own.
        for (const char* file : tabularFiles)
            QFontDatabase::addApplicationFont(file);
    }
    return registered;
}

namespace {

// Splits at blank lines, and extra newlines do not make empty paragraphs: "a\n\n\nb" gives "a" and
// "b".
std::vector<std::string_view> paragraphs(std::string_view text)
{
    std::vector<std::string_view> list;
    while (!text.empty()) {
        const std::size_t end = text.find("\n\n");
        list.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 2);
        while (!text.empty() && text.front() == '\n')
            text.remove_prefix(1);
    }
    return list;
}

// The value of a "Field: value" line at the start of a paragraph's line.
std::optional<std::string_view> field(std::string_view paragraph, std::string_view name)
{
    for (std::size_t start = 0; start < paragraph.size();) {
        // On the last line find returns npos, which min turns into the paragraph's end.
        const std::size_t end = std::min(paragraph.find('\n', start), paragraph.size());
        const std::string_view line = paragraph.substr(start, end - start);
        if (line.starts_with(name) && line.substr(name.size()).starts_with(": "))
            return line.substr(name.size() + 2);
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

// Works in two passes: the first collects the licence names that the "Files" paragraphs refer to,
// leaving out those for debian/, and the second prints the standalone "License" paragraphs whose
// name was collected.
std::string licencesOfCopyrightFile(std::string_view copyright)
{
    const auto all = paragraphs(copyright);
    std::string used;
    for (const std::string_view paragraph : all) {
        const auto files = field(paragraph, "Files");
        if (files && !files->starts_with("debian/"))
            used += std::string(field(paragraph, "License").value_or("")) + "\n";
    }
    std::string text;
    for (const std::string_view paragraph : all) {
        if (!paragraph.starts_with("License: ") || field(paragraph, "Files"))
            continue;
        const std::size_t nameEnd = std::min(paragraph.find('\n'), paragraph.size());
        const std::string_view name = paragraph.substr(9, nameEnd - 9);
        // A substring search, so a collected "A or B" brings in the texts of both A and B.
        if (used.find(name) == std::string::npos)
            continue;
        if (!text.empty())
            text += "\n\n";
        text += name;
        text += "\n";
        for (std::size_t start = nameEnd + 1; start < paragraph.size();) {
            const std::size_t end = std::min(paragraph.find('\n', start), paragraph.size());
            std::string_view line = paragraph.substr(start, end - start);
            // Undoes the format's indentation, where a lone "." stands for an empty line:
            // "License: X\n Foo\n .\n Bar" becomes "X\n\nFoo\n\nBar".
            if (line.starts_with(' '))
                line.remove_prefix(1);
            text += "\n";
            if (line != ".")
                text += line;
            start = end + 1;
        }
    }
    return text;
}

// All or nothing: one file that cannot be opened gives nullopt rather than a partial text.
std::optional<std::string> licenseText()
{
    std::string text;
    for (const char* path : licenceFiles) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        if (!text.empty()) {
            text += "\n\n";
        }
        text += licencesOfCopyrightFile(file.readAll().toStdString());
    }
    return text;
}

} // namespace qv::BrandFonts
