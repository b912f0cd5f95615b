/*
 * Reads a plain music string character by character into bars and rewrites its chord symbols in
 * chart notation. MusicReader collects marks, chords and cells in one open bar, and bar lines and
 * brackets decide whether that bar is stored or merely passes its marks on to the next. Once the
 * string is read, two passes over the stored bars fill in repeated bars and complete chords that
 * had a bass but no root yet. A time signature that is no meter refuses the music, and too many
 * bars end the reading early.
 */
#include "IRealMusic.h"

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Chart/Meter.h"

#include "../Chart/WholeNumber.h"
#include "../Text/PlainText.h"

#include <algorithm>

namespace qv::ireal {

namespace {

// A slash is not among these, so "C/E" stays one token with its bass.
constexpr std::string_view chordDelimiters = " ,|[]{}Z<(QSNTYU*W";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips whatever precedes the first bracket or bar line, unless a section mark or time signature
// stands there. "T44[C" is read from 0, while "xyz[C" is read from 3.
std::size_t musicStart(std::string_view music)
{
    const std::size_t first = music.find_first_of("[{|");
    if (first == std::string_view::npos) {
        return 0;
    }
    const std::string_view before = music.substr(0, first);
    for (std::size_t i = 0; i + 1 < before.size(); ++i) {
        const char next = before[i + 1];
        const bool sectionMark =
            before[i] == '*' && ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z'));
        const bool timeSignature = before[i] == 'T' && isDigit(before[i + 1]);
        if (sectionMark || timeSignature) {
            return 0;
        }
    }
    return first;
}

std::string withoutSpaces(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// Serves one music string: its state is not reset between reads, so parseMusic makes a new reader
// for each call. bar_ is the bar being read, bars_ the ones stored.
class MusicReader {
public:
    std::optional<Music> read(std::string_view music)
    {
        music.remove_prefix(musicStart(music));
        std::size_t i = 0;
        while (i < music.size() && valid_ && !tooManyBars_) {
            i = step(music, i);
        }
        if (!valid_) {
            return std::nullopt;
        }
        if (tooManyBars_) {
            return Music{songMeter_.value_or("4/4"), {}, true};
        }
        // The last bar may lack a bar line, so it is closed here, before the passes that need the
        // complete list.
        finishBar(false);
        copyRepeatedBars();
        completeBassOnlyChords();
        return Music{songMeter_.value_or("4/4"), std::move(bars_)};
    }

private:
    // Handles the mark at i and returns the index to go on from. That index must be greater than
    // i, or the loop in read would not end. Characters without a meaning here, such as a comma,
    // are skipped and take no cell.
    std::size_t step(std::string_view music, std::size_t i)
    {
        const char c = music[i];
        const bool hasNext = i + 1 < music.size();
        switch (c) {
        case '|':
        case ']':
        case 'Z':
            finishBar(false);
            return i + 1;
        case '[':
            finishBar(true);
            return i + 1;
        case '{':
            finishBar(true);
            // Set after finishBar, so that the repeat opens on the new bar and not on the one just
            // closed.
            bar_.opens = true;
            return i + 1;
        case '}':
            closeRepeat();
            return i + 1;
        case 'T':
            if (i + 2 < music.size() && isDigit(music[i + 1]) && isDigit(music[i + 2])) {
                timeSignature(music[i + 1], music[i + 2]);
                return i + 3;
            }
            return i + 1;
        case '*':
            if (hasNext) {
                sectionMark(music[i + 1]);
                return i + 2;
            }
            return i + 1;
        case 'N':
            if (hasNext && isDigit(music[i + 1])) {
                const std::int64_t digit = music[i + 1] - '0';
                // A zero numbers the ending one past the last: N1, N2, N0 gives endings 1, 2 and
                // 3.
                lastEnding_ = digit == 0 ? lastEnding_ + 1 : digit;
                bar_.ending = lastEnding_;
                return i + 2;
            }
            return i + 1;
        case 'S':
            bar_.segno = true;
            return i + 1;
        case 'Q':
            (bar_.chords.empty() && !bar_.repeatsOne ? bar_.coda : bar_.toCoda) = true;
            return i + 1;
        case '<':
            return enclosed(music, i, '>', [this](std::string_view text) { comment(text); });
        case '(':
            return enclosed(music, i, ')', [this](std::string_view text) { alternateChord(text); });
        case ' ':
            // A space takes up a cell, which is how a chord's place is measured: "C F " puts C in
            // cell 0 and F in cell 2 of 4.
            ++bar_.cells;
            return i + 1;
        case 'x':
            bar_.repeatsOne = true;
            ++bar_.cells;
            return i + 1;
        case 'r':
            bar_.repeatsTwo = true;
            ++bar_.cells;
            return i + 1;
        case 'p':
            bar_.slashes = true;
            ++bar_.cells;
            return i + 1;
        case 'n':
            // previous_ is left alone, so a "W" after "N.C." still builds on the chord before it.
            bar_.chords.push_back({bar_.cells++, "N.C."});
            return i + 1;
        default:
            if ((c >= 'A' && c <= 'G') || c == 'W') {
                // The search starts behind the first character because "W" is itself a delimiter
                // and would otherwise give an empty token.
                const std::size_t end = std::min(music.find_first_of(chordDelimiters, i + 1), music.size());
                chordToken(music.substr(i, end - i));
                return end;
            }
            return i + 1;
        }
    }

    template <typename Read>
    static std::size_t enclosed(std::string_view music, std::size_t i, char close, Read read)
    {
        // Without a closing sign the enclosed text runs to the end of the music.
        const std::size_t end = std::min(music.find(close, i + 1), music.size());
        read(music.substr(i + 1, end - i - 1));
        return std::min(end + 1, music.size());
    }

    void timeSignature(char first, char second)
    {
        const std::string text =
            first == '1' && second == '2' ? std::string("12/8") : std::string{first, '/', second};
        // A signature that is no meter would give bars without beats: the song is refused.
        if (!Meter::parse(text)) {
            valid_ = false;
            return;
        }
        // The first signature becomes the song's meter if no bar is stored yet. A later one
        // belongs to its bar, and a song whose first signature comes after stored bars stays in
        // "4/4".
        if (!songMeter_ && bars_.empty()) {
            songMeter_ = text;
        } else {
            bar_.meter = text;
        }
    }

    void sectionMark(char mark)
    {
        if (mark == 'i') {
            bar_.section = "Intro";
        } else if (mark == 'V') {
            bar_.section = "Verse";
        } else if (mark >= 'A' && mark <= 'H') {
            bar_.section = std::string(1, mark);
        }
    }

    void comment(std::string_view raw)
    {
        std::string text(plaintext::trimmed(raw));
        if (text.starts_with('*')) {
            // Drops the star and at most two digits after it: "*74D.C. al Coda" leaves "D.C. al
            // Coda", and "*663x" leaves "3x".
            std::size_t skip = 1;
            while (skip < 3 && skip < text.size() && isDigit(text[skip])) {
                ++skip;
            }
            text.erase(0, skip);
        }
        text = withoutSpaces(std::string(plaintext::trimmed(plaintext::lowered(text))));
        // The right-hand texts are the ones gridText in IRealBarText.cpp strips, there with a
        // space in front; a change here must be made there too.
        const std::pair<std::string_view, std::string_view> jumps[] = {{"d.c.alcoda", "D.C.al.Coda"},
                                                                       {"d.s.alcoda", "D.S.al.Coda"},
                                                                       {"d.c.alfine", "D.C.al.Fine"},
                                                                       {"d.s.alfine", "D.S.al.Fine"},
                                                                       {"d.c.", "D.C."},
                                                                       {"d.s.", "D.S."}};
        for (const auto& [written, jump] : jumps) {
            if (text == written) {
                bar_.jump = std::string(jump);
                return;
            }
        }
        if (text == "fine") {
            bar_.fine = true;
        } else if (text.ends_with('x')) {
            const auto count = parseWholeNumber(std::string_view(text).substr(0, text.size() - 1));
            if (count && *count > 1) {
                // Held until the next "}", which may be several bars on.
                pendingRepeat_ = count;
            }
        }
    }

    // A "W" token brings a new bass for the chord before it: after "Cmaj7", "W/E" gives "Cmaj7/E"
    // and "W/C" plain "Cmaj7". The earlier bass is cut off first, so basses do not pile up. With
    // no chord before it, "/E" is stored and completed later.
    void chordToken(std::string_view token)
    {
        std::string chord;
        if (token.starts_with('W')) {
            const std::string base = previous_ ? previous_->substr(0, previous_->find('/')) : std::string();
            const std::string_view bass = token.size() > 2 ? token.substr(2) : std::string_view();
            if (base.empty()) {
                chord = std::string(token.substr(1));
            } else if (chordRoot(base) == bass) {
                chord = base;
            } else {
                chord = base + std::string(token.substr(1));
            }
        } else {
            chord = chordSymbol(token);
        }
        bar_.chords.push_back({bar_.cells++, chord});
        previous_ = chord;
    }

    // A chord in parentheses counts only when the bar's last chord is a bare bass: "/E" followed
    // by "(C)" becomes "C/E", and by "(E-7)" becomes "Em7". Otherwise it is ignored.
    void alternateChord(std::string_view text)
    {
        if (bar_.chords.empty() || !bar_.chords.back().symbol.starts_with('/') || text.empty()
            || text[0] < 'A' || text[0] > 'G') {
            return;
        }
        const std::string bass = bar_.chords.back().symbol.substr(1);
        const std::string symbol = chordSymbol(text);
        bar_.chords.back().symbol = chordRoot(text) == bass ? symbol : symbol + "/" + bass;
        previous_ = bar_.chords.back().symbol;
    }

    static bool hasContent(const MusicBar& bar)
    {
        return !bar.chords.empty() || bar.repeatsOne || bar.repeatsTwo || bar.slashes || bar.toCoda
               || bar.fine || bar.closes || bar.jump;
    }

    // Keeps what was marked for the bar to come and drops the cells counted so far. In "*A{C" the
    // brace ends a bar without content, and the "A" must survive to label the bar of C.
    void resetToStartMarks()
    {
        MusicBar kept;
        kept.section = bar_.section;
        kept.opens = bar_.opens;
        kept.ending = bar_.ending;
        kept.meter = bar_.meter;
        kept.segno = bar_.segno;
        kept.coda = bar_.coda;
        bar_ = std::move(kept);
    }

    void append()
    {
        // A chart holds no more bars: reading on would take seconds and hundreds of
        // megabytes only for the song to be refused.
        if (bars_.size() >= ChordChart::maximumBars) {
            tooManyBars_ = true;
            return;
        }
        bars_.push_back(std::move(bar_));
        // Moving leaves plain members such as cells and opens at their old values, so the next bar
        // needs a new object.
        bar_ = MusicBar{};
    }

    // Stores a bar that has content, and an empty one right after a two-bar repeat, since
    // copyRepeatedBars fills it. A blank bar of 2 to 4 cells is stored as well, and barSlots
    // writes it as "%". Other blanks, and those at a section start or after a closed repeat, are
    // mere spacing between signs and leave their marks to the next bar.
    void finishBar(bool sectionStart)
    {
        if (hasContent(bar_)) {
            repeatJustClosed_ = false;
            append();
        } else if (!bars_.empty() && bars_.back().repeatsTwo) {
            append();
        } else if (sectionStart || repeatJustClosed_ || bar_.cells < 2 || bar_.cells > 4) {
            resetToStartMarks();
        } else {
            append();
        }
    }

    void closeRepeat()
    {
        const std::int64_t count = pendingRepeat_.value_or(2);
        pendingRepeat_.reset();
        // Tells "C }" from "C |}": in the second the bar line has already stored the bar of C, so
        // the repeat is closed on the last stored bar.
        const bool inThisBar = !bar_.chords.empty() || bar_.repeatsOne || bar_.repeatsTwo || bar_.slashes
                               || bar_.cells > 1 || bars_.empty() || bars_.back().repeatsTwo;
        if (inThisBar) {
            // Setting closes gives the bar content, so finishBar stores it even when it is blank.
            bar_.closes = count;
            finishBar(false);
        } else {
            bars_.back().closes = count;
            resetToStartMarks();
        }
        // Must come after finishBar, which clears the flag for a bar with content.
        repeatJustClosed_ = true;
    }

    void copyRepeatedBars()
    {
        if (bars_.size() < 2) {
            return;
        }
        if (bars_[1].repeatsOne) {
            bars_[1].chords = bars_[0].chords;
        }
        // Going forward lets copies build on copies: in a run of one-bar repeats each takes the
        // chords its neighbour has just received.
        for (std::size_t j = 2; j < bars_.size(); ++j) {
            if (bars_[j].repeatsTwo) {
                bars_[j].chords = bars_[j - 2].chords;
                // The second half of a two-bar repeat: bars C, F, repeat, blank become C, F, C, F.
                // A bar with chords of its own, or a one-bar repeat, is left to its own reading.
                if (j + 1 < bars_.size() && bars_[j + 1].chords.empty() && !bars_[j + 1].repeatsOne) {
                    bars_[j + 1].chords = bars_[j - 1].chords;
                }
            } else if (bars_[j].repeatsOne) {
                bars_[j].chords = bars_[j - 1].chords;
            }
        }
    }

    // Walks backwards, so a bare bass takes the chord that follows it: "/E" before "Cmaj7" becomes
    // "Cmaj7/E". "N.C." is passed over and does not interrupt the search. With no chord to follow,
    // the bare bass stays.
    void completeBassOnlyChords()
    {
        std::optional<std::string> carried;
        for (auto bar = bars_.rbegin(); bar != bars_.rend(); ++bar) {
            for (auto chord = bar->chords.rbegin(); chord != bar->chords.rend(); ++chord) {
                std::string& symbol = chord->symbol;
                if (symbol == "N.C.") {
                    continue;
                }
                if (!symbol.starts_with('/')) {
                    carried = symbol.substr(0, symbol.find('/'));
                } else if (carried) {
                    symbol = chordRoot(*carried) == symbol.substr(1) ? *carried : *carried + symbol;
                }
            }
        }
    }

    MusicBar bar_{};
    std::vector<MusicBar> bars_{};
    std::optional<std::string> songMeter_{};
    std::int64_t lastEnding_ = 0;
    std::optional<std::string> previous_{};
    // Number of passes announced by a comment such as "3x"; closeRepeat uses it up and otherwise
    // takes 2.
    std::optional<std::int64_t> pendingRepeat_{};
    bool repeatJustClosed_ = false;
    bool valid_ = true;
    bool tooManyBars_ = false;
};

// Quality rewrites in order, each on the result of the one before.
std::string chartQuality(std::string q)
{
    // Tested before the lone "-": otherwise "-^7" would become "m^7", whose "^" no later step
    // rewrites. As it is, the result is "mMaj7".
    if (q.starts_with("-^")) {
        q.replace(0, 2, "mMaj");
    } else if (q.starts_with('-')) {
        q.replace(0, 1, "m");
    }
    // A lone "^" means a seventh, while "^9" keeps its own number and gives "maj9".
    if (q == "^") {
        q = "maj7";
    } else if (q.starts_with('^')) {
        q.replace(0, 1, "maj");
    }
    if (q.starts_with('h')) {
        // A half-diminished ninth is written as the minor ninth with its lowered fifth, which
        // reads back as that chord.
        const std::string rest = q.substr(q.starts_with("h7") ? 2 : 1);
        q = rest.starts_with('9') ? "m9b5" + rest.substr(1) : "m7b5" + rest;
    }
    if (q.starts_with("o^")) {
        q = "dimMaj7" + q.substr(q.starts_with("o^7") ? 3 : 2);
    } else if (q.starts_with('o')) {
        q.replace(0, 1, "dim");
    }
    if (q == "69") {
        q = "6/9";
    } else if (q == "m69") {
        // The minor six-nine: "m69" would read as a minor ninth with an added sixth.
        q = "m6add9";
    } else if (q == "2") {
        q = "add9";
    }
    q = plaintext::replacedAll(plaintext::replacedAll(q, "add2", "add9"), "add4", "add11");
    if (q == "mb6") {
        q = "mb13";
    }
    // Cuts the last four characters, "add3", so "7susadd3" becomes "7sus".
    if (q.ends_with("susadd3")) {
        q.resize(q.size() - 4);
    }
    if (q == "mMaj") {
        q = "mMaj7";
    }
    return q;
}

} // namespace

std::optional<Music> parseMusic(std::string_view music)
{
    return MusicReader().read(music);
}

// Returns a view into the chord, which must outlive it; an empty chord gives an empty root.
std::string_view chordRoot(std::string_view chord)
{
    const bool accidental = chord.size() > 1 && (chord[1] == 'b' || chord[1] == '#');
    return chord.substr(0, accidental ? 2 : 1);
}

std::string chordSymbol(std::string_view chord)
{
    const std::string_view root = chordRoot(chord);
    const std::string_view rest = chord.substr(root.size());
    // The bass is set aside first, because several rewrites compare the whole quality: "C^/G"
    // gives "Cmaj7/G" since chartQuality sees just "^".
    const std::size_t slash = rest.find('/');
    const std::string_view bass = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    return std::string(root) + chartQuality(std::string(rest.substr(0, slash))) + std::string(bass);
}

} // namespace qv::ireal
