#include "QuorvalenDesign/BrandType.h"

#include "FontFiles.h"

#include <QFile>
#include <QFontDatabase>

namespace qv::BrandFonts {

namespace {

constexpr const char* interfaceFiles[] = {":/qv/fonts/Inter-Regular.otf", ":/qv/fonts/Inter-Medium.otf",
                                          ":/qv/fonts/Inter-SemiBold.otf", ":/qv/fonts/Inter-Bold.otf",
                                          ":/qv/fonts/Inter-Black.otf"};
constexpr const char* musicFile = ":/qv/fonts/FreeSerif.ttf";
constexpr const char* licenceFiles[] = {":/qv/fonts/Inter-LICENSE.txt", ":/qv/fonts/FreeSerif-LICENSE.txt"};

bool registered = false;

} // namespace

bool addFontFiles(std::span<const char* const> files, const char* music)
{
    bool all = true;
    for (const char* file : files) {
        all = QFontDatabase::addApplicationFont(file) >= 0 && all;
    }
    QFontDatabase::addApplicationFont(music);
    return all;
}

bool registerFonts()
{
    if (!registered) {
        registered = addFontFiles(interfaceFiles, musicFile);
    }
    return registered;
}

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
        text += file.readAll().toStdString();
    }
    return text;
}

} // namespace qv::BrandFonts
