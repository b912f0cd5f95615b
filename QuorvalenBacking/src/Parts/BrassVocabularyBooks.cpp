/*
 * Builds a fixed BrassVocabulary for each group of styles and hands it out by style. Each book
 * function fills the cells of a fresh book, then passes it through withTraits(), which sets the
 * remaining style traits. Lookup runs from a style name to a StyleKind and from there to a book
 * function, with an empty result when no name or book fits. The tables share one layout: rows rise
 * by their first number, and the first and second numbers of a row never add up to more than 4.
 * Nothing is cached, so a caller may change the book it receives.
 */
#include "QuorvalenBacking/Parts/BrassVocabulary.h"

#include <utility>

namespace qv {
namespace {

/// A book's style traits beside its cells.
struct BookTraits {
    // The books fill this struct by position, so the field order is part of their meaning. The
    // last four fields are all bool, and swapping two of them would still compile: the ending
    // true, true, false, true in bluesBook() sets falls, bluesy and swing but not chorusHeld.
    const char* phrases;
    double anticipation;
    BrassVocabulary::Entry entry;
    bool falls;
    bool bluesy;
    bool chorusHeld;
    bool swing;
};

// Takes the book by value so that a caller can move its tables in, and returns that same object
// with seven fields overwritten. The cell tables pass through untouched.
BrassVocabulary withTraits(BrassVocabulary book, const BookTraits& traits)
{
    book.phrases = traits.phrases;
    book.anticipation = traits.anticipation;
    book.entry = traits.entry;
    book.falls = traits.falls;
    book.bluesy = traits.bluesy;
    book.chorusHeld = traits.chorusHeld;
    book.swing = traits.swing;
    return book;
}

BrassVocabulary funkBook()
{
    BrassVocabulary book;
    // hits and riff each hold two lists of rows, hence one more brace level than answerHits,
    // answer and run. Rows in a list do not overlap: {1.75, 0.25} ends at 2, before the row at
    // 2.5.
    book.hits = {{{0, 0.3, 0.9}, {1.75, 0.25, 0.8}, {2.5, 0.45, 0.84}},
                 {{0.25, 0.25, 0.78}, {1.5, 0.45, 0.84}, {2.75, 0.25, 0.8}, {3.75, 0.25, 0.86}}};
    // The third number of a riff, answer or run row is a whole number from 0 to 5 in every book;
    // rows of hits and answerHits have no such column.
    book.riff = {{{0, 0.3, 0, 0.9},
                  {0.5, 0.25, 1, 0.76},
                  {0.75, 0.25, 2, 0.8},
                  {1, 0.45, 3, 0.86},
                  {1.75, 0.25, 4, 0.78},
                  {2, 0.5, 5, 0.9},
                  {3, 0.25, 3, 0.8},
                  {3.25, 0.25, 2, 0.76},
                  {3.5, 0.45, 0, 0.84}},
                 {{0.5, 0.25, 0, 0.8},
                  {0.75, 0.25, 0, 0.74},
                  {1, 0.45, 1, 0.84},
                  {1.5, 0.25, 2, 0.8},
                  {2, 0.9, 3, 0.88},
                  {3.5, 0.45, 4, 0.84}}};
    book.answerHits = {{2.5, 0.4, 0.62}, {3.5, 0.45, 0.66}};
    book.answer = {{2.5, 0.25, 3, 0.72}, {2.75, 0.25, 4, 0.72}, {3, 0.45, 5, 0.8}, {3.5, 0.45, 3, 0.76}};
    // The six rows join without a gap and end exactly on 4, as 3.75 + 0.25. Both the third and the
    // last number climb all the way.
    book.run = {{2.5, 0.25, 0, 0.7},   {2.75, 0.25, 1, 0.74}, {3, 0.25, 2, 0.78},
                {3.25, 0.25, 3, 0.82}, {3.5, 0.25, 4, 0.86},  {3.75, 0.25, 5, 0.92}};
    // Anticipation is 0.25 here, 0.0 in popBalladBook() and 0.5 in the other books.
    return withTraits(std::move(book), {"stabs", 0.25, {0.8, 0.92}, true, false, false, false});
}

BrassVocabulary discoBook()
{
    BrassVocabulary book;
    book.hits = {{{0, 0.3, 0.9}, {1.5, 0.3, 0.8}, {2, 1.8, 0.84}},
                 {{0.5, 0.3, 0.78}, {1, 0.3, 0.82}, {2.5, 0.3, 0.8}, {3, 0.9, 0.86}}};
    book.riff = {{{0.5, 0.45, 0, 0.82},
                  {1.5, 0.45, 5, 0.86},
                  {2.5, 0.45, 0, 0.82},
                  {3, 0.25, 4, 0.8},
                  {3.25, 0.25, 5, 0.84},
                  {3.5, 0.45, 5, 0.88}},
                 {{0, 1.8, 5, 0.9}, {2.5, 0.45, 3, 0.8}, {3.5, 0.45, 4, 0.84}}};
    book.answerHits = {{2, 1.8, 0.66}};
    book.answer = {{2.5, 0.45, 3, 0.72}, {3, 0.9, 5, 0.8}};
    book.run = {{3, 0.25, 0, 0.74}, {3.25, 0.25, 2, 0.8}, {3.5, 0.25, 4, 0.86}, {3.75, 0.25, 5, 0.92}};
    return withTraits(std::move(book), {"stabs", 0.5, {0.8, 0.92}, true, false, false, false});
}

BrassVocabulary soulBook()
{
    BrassVocabulary book;
    book.hits = {{{1, 0.6, 0.82}, {3, 0.6, 0.84}}, {{1, 0.6, 0.82}, {2.5, 0.3, 0.76}, {3, 0.9, 0.86}}};
    book.riff = {{{0, 0.9, 2, 0.84}, {1, 0.9, 3, 0.82}, {2, 0.45, 4, 0.86}, {2.5, 1.4, 3, 0.84}},
                 {{1, 0.9, 1, 0.8}, {2, 1.8, 0, 0.84}}};
    book.answerHits = {{3, 0.9, 0.66}};
    book.answer = {{2.5, 0.45, 2, 0.72}, {3, 0.9, 1, 0.76}};
    book.run = {{2, 0.45, 0, 0.72}, {2.5, 0.45, 1, 0.78}, {3, 0.45, 2, 0.84}, {3.5, 0.45, 3, 0.9}};
    return withTraits(std::move(book), {"soul", 0.5, {0.8, 0.92}, true, false, false, false});
}

BrassVocabulary jazzBook()
{
    BrassVocabulary book;
    book.hits = {{{0, 0.6, 0.86}, {1.5, 0.45, 0.82}}, {{1, 0.45, 0.8}, {2.5, 0.9, 0.86}}};
    book.riff = {{{0, 0.9, 2, 0.86}, {1.5, 0.45, 3, 0.8}, {2, 0.45, 4, 0.82}, {2.5, 1.2, 3, 0.86}},
                 {{0.5, 0.9, 2, 0.8}, {1.5, 0.45, 1, 0.78}, {3, 0.9, 0, 0.84}}};
    book.answerHits = {{2.5, 0.45, 0.62}, {3, 0.9, 0.66}};
    book.answer = {{2.5, 0.45, 4, 0.72}, {3, 0.9, 3, 0.78}};
    book.run = {{2, 0.45, 0, 0.72}, {2.5, 0.45, 1, 0.78}, {3, 0.45, 3, 0.84}, {3.5, 0.45, 5, 0.9}};
    return withTraits(std::move(book), {"shout", 0.5, {0.8, 0.92}, true, false, false, true});
}

BrassVocabulary bluesBook()
{
    BrassVocabulary book;
    book.hits = {{{0, 0.6, 0.86}, {1.5, 0.45, 0.8}}, {{3, 0.9, 0.84}}};
    // The two lists differ only in the last number of their first row, 0.86 against 0.84, so a
    // change to the figure has to be made in both.
    book.riff = {
        {{0, 0.45, 0, 0.86}, {0.5, 0.45, 1, 0.8}, {1, 0.45, 2, 0.82}, {2, 0.9, 0, 0.84}, {3.5, 0.45, 4, 0.8}},
        {{0, 0.45, 0, 0.84},
         {0.5, 0.45, 1, 0.8},
         {1, 0.45, 2, 0.82},
         {2, 0.9, 0, 0.84},
         {3.5, 0.45, 4, 0.8}}};
    book.answerHits = {{3, 0.9, 0.66}};
    book.answer = {{2.5, 0.45, 1, 0.72}, {3, 0.9, 0, 0.78}};
    book.run = {{2, 0.45, 0, 0.72}, {2.5, 0.45, 1, 0.78}, {3, 0.45, 2, 0.84}, {3.5, 0.45, 4, 0.9}};
    // The only book with bluesy set. It shares its phrases and swing with jazzBook().
    return withTraits(std::move(book), {"shout", 0.5, {0.8, 0.92}, true, true, false, true});
}

BrassVocabulary chaChaBook()
{
    BrassVocabulary book;
    book.hits = {{{0, 0.45, 0.86}, {1.5, 0.45, 0.82}, {3, 0.45, 0.84}},
                 {{0.5, 0.45, 0.8}, {1.5, 0.45, 0.82}, {2.5, 0.45, 0.84}, {3.5, 0.45, 0.86}}};
    book.riff = {{{0, 0.25, 0, 0.86},
                  {0.75, 0.25, 2, 0.8},
                  {1.5, 0.25, 1, 0.8},
                  {2, 0.25, 3, 0.84},
                  {2.75, 0.45, 4, 0.86}},
                 {{0.25, 0.25, 5, 0.84},
                  {1, 0.25, 4, 0.8},
                  {1.75, 0.25, 3, 0.8},
                  {2.5, 0.25, 2, 0.8},
                  {3.25, 0.45, 0, 0.86}}};
    book.answerHits = {{2.5, 0.45, 0.62}, {3.5, 0.45, 0.66}};
    book.answer = {{2.5, 0.45, 3, 0.72}, {3.5, 0.45, 5, 0.8}};
    // These are the same six rows as in funkBook(), but a separate copy: editing one does not
    // change the other.
    book.run = {{2.5, 0.25, 0, 0.7},   {2.75, 0.25, 1, 0.74}, {3, 0.25, 2, 0.78},
                {3.25, 0.25, 3, 0.82}, {3.5, 0.25, 4, 0.86},  {3.75, 0.25, 5, 0.92}};
    return withTraits(std::move(book), {"latin", 0.5, {0.8, 0.92}, true, false, false, false});
}

BrassVocabulary reggaeBook()
{
    BrassVocabulary book;
    book.hits = {{{1.5, 0.45, 0.76}, {3.5, 0.45, 0.78}}, {{0.5, 0.45, 0.74}, {1.5, 0.9, 0.78}}};
    book.riff = {{{0.5, 1.4, 0, 0.8}, {2.5, 1.4, 1, 0.82}}, {{1.5, 0.45, 2, 0.78}, {2, 1.8, 1, 0.82}}};
    book.answerHits = {{1.5, 0.45, 0.6}, {3.5, 0.45, 0.62}};
    book.answer = {{2.5, 0.45, 1, 0.7}, {3, 0.9, 0, 0.74}};
    // This book has no run, so code that picks a row from it has to allow for an empty list.
    book.run = {};
    return withTraits(std::move(book), {"reggae", 0.5, {0.9, 0.84}, false, false, false, false});
}

BrassVocabulary rockBook()
{
    BrassVocabulary book;
    book.hits = {{{0, 0.9, 0.88}, {2.5, 0.45, 0.82}}, {{0, 0.45, 0.84}, {1.5, 0.45, 0.8}, {3, 0.9, 0.86}}};
    book.riff = {{{0, 0.9, 0, 0.88}, {1, 0.9, 0, 0.82}, {2, 0.9, 4, 0.86}, {3.5, 0.45, 3, 0.8}},
                 {{0, 1.8, 2, 0.88}, {3, 0.9, 0, 0.84}}};
    book.answerHits = {{3, 0.9, 0.66}};
    book.answer = {{3, 0.9, 3, 0.76}};
    book.run = {{2, 0.45, 0, 0.74}, {2.5, 0.45, 2, 0.8}, {3, 0.45, 3, 0.86}, {3.5, 0.45, 5, 0.9}};
    return withTraits(std::move(book), {"accent", 0.5, {0.8, 0.92}, false, false, false, false});
}

BrassVocabulary popBalladBook()
{
    BrassVocabulary book;
    book.hits = {{{0, 1.8, 0.7}, {2, 1.8, 0.66}}, {{0, 3.6, 0.7}}};
    book.riff = {{{0, 1.8, 2, 0.66}, {2, 1.8, 3, 0.68}}, {{0, 1.8, 4, 0.7}, {2, 1.8, 2, 0.66}}};
    // Both answerHits and run are empty here, while answer still holds one row, so the three lists
    // cannot be assumed to be filled together.
    book.answerHits = {};
    book.answer = {{3, 0.9, 4, 0.62}};
    book.run = {};
    // The only book with chorusHeld set.
    return withTraits(std::move(book), {"pads", 0.0, {1.8, 0.7}, false, false, true, false});
}

} // namespace

std::optional<BrassVocabulary> BrassVocabulary::forStyle(std::string_view id)
{
    const auto kind = styleKindNamed(id);
    // An unknown name ends here with an empty result; a known one can still come back empty when
    // its kind has no book.
    return kind ? forStyle(*kind) : std::nullopt;
}

std::optional<BrassVocabulary> BrassVocabulary::forStyle(StyleKind kind)
{
    // There is no default case, which lets a compiler warn about a StyleKind that is not listed.
    // Such a kind would leave the switch and return nothing.
    switch (kind) {
    case StyleKind::funk:
        return funkBook();
    case StyleKind::disco:
        return discoBook();
    case StyleKind::soul:
        return soulBook();
    case StyleKind::jazz:
        return jazzBook();
    case StyleKind::blues:
        return bluesBook();
    case StyleKind::chaCha:
    // Samba gets the cha-cha book whole, including its "latin" phrases.
    case StyleKind::samba:
        return chaChaBook();
    case StyleKind::reggae:
        return reggaeBook();
    case StyleKind::rock:
        return rockBook();
    case StyleKind::popBallad:
    // Four kinds share the ballad book, so an edit made for one of them changes the others too.
    case StyleKind::neoSoul:
    case StyleKind::hipHop:
    case StyleKind::bossa:
        return popBalladBook();
    case StyleKind::punk:
    case StyleKind::metal:
    case StyleKind::trainBeat:
        break;
    }
    return std::nullopt;
}

} // namespace qv
