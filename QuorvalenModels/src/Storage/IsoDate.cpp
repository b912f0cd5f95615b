/*
 * Converts between timestamps and ISO 8601 text. Formatting writes UTC to the whole second with a
 * trailing Z. Parsing walks the text once with a cursor that each helper moves forward, then
 * checks every field together, applies the zone offset and refuses what the timestamp cannot hold.
 * Any malformed part gives an empty result, not an exception.
 */
#include "QuorvalenModels/Storage/IsoDate.h"

#include <fmt/format.h>

#include <cctype>

namespace qv {

namespace {

using namespace std::chrono;

struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    bool take(char expected)
    {
        if (at < text.size() && text[at] == expected) {
            ++at;
            return true;
        }
        return false;
    }

    // Reads exactly `count` digits or fails. The length is checked first, so the loop cannot run
    // past the text; after a bad character the cursor has already moved, so a failed read cannot
    // be retried from the same place.
    std::optional<int> digits(int count)
    {
        if (at + static_cast<std::size_t>(count) > text.size()) {
            return std::nullopt;
        }
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text[at++];
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        return value;
    }

    // The fraction is dropped, not rounded: 12.987 seconds reads as 12.
    void skipFraction()
    {
        if (take('.')) {
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
                ++at;
            }
        }
    }
};

std::optional<minutes> readOffset(Cursor& cursor)
{
    if (cursor.take('Z') || cursor.take('z')) {
        return minutes(0);
    }
    const bool negative = cursor.take('-');
    if (!negative && !cursor.take('+')) {
        return std::nullopt;
    }
    const auto h = cursor.digits(2);
    if (!h || !cursor.take(':')) {
        return std::nullopt;
    }
    const auto m = cursor.digits(2);
    if (!m || *h > 23 || *m > 59) {
        return std::nullopt;
    }
    // "-05:30" gives 5 * 60 + 30 = 330 minutes, returned as -330.
    const minutes offset = hours(*h) + minutes(*m);
    return negative ? -offset : offset;
}

} // namespace

std::string formatIsoDate(Timestamp time)
{
    // Rounding down rather than toward zero keeps times before 1970 right: one nanosecond before
    // the epoch becomes 23:59:59 on 1969-12-31, and the time of day stays non-negative.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date(day);
    const hh_mm_ss clock(seconds - day);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<Timestamp> parseIsoDate(std::string_view text)
{
    // The reads below run on even after one has failed. That is harmless because the cursor never
    // passes the end of the text, and the single check after them looks at every result.
    Cursor cursor{text};
    const auto y = cursor.digits(4);
    const bool dash1 = cursor.take('-');
    const auto mo = cursor.digits(2);
    const bool dash2 = cursor.take('-');
    const auto d = cursor.digits(2);
    const bool t = cursor.take('T') || cursor.take('t');
    const auto h = cursor.digits(2);
    const bool colon1 = cursor.take(':');
    const auto mi = cursor.digits(2);
    const bool colon2 = cursor.take(':');
    const auto s = cursor.digits(2);
    if (!y || !dash1 || !mo || !dash2 || !d || !t || !h || !colon1 || !mi || !colon2 || !s) {
        return std::nullopt;
    }
    cursor.skipFraction();
    const auto offset = readOffset(cursor);
    const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    // Second 60 is let through for leap seconds and rolls over in the sum below: 23:59:60 becomes
    // 00:00:00 of the next day.
    if (!offset || cursor.at != text.size() || !date.ok() || *h > 23 || *mi > 59 || *s > 60) {
        return std::nullopt;
    }
    // The offset is how far local time is ahead of UTC, hence the subtraction: 10:00+02:00 is
    // 08:00 UTC.
    const sys_seconds utc = sys_days(date) + hours(*h) + minutes(*mi) + seconds(*s) - *offset;
    // A timestamp counts nanoseconds in 64 bits, from about 1678 to 2262; a date beyond
    // that cannot be held and is refused rather than overflowed.
    if (utc < ceil<seconds>(Timestamp::min()) || utc > floor<seconds>(Timestamp::max())) {
        return std::nullopt;
    }
    return Timestamp(utc);
}

} // namespace qv
