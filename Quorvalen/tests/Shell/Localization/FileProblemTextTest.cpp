#include "Shell/Localization/FileProblemText.h"

#include "QuorvalenModels/Library/ScoreStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace qv {
namespace {

using Kind = FileProblem::Kind;

Localizer shipped(const char* language)
{
    return Localizer({{language, Localizer::readTable(QStringLiteral(":/l10n/%1.json").arg(language))}},
                     {language});
}

// What a damaged file is told as, in each language: the parser's and the system's English
// never reaches the alert, and numbers stay numbers.
TEST(FileProblemTextTest, EachProblemIsWordedInTheAppLanguage)
{
    const Localizer english = shipped("en");
    const Localizer french = shipped("fr");
    struct Case {
        FileProblem problem;
        const char* english;
        const char* french;
    };
    const Case cases[] = {
        {{Kind::syntax, 1035}, "unreadable text at byte 1035", "texte illisible à l’octet 1035"},
        {{Kind::tooNew, 2, 1},
         "format version 2, this version of the application reads up to 1",
         "format de version 2, cette version de l’application en lit jusqu’à 1"},
        {{Kind::system, EACCES}, "permission denied", "permission refusée"},
        {{Kind::system, ENOSPC}, "the disk is full", "le disque est plein"},
        {{Kind::system, EFBIG}, "the file is too large", "le fichier est trop volumineux"},
        {{Kind::system, ENOTSUP}, "system error 95", "erreur système 95"},
        {{Kind::duplicate},
         "another file holds the same score",
         "un autre fichier contient la même partition"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localizedFileProblem(c.problem, english).toStdString(), c.english);
        EXPECT_EQ(localizedFileProblem(c.problem, french).toStdString(), c.french);
    }
    // Every kind has a text of its own in both tables.
    for (int kind = 0; kind <= static_cast<int>(Kind::other); ++kind) {
        const FileProblem problem{static_cast<Kind>(kind), 7, 1};
        const QString inEnglish = localizedFileProblem(problem, english);
        EXPECT_FALSE(inEnglish.startsWith(QStringLiteral("file.problem."))) << kind;
        EXPECT_NE(localizedFileProblem(problem, french), inEnglish) << kind;
    }
}

// A score file cut short, as the listing reads it, is told where it breaks off.
TEST(FileProblemTextTest, ACutScoreIsToldWhereItBreaksOff)
{
    const std::string cut = "{\"formatVersion\": 1, \"title\": \"Cut\", ";
    try {
        ScoreStore::decode(Bytes(cut.begin(), cut.end()));
        ADD_FAILURE();
    } catch (const ScoreStoreError& error) {
        EXPECT_EQ(localizedFileProblem(fileProblemOf(error), shipped("fr")).toStdString(),
                  "texte illisible à l’octet " + std::to_string(cut.size()));
    }
}

} // namespace
} // namespace qv
