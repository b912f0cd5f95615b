/*
 * Chooses the language of the splash and looks up its texts in a table built into the program.
 * splashLanguage() reduces a language code to the form the table's keys use, and splashTexts()
 * falls back to other languages when the table has no such key.
 */
#include "App/Splash/SplashTexts.h"

#include <map>

namespace qv {

namespace {

// The transparent comparison std::less<> lets splashTexts() search with a string_view, without
// building a std::string.
const std::map<std::string, SplashTexts, std::less<>>& table()
{
    // Values follow the order of the SplashTexts fields: word, sentence, tagline. A new key with a
    // "-" also needs its prefix in splashLanguage(), or the code is cut before it gets here.
    static const std::map<std::string, SplashTexts, std::less<>> texts = {
        {"fr",
         {"Chargement", "Quorvalen en cours de chargement",
          "L'app de practice pour bassistes sur ordinateur"}},
        {"en", {"Loading", "Quorvalen is loading", "The desktop practice app for bass players"}},
        {"de", {"Lädt", "Quorvalen wird geladen", "Die Desktop-Übungs-App für Bassisten"}},
        {"es", {"Cargando", "Quorvalen se está cargando", "La app de práctica de bajo para tu ordenador"}},
        {"es-419",
         {"Cargando", "Quorvalen se está cargando", "La app de práctica de bajo para tu computadora"}},
        {"pt-BR",
         {"Carregando", "Quorvalen está carregando", "O app de prática de baixo para o seu computador"}},
        {"it", {"Caricamento", "Quorvalen in caricamento", "L'app di pratica per bassisti sul computer"}},
        {"nl", {"Laden", "Quorvalen wordt geladen", "De desktop-oefenapp voor bassisten"}},
        {"ja", {"読み込み中", "Quorvalenを読み込んでいます", "パソコン用ベース練習アプリ"}},
        {"zh-Hans", {"加载中", "Quorvalen 正在加载", "电脑上的贝斯练习应用"}},
        {"zh-Hant", {"載入中", "Quorvalen 正在載入", "電腦上的貝斯練習應用"}},
        {"ko", {"로딩 중", "Quorvalen 로딩 중", "컴퓨터용 베이스 연습 앱"}},
        {"ru", {"Загрузка", "Quorvalen загружается", "Приложение для практики баса на компьютере"}},
        {"pl",
         {"Wczytywanie", "Quorvalen się wczytuje", "Aplikacja do ćwiczenia gry na basie na komputerze"}},
        {"tr", {"Yükleniyor", "Quorvalen yükleniyor", "Bilgisayar için bas gitar pratik uygulaması"}},
    };
    return texts;
}

} // namespace

std::string splashLanguage(const std::vector<std::string>& userLanguages,
                           const std::string& applicationLanguage, const std::string& localeName)
{
    // Later user languages are not tried: "sv-SE" followed by "de" gives "sv", and so the English
    // texts.
    const std::string code = !userLanguages.empty()         ? userLanguages.front()
                             : !applicationLanguage.empty() ? applicationLanguage
                                                            : localeName;
    // Checked before the cut below: "zh-Hant-TW" becomes "zh-Hant", while a cut at the first "-"
    // would leave "zh", which has no entry.
    for (const std::string_view prefix : {"es-419", "pt-BR", "zh-Hans", "zh-Hant"}) {
        if (code.starts_with(prefix))
            return std::string(prefix);
    }
    const auto dash = code.find('-');
    return dash == std::string::npos ? code : code.substr(0, dash);
}

SplashTexts splashTexts(std::string_view language)
{
    for (const std::string_view code : {language, std::string_view("en"), std::string_view("fr")}) {
        if (const auto found = table().find(code); found != table().end())
            return found->second;
    }
    // Reached when the table holds none of the three codes.
    return {"Loading", "Loading", "Loading"};
}

} // namespace qv
