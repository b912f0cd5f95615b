/*
 * Defines the colour tokens, one accessor function per colour, and a list of them all. A macro
 * writes each accessor around a local static, so a token is built on its first use and can be
 * called from other files' static initialisers without depending on their order. The list calls
 * the accessors in turn and keeps copies of what they return.
 */
#include "QuorvalenDesign/BrandColor.h"

// The colour tokens of the design charter. Names and usage rules are the charter's
// own texts, in French.

namespace qv {

namespace {

// Puts the arguments in the order in which a BrandColor is filled. The opacity comes before the
// light values, so an entry with a light colour has to spell out its opacity even when it is 1.
// Left out, the light colour means the base colour is used in both schemes, and the light opacity
// means the base opacity is kept.
BrandColor token(const char* id, const char* name, const char* hex, const char* role, double opacity = 1,
                 std::optional<std::string> lightHex = std::nullopt,
                 std::optional<double> lightOpacity = std::nullopt)
{
    return {id, name, hex, role, opacity, std::move(lightHex), lightOpacity};
}

} // namespace

// The first argument names the accessor and the rest go to token unchanged. The value is built
// once, even if several threads ask at the same time, and the returned reference stays valid while
// the program runs.
#define QV_TOKEN(function, ...)                                                                              \
    const BrandColor& BrandColor::function()                                                                 \
    {                                                                                                        \
        static const BrandColor value = token(__VA_ARGS__);                                                  \
        return value;                                                                                        \
    }

// The first hex value is the base, used for dark, and the last is the one for light. A token can
// also change its opacity: "well" goes from 0.22 to 0.06, while "line" gives no second opacity and
// stays at 0.1 in both. "string", "fret" and "neck" have no light values and look the same
// everywhere.
QV_TOKEN(pageTop, "page.top", "Fond — haut", "#201916",
         "Haut du dégradé des pages de l'atelier (le brun de l'icône).", 1, "#F5EFE4")
QV_TOKEN(pageBottom, "page.bottom", "Fond — bas", "#120E0D", "Bas du dégradé des pages.", 1, "#EAE1D1")
QV_TOKEN(pageRaised, "page.raised", "Fond relevé", "#29201C", "Barre latérale : un ton au-dessus de la page.",
         1, "#EDE5D7")
QV_TOKEN(surface, "surface", "Surface", "#1C1614",
         "Un panneau posé sur la page — un seul niveau, jamais de panneau dans un panneau.", 1, "#FBF8F2")
QV_TOKEN(editor, "editor", "Éditeur", "#1F1F1F",
         "Fenêtres d'édition : neutre et froid, pour les longues séances.", 1, "#F3F3F2")
QV_TOKEN(text, "text", "Texte", "#EDE3CF", "Texte principal, crème.", 1, "#2B2019")
QV_TOKEN(textSecondary, "text.secondary", "Texte 2", "#B3A38C", "Texte secondaire : sous-titres, faits.", 1,
         "#5C4E3F")
QV_TOKEN(textTertiary, "text.tertiary", "Texte 3", "#8F806C", "Étiquettes, éléments atténués.", 1, "#6A5B4B")
QV_TOKEN(line, "line", "Filet", "#EDE3CF", "Filets et contours : le crème à 10 %.", 0.1, "#2B2019")
QV_TOKEN(well, "well", "Creux", "#000000",
         "Le fond d'un menu, d'un champ, d'un segment : un creux dans la page.", 0.22, "#2B2019", 0.06)
QV_TOKEN(accent, "accent", "Accent — orange", "#E8962E",
         "Ce qui agit ou est choisi : bouton principal, sélection, liseré des éditeurs.", 1, "#98510A")
QV_TOKEN(music, "music", "Musique — or", "#C9AA67",
         "La musique : notes, tonique, degrés, icônes de la marque. L'or du site.", 1, "#77591A")
QV_TOKEN(musicMuted, "music.muted", "Musique — atténuée", "#CCC4B8",
         "Les notes de la gamme hors de l'accord choisi.", 1, "#6F675C")
QV_TOKEN(degreeThird, "degree.third", "Degré — tierce", "#7FB07F",
         "La tierce de l'accord choisi, sur le manche.", 1, "#34703B")
QV_TOKEN(degreeFifth, "degree.fifth", "Degré — quinte", "#6E9CCB", "La quinte de l'accord choisi.", 1,
         "#2D6194")
QV_TOKEN(degreeSeventh, "degree.seventh", "Degré — septième", "#D86F5E", "La septième de l'accord choisi.", 1,
         "#A63C31")
QV_TOKEN(brass, "brass", "Laiton", "#B08550", "Sillet, repères, tête de lecture : le métal de l'instrument.",
         1, "#7B5629")
QV_TOKEN(string, "string", "Corde", "#8F8A82", "Cordes du manche, séparateurs de section.")
QV_TOKEN(fret, "fret", "Frette", "#5A3F2E", "Frettes du manche (la jante brune de l'icône).")
QV_TOKEN(neck, "neck", "Manche", "#2A201A",
         "Le fond du manche : un ton coloré au-dessus de la page, sans contour.")
QV_TOKEN(success, "success", "Succès", "#73A878", "Un état réussi. Sourd, jamais décoratif.", 1, "#33703B")
QV_TOKEN(warning, "warning", "Alerte", "#DBA84D", "Une attention requise.", 1, "#82600F")
QV_TOKEN(danger, "danger", "Danger", "#CC5C4D", "Une erreur, une suppression.", 1, "#A93628")
QV_TOKEN(ink, "ink", "Encre", "#1F140A", "Texte posé sur l'or ou l'orange (pastilles, bouton principal).", 1,
         "#FFF8EE")

#undef QV_TOKEN

const std::vector<BrandColor>& BrandColor::all()
{
    // Written by hand, so a new token has to be added here as well as above, or code that goes
    // through the list will not see it. The order is the list's own and differs slightly from the
    // definitions: "neck" stands before "brass" here.
    static const std::vector<BrandColor> tokens{
        pageTop(),       pageBottom(),   pageRaised(),  surface(),       editor(), text(),
        textSecondary(), textTertiary(), line(),        well(),          accent(), music(),
        musicMuted(),    degreeThird(),  degreeFifth(), degreeSeventh(), neck(),   brass(),
        string(),        fret(),         success(),     warning(),       danger(), ink()};
    return tokens;
}

} // namespace qv
