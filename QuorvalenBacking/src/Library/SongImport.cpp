/*
 * Turns text with iReal links into songs ready to store, and compares an arriving song with those
 * already stored. Each linked song is rewritten as song text and read by the songtext reader, so
 * both sources share one set of parsing rules. The result then sorts songs into too long, refused
 * for their meter, or accepted, with a note of the headers that had to be adjusted. Arrival is
 * judged by ID first and by content second.
 */
#include "QuorvalenBacking/Library/SongImport.h"

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/IReal/IRealLinks.h"
#include "QuorvalenBacking/IReal/IRealSongText.h"

#include <algorithm>
#include <set>

namespace qv::songimport {

namespace {

/// The length of the valid UTF-8 sequence at `at`, or 0.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t at)
{
    // The lead byte fixes the length and the lowest code point that needs that many bytes. A stray
    // continuation byte such as 0x80 matches no pattern and gives 0.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) {
        return 0;
    }
    // The shift leaves just the payload bits of the lead byte: for a length of 3, 0x7F >> 3 is
    // 0x0F.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Overlong forms are refused too: C0 80 decodes to 0, below the 0x80 a two-byte sequence must
    // reach.
    return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

std::string refusedEntry(const BackingSong& song)
{
    // A set names each unsupported meter once, in a fixed order, however many bars use it.
    std::set<std::string> meters;
    for (const auto& meter : song.chart.barMeters()) {
        if (!BackingArrangement::supports(meter)) {
            meters.insert(meter.description());
        }
    }
    if (meters.empty()) {
        return {};
    }
    std::string entry = song.title + " (";
    bool first = true;
    for (const auto& meter : meters) {
        entry += (first ? "" : ", ") + meter;
        first = false;
    }
    return entry + ")";
}

} // namespace

std::string decodedText(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes, at);
        if (length == 0) {
            // One replacement character stands for one bad byte. Moving on by a single byte lets a
            // valid sequence right behind it still be read: E2 41 becomes the replacement and then
            // "A".
            text += "\xEF\xBF\xBD";
            ++at;
        } else {
            text.append(bytes.substr(at, length));
            at += length;
        }
    }
    return text;
}

std::optional<LinkSongs> readLinks(std::string_view text, const songtext::Defaults& defaults, Timestamp now)
{
    // No value means the text holds no link at all, which differs from a result whose links gave
    // no readable song.
    if (text.find("irealb://") == std::string_view::npos) {
        return std::nullopt;
    }
    LinkSongs result;
    std::size_t seen = 0;
    for (const auto& link : ireal::findLinks(text)) {
        // The count never exceeds the maximum here, so the argument is at least 1. Asking for one
        // song beyond the room left is what lets the check below notice an overflow.
        for (const auto& linked : ireal::songs(link, maximumLinkedSongs + 1 - seen)) {
            if (++seen > maximumLinkedSongs) {
                // Passing the limit drops what was gathered so far, so a caller never gets part of
                // an oversized import.
                return LinkSongs{{}, {}, false, true};
            }
            if (linked.tooManyBars) {
                result.tooLong.push_back(linked.title);
                continue;
            }
            songtext::Defaults songDefaults = defaults;
            songDefaults.title = linked.title;
            std::vector<std::string> adjusted;
            auto song = songtext::read(ireal::songText(linked), songDefaults, now, &adjusted);
            if (!song) {
                continue;
            }
            // The song text never sees such a tempo: the style's stands in its place.
            if (linked.unusableTempo && std::ranges::find(adjusted, "Tempo") == adjusted.end()) {
                adjusted.insert(adjusted.begin(), "Tempo");
            }
            // Set before the meter check, so a link whose songs are all refused still counts as
            // read.
            result.anyRead = true;
            if (auto entry = refusedEntry(*song); !entry.empty()) {
                result.refused.push_back(std::move(entry));
                continue;
            }
            if (!adjusted.empty()) {
                // The title must be copied before the song is moved into the accepted list below.
                result.adjusted.emplace_back(song->title, std::move(adjusted));
            }
            result.accepted.push_back(std::move(*song));
        }
    }
    return result;
}

const BackingSong* storedWithID(const std::vector<BackingSong>& stored, const Uuid& id)
{
    const auto found = std::ranges::find(stored, id, &BackingSong::id);
    // The pointer refers into the caller's vector and is valid only until that vector changes.
    return found == stored.end() ? nullptr : &*found;
}

Arrival arrival(const BackingSong& song, const std::vector<BackingSong>& stored)
{
    const BackingSong* existing = storedWithID(stored, song.id);
    if (existing == nullptr) {
        return Arrival::newSong;
    }
    return existing->sameContent(song) ? Arrival::alreadyStored : Arrival::conflict;
}

BackingSong keptBesideStored(BackingSong song, std::string copyTitle, Timestamp now)
{
    // The fresh ID keeps the copy from meeting the stored song again as a conflict.
    song.id = Uuid::random();
    song.title = std::move(copyTitle);
    song.created = now;
    return song;
}

} // namespace qv::songimport
