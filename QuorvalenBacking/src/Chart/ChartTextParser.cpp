/*
 * Reads a chart typed as text into a ChordChart. Bar signs are first rewritten into marker words,
 * the text is split at whitespace, and the parser takes the words in order, gathering the open bar
 * until a bar line, a repeat sign or the end of the text closes it. Chords get their beats at that
 * moment, since the spacing depends on how many words the bar held. finish then settles which bars
 * keep an ending number, and the chart is bounded and validated before it is returned.
 */
#include "QuorvalenBacking/Chart/ChartText.h"

#include "../Text/PlainText.h"
#include "QuorvalenBacking/Chart/SectionLabelText.h"
#include "QuorvalenBacking/Chart/SectionOptionsText.h"
#include "WholeNumber.h"

#include <QuorvalenModels/Text/TextTrimming.h>

#include <algorithm>
#include <array>

namespace qv {

namespace {

// The signs become words that start with a control character no typed text holds.
constexpr std::string_view repeatStartMarker = "\x01S";
// A hex escape takes in the hex digits that follow, so this marker and the next are the single
// characters 0x1E and 0x1B, while repeatStartMarker is 0x01 followed by S. The parser needs the
// three to differ.
constexpr std::string_view repeatEndMarker = "\x01E";
constexpr std::string_view barLineMarker = "\x01B";

std::string rewrittenSigns(std::string_view text)
{
    // The two-character signs go first, because replacing "|" earlier would break them up. The
    // repeat end gets no space after it, so in ":|3" the count stays attached to its marker.
    std::string rewritten = plaintext::replacedAll(text, "|:", " " + std::string(repeatStartMarker) + " ");
    rewritten = plaintext::replacedAll(rewritten, ":|", " " + std::string(repeatEndMarker));
    return plaintext::replacedAll(rewritten, "|", " " + std::string(barLineMarker) + " ");
}

/// The repeat count written against the sign ("3", "x3", "3x", "2."), and whatever
/// follows it, which is a word of its own.
struct RepeatEndWord {
    std::int64_t count = 2;
    std::string_view rest;
};

RepeatEndWord readRepeatEnd(std::string_view afterSign)
{
    // Takes the leading run of digits, x and dots and keeps its digits: after the sign, "x3Coda"
    // gives count 3 and rest "Coda". Digits that parseWholeNumber refuses leave the count at 2.
    const std::size_t countLength = std::min(afterSign.find_first_not_of("0123456789xX."), afterSign.size());
    std::string digits;
    for (const char c : afterSign.substr(0, countLength)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    const auto count = parseWholeNumber(digits);
    return {count.value_or(2), afterSign.substr(countLength)};
}

// Holds the open bar (bar_, slots_, content_, explicitEnding_), what carries over between bars
// (pulses_, pendingEnding_) and the closed bars, with explicitEndings_ kept in step with bars_.
// Words go to read in order, then finish is called once.
class Parser {
public:
    explicit Parser(std::int64_t pulses) : pulses_(pulses) {}

    void read(std::string_view token)
    {
        if (token == barLineMarker) {
            barLine();
        } else if (token == repeatStartMarker) {
            repeatStart();
        } else if (token.starts_with(repeatEndMarker)) {
            const RepeatEndWord word = readRepeatEnd(token.substr(repeatEndMarker.size()));
            repeatEnd(word.count);
            if (!word.rest.empty()) {
                // The sign has already closed its bar, so this word belongs to the next one.
                read(word.rest);
            }
        } else {
            content_ = true;
            readContent(token);
        }
    }

    /// The first bar whose meter no bar can count.
    std::optional<std::int64_t> badMeterBar() const { return badMeterBar_; }
    /// The first bar with a word in a chord's place longer than any chord symbol.
    std::optional<std::int64_t> longSymbolBar() const { return longSymbolBar_; }
    /// More bars than a chart may hold were read: reading stopped there.
    bool tooManyBars() const { return bars_.size() > ChordChart::maximumBars; }

    // Also closes a last bar that no bar line ended. bars_ is moved out, so the parser is spent
    // afterwards.
    std::vector<ChartBar> finish()
    {
        if (content_) {
            close();
        }
        cleanUpEndings();
        return std::move(bars_);
    }

private:
    void readContent(std::string_view token)
    {
        // A word that no test claims becomes a chord slot, so "C/E" ends up there while "3/4"
        // changes the meter. "." and "%" also land in slots_ and get their meaning in placeChords.
        if (token.size() >= 3 && token.front() == '[' && token.back() == ']') {
            header(token.substr(1, token.size() - 2));
        } else if (const auto ending = endingNumber(token)) {
            bar_.ending = *ending;
            // Passes the number on to the following bars until a repeat sign or another number
            // comes.
            pendingEnding_ = *ending;
            explicitEnding_ = true;
        } else if (const auto meter = meterChange(token)) {
            bar_.meter = *meter;
        } else if (looksLikeMeter(token)) {
            // "0/0", "99/1" or "-3/4" is a meter no bar can count, not a chord symbol.
            badMeterBar_ = badMeterBar_.value_or(static_cast<std::int64_t>(bars_.size()));
        } else if (!mark(token) && !jump(token)) {
            if (token.size() > ChordChart::maximumSymbolLength) {
                // bars_.size() is the zero-based index of the bar still open, and value_or keeps
                // the first one found.
                longSymbolBar_ = longSymbolBar_.value_or(static_cast<std::int64_t>(bars_.size()));
                return;
            }
            slots_.emplace_back(token);
        }
    }

    static std::optional<std::int64_t> endingNumber(std::string_view token)
    {
        // The length test leaves a lone "." to the chord slots, where it stands for a pulse
        // without a new chord.
        if (token.size() < 2 || token.back() != '.') {
            return std::nullopt;
        }
        return parseWholeNumber(token.substr(0, token.size() - 1));
    }

    static bool looksLikeMeter(std::string_view token)
    {
        const std::size_t slash = token.find('/');
        const auto digits = [](std::string_view part) {
            return !part.empty()
                   && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        if (slash == std::string_view::npos) {
            return false;
        }
        std::string_view numerator = token.substr(0, slash);
        if (!numerator.empty() && (numerator.front() == '-' || numerator.front() == '+')) {
            numerator.remove_prefix(1);
        }
        return digits(numerator) && digits(token.substr(slash + 1));
    }

    static std::optional<Meter> meterChange(std::string_view token)
    {
        // A word with a leading sign is turned away here, so "-3/4" goes on to looksLikeMeter.
        if (token.front() < '0' || token.front() > '9') {
            return std::nullopt;
        }
        return Meter::parse(token);
    }

    void header(std::string_view inner)
    {
        const std::size_t colon = inner.find(':');
        // Without a colon the whole text is the name: "[A]" sets the section alone, while an empty
        // name before a colon sets the drums alone.
        const std::string_view name = inner.substr(0, colon);
        if (!name.empty()) {
            bar_.section = sectionLabelFromText(name);
        }
        if (colon != std::string_view::npos) {
            bar_.drums = parseSectionOptions(inner.substr(colon + 1));
        }
    }

    bool mark(std::string_view token)
    {
        const auto word = [token](std::string_view mark) { return plaintext::sameIgnoringCase(token, mark); };
        if (word("segno")) {
            bar_.segno = true;
        } else if (word("coda")) {
            bar_.coda = true;
        } else if (word("tocoda")) {
            bar_.toCoda = true;
        } else if (word("fine")) {
            bar_.fine = true;
        } else if (word("break")) {
            // The typed word for BarHit::fill is "break", as in the printer. A later hit word in
            // the same bar replaces this one.
            bar_.hit = BarHit::fill;
        } else if (word("stop")) {
            bar_.hit = BarHit::stop;
        } else if (word("crash")) {
            bar_.crashMark = true;
        } else {
            return false;
        }
        return true;
    }

    bool jump(std::string_view token)
    {
        for (const ChartJump jump : allChartJumps) {
            if (plaintext::sameIgnoringCase(token, jumpText(jump))) {
                bar_.jump = jump;
                return true;
            }
        }
        return false;
    }

    // True when the open bar has a section or drum settings and nothing else. A meter, mark or
    // ending number makes it differ from the blank bar, so it then counts as a bar of its own.
    bool holdsOnlyHeader() const
    {
        if (!slots_.empty() || (!bar_.section && !bar_.drums)) {
            return false;
        }
        static const ChartBar blank;
        ChartBar rest = bar_;
        rest.section.reset();
        rest.drums.reset();
        return rest == blank;
    }

    void barLine()
    {
        // A header typed before the line, as in "[A] | C", stays open and joins the bar that
        // follows. A line with no content before it adds no bar, so an empty bar has to be typed
        // as "%".
        if (!holdsOnlyHeader() && content_) {
            close();
        }
    }

    void repeatStart()
    {
        const bool empty = bar_ == ChartBar{} && slots_.empty();
        if (!holdsOnlyHeader() && !empty && content_) {
            // Closing comes before the pending ending is dropped, so the bar ahead of the sign can
            // still inherit its number.
            close();
        }
        bar_.repeatStart = true;
        pendingEnding_.reset();
        content_ = true;
    }

    void repeatEnd(std::int64_t count)
    {
        bar_.repeatEnd = count;
        close();
        pendingEnding_.reset();
    }

    void placeChords()
    {
        const bool dotted = std::find(slots_.begin(), slots_.end(), ".") != slots_.end();
        if (dotted) {
            // With a dot present, each slot is one pulse: "C . . G" puts C on beat 0 and G on beat
            // 3.
            for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
                if (slots_[slot] != "." && slots_[slot] != "%") {
                    bar_.chords.push_back({static_cast<std::int64_t>(slot), slots_[slot]});
                }
            }
            return;
        }
        std::erase(slots_, "%");
        const auto count = static_cast<std::int64_t>(slots_.size());
        // Without dots the chords share the bar, rounded down: three chords over 4 pulses fall on
        // beats 0, 1 and 2. A count of zero skips the loop and so the division. The printer's
        // evenlySpread repeats this formula and must change with it.
        for (std::int64_t k = 0; k < count; ++k) {
            bar_.chords.push_back({k * pulses_ / count, slots_[static_cast<std::size_t>(k)]});
        }
    }

    void close()
    {
        // A bar's own meter takes effect before its chords are placed, and it stays in force for
        // later bars.
        if (bar_.meter) {
            pulses_ = bar_.meter->pulses;
        }
        placeChords();
        if (!bar_.ending && pendingEnding_) {
            bar_.ending = pendingEnding_;
        }
        bars_.push_back(std::move(bar_));
        explicitEndings_.push_back(explicitEnding_);
        bar_ = ChartBar{};
        slots_.clear();
        content_ = false;
        explicitEnding_ = false;
    }

    // An ending that no repeat end closes covers only the bar that carries its number.
    void cleanUpEndings()
    {
        for (std::size_t first = 0; first < bars_.size(); ++first) {
            if (!explicitEndings_[first]) {
                continue;
            }
            // The run is the numbered bar plus those that inherited its number, up to and
            // including one with a repeat end. In "1. C | D :| 2. E | F |" D keeps 1, but F loses
            // 2 because no repeat end closes that run.
            std::size_t end = first + 1;
            while (end < bars_.size() && !explicitEndings_[end] && bars_[end].ending == bars_[first].ending
                   && !bars_[end - 1].repeatEnd) {
                ++end;
            }
            const bool closed = std::any_of(bars_.begin() + static_cast<std::ptrdiff_t>(first),
                                            bars_.begin() + static_cast<std::ptrdiff_t>(end),
                                            [](const ChartBar& bar) { return bar.repeatEnd.has_value(); });
            for (std::size_t later = first + 1; later < end && !closed; ++later) {
                bars_[later].ending.reset();
            }
        }
    }

    std::int64_t pulses_;
    ChartBar bar_{};
    std::vector<std::string> slots_{};
    bool content_ = false;
    bool explicitEnding_ = false;
    std::optional<std::int64_t> pendingEnding_{};
    std::vector<ChartBar> bars_{};
    std::vector<bool> explicitEndings_{};
    std::optional<std::int64_t> badMeterBar_{};
    std::optional<std::int64_t> longSymbolBar_{};
};

} // namespace

ParsedChart parseChartText(std::string_view text, std::string title, Meter meter,
                           std::vector<std::string>* adjusted)
{
    // The words are views into this string, so it must live until the loop ends.
    const std::string rewritten = rewrittenSigns(text);
    Parser parser(meter.pulses);
    for (const std::string_view token : whitespaceSeparatedWords(rewritten)) {
        parser.read(token);
        if (parser.tooManyBars()) {
            // A million bars would take minutes and gigabytes to read only to be refused.
            return ChartTextError{ChartValidationError{ChartValidationError::Kind::tooManyBars,
                                                       static_cast<std::int64_t>(ChordChart::maximumBars)}};
        }
        if (const auto bar = parser.badMeterBar()) {
            return ChartTextError{ChartValidationError{ChartValidationError::Kind::meter, *bar}};
        }
        if (const auto bar = parser.longSymbolBar()) {
            return ChartTextError{ChartValidationError{ChartValidationError::Kind::symbolTooLong, *bar}};
        }
    }
    ChordChart chart{std::move(title), std::nullopt, std::nullopt,    std::nullopt,
                     std::nullopt,     meter,        parser.finish(), std::nullopt};
    // A null adjusted drops the report, but the bounding still runs, and it runs before validate.
    const std::vector<std::string> bounded = chart.boundSectionLevels();
    if (adjusted != nullptr) {
        adjusted->insert(adjusted->end(), bounded.begin(), bounded.end());
    }
    if (auto error = chart.validate()) {
        return ChartTextError{*std::move(error)};
    }
    return chart;
}

} // namespace qv
