/*
 * Turns grace notes and links into picker entries and display text, and reads a selection back
 * into the same terms. A grace read from the notes is a plain offset and link pair, so it compares
 * equal to an offered choice when both parts match. The two selection readers walk the notes in
 * the order given and skip rests; one settles on the first selected note, the other goes on until
 * two links differ.
 */
#include "ScorePanels/GraceChoices.h"

#include "Shell/Localization/Localizer.h"

#include <string>

namespace qv {

const std::array<GraceChoice, 6>& GraceChoice::choices()
{
    static const std::array<GraceChoice, 6> offered{{{-2, NoteLink::legato},
                                                     {-1, NoteLink::legato},
                                                     {2, NoteLink::legato},
                                                     {1, NoteLink::legato},
                                                     {-2, NoteLink::slide},
                                                     {2, NoteLink::slide}}};
    return offered;
}

QString signedAmount(std::int64_t amount)
{
    // The amount is negated before formatting so that the number brings no ASCII hyphen of its
    // own.
    return amount >= 0 ? QStringLiteral("+") + QString::number(amount)
                       : QStringLiteral("\u2212") + QString::number(-amount);
}

QString GraceChoice::label(const GraceChoice& choice)
{
    QString kind;
    // Slides are named whatever their direction; only a legato link reads the sign, so -2 is a
    // hammer-on and 2 a pull-off.
    if (isSlide(choice.link))
        kind = localized("scores.grace.slide");
    else if (choice.link == NoteLink::legato)
        kind = localized(choice.offset < 0 ? "scores.grace.hammer" : "scores.grace.pullOff");
    else
        kind = localized("scores.grace");
    return localizedFormat("scores.grace.choice",
                           {kind.toStdString(), signedAmount(choice.offset).toStdString()});
}

std::optional<GraceChoice> GraceChoice::current(const std::vector<TranscribedNote>& notes,
                                                const std::set<Uuid>& selection)
{
    for (const TranscribedNote& note : notes) {
        if (note.isRest() || !selection.contains(note.id()))
            continue;
        // A first selected note without a grace ends the search, even if a later selected note has
        // one.
        if (!note.grace())
            return std::nullopt;
        // A grace at 43 before a main note at 45 gives -2.
        return GraceChoice{note.grace()->midiNote() - note.midiNote(), note.grace()->link()};
    }
    return std::nullopt;
}

QString linkDisplayName(NoteLink link)
{
    const std::string key = "link." + std::string(name(link));
    return localized(key);
}

NoteLink selectionLink(const std::vector<TranscribedNote>& notes, const std::set<Uuid>& selection)
{
    std::optional<NoteLink> shared;
    for (const TranscribedNote& note : notes) {
        if (note.isRest() || !selection.contains(note.id()))
            continue;
        // The optional tells "no note yet" from a link of none, so none followed by slide counts
        // as mixed instead of yielding slide.
        if (shared && *shared != note.link())
            return NoteLink::none;
        shared = note.link();
    }
    return shared.value_or(NoteLink::none);
}

} // namespace qv
