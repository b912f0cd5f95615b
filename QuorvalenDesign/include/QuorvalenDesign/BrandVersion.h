/*
 * Holds the design charter's version, its date and its change notes as compile-time views of
 * string literals, valid for the whole run.
 */
#pragma once

#include <array>
#include <string_view>

namespace qv::BrandVersion {

// The version of the design charter, with its history newest first.
inline constexpr std::string_view number = "1.3";
// French display text, tied by no check to `number` or the first history entry: a new version
// changes all three.
inline constexpr std::string_view date = "9 octobre 2026";
// Adjacent literals join into one entry, so only the commas separate versions. The size must grow
// with a new entry: a fifth in an array of 4 does not compile, while a lost comma leaves an empty
// last entry.
inline constexpr std::array<std::string_view, 4> history{
    "1.3 — la feuille de carnet : le document a son coin supérieur droit replié, le pli en or à 14 % de la "
    "largeur, pour dire qu'il s'agit d'un document.",
    "1.2 — les degrés de l'accord (tierce #7FB07F, quinte #6E9CCB, septième #D86F5E) : la palette « Standard "
    "» "
    "du manche, avec l'or pour la fondamentale et « Musique — atténuée » pour les autres notes de la gamme.",
    "1.1 — fond du manche (Manche #2A201A) ; frettes éclaircies (#5A3F2E) pour rester lisibles dessus ; "
    "« Musique — atténuée » (#CCC4B8), les notes hors de l'accord choisi.",
    "1.0 — charte figée : couleurs, Inter, espaces, motif du cercle, voix."};

} // namespace qv::BrandVersion
