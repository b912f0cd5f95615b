/*
 * Checks which language the splash picks, the words it shows for it, and that its loading dots run
 * only while it is on screen.
 */
#include "App/Splash/SplashTexts.h"
#include "App/Splash/SplashView.h"

#include "TestSupport/QtTestSupport.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SplashTextsTest, LanguageChoiceAndNormalisation)
{
    struct Case {
        std::vector<std::string> user;
        std::string application, locale, expected;
    };
    // The user's list wins over the application's language, and the locale counts when both are
    // empty: en-GB with fr and fr_FR gives en. es-MX loses its region, es-419 and pt-BR keep
    // theirs, and the locale comes back unchanged as fr_FR.
    const std::vector<Case> cases = {
        {{"en-GB", "fr"}, "fr", "fr_FR", "en"},
        {{"zh-Hans-CN"}, "en", "", "zh-Hans"},
        {{"es-MX"}, "en", "", "es"},
        {{"es-419"}, "en", "", "es-419"},
        {{"pt-BR"}, "en", "", "pt-BR"},
        {{}, "fr", "de_DE", "fr"},
        {{}, "", "fr_FR", "fr_FR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splashLanguage(c.user, c.application, c.locale), c.expected);
}

TEST(SplashTextsTest, UnknownLanguagesShowEnglish)
{
    // A bare pt is not matched to pt-BR; it falls back to English.
    EXPECT_EQ(splashTexts("pt").loadingWord, "Loading");
    EXPECT_EQ(splashTexts("fr").loadingWord, "Chargement");
    EXPECT_EQ(splashTexts("ja").loadingSentence, "Quorvalenを読み込んでいます");
    for (const char* code : {"fr", "en", "de", "es", "es-419", "pt-BR", "it", "nl", "ja", "zh-Hans",
                             "zh-Hant", "ko", "ru", "pl", "tr"})
        EXPECT_EQ(splashTexts(code).tagline.find("Mac"), std::string::npos) << code;
}

TEST(SplashViewTest, DotsStartEmptyThenCycle)
{
    SplashView splash("fr");
    EXPECT_EQ(splash.accessibleName(), QStringLiteral("Quorvalen en cours de chargement"));
    splash.resize(800, 600);
    splash.show();
    // Read before the event loop turns, so no timer tick can have moved the dots yet.
    EXPECT_EQ(splash.animatingDots(), 0);
    EXPECT_TRUE(splash.isDotsTimerRunning());
    // The dots move one at a time: the first change shows one dot.
    EXPECT_TRUE(
        QTest::qWaitFor([&splash] { return splash.animatingDots() != 0; }, test::patientMilliseconds));
    EXPECT_EQ(splash.animatingDots(), 1);
    splash.hide();
    // Checked without turning the event loop, so hide() itself must stop the timer.
    EXPECT_FALSE(splash.isDotsTimerRunning());
}

} // namespace
} // namespace qv
