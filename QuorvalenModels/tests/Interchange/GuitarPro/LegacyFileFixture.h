#pragma once

// Writes binary Guitar Pro files of versions 3, 4 and 5 field by field, in the order the
// reader expects them, for the reader's tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

class LegacyFile {
public:
    LegacyFile(int major, int minor) : major_(major), minor_(minor) {}

    bool v5() const { return major_ == 5; }
    bool v51() const { return major_ == 5 && minor_ >= 1; }

    LegacyFile& byte(int value)
    {
        out.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    LegacyFile& bytes(std::size_t count, int value = 0)
    {
        out.insert(out.end(), count, static_cast<std::uint8_t>(value));
        return *this;
    }
    LegacyFile& shortValue(int value) { return byte(value & 0xFF).byte((value >> 8) & 0xFF); }
    LegacyFile& intValue(std::int32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            byte(static_cast<int>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
        }
        return *this;
    }
    LegacyFile& text(std::string_view t)
    {
        out.insert(out.end(), t.begin(), t.end());
        return *this;
    }
    LegacyFile& intByteString(std::string_view t)
    {
        return intValue(static_cast<std::int32_t>(t.size() + 1)).byte(static_cast<int>(t.size())).text(t);
    }
    LegacyFile& byteString(std::size_t size, std::string_view t)
    {
        byte(static_cast<int>(t.size())).text(t);
        return bytes(size - t.size());
    }

    /// Everything up to the measure headers: version, texts, tempo, key, channels,
    /// directions (version 5), and the two counts.
    LegacyFile& song(std::string_view version, std::string_view title, int tempo, int key, int measures,
                     int tracks, const std::vector<int>& directions = {})
    {
        byteString(30, version);
        intByteString(title).intByteString("").intByteString("Artist").intByteString("Album");
        intByteString(v5() ? "Words" : "Author");
        if (v5()) {
            intByteString("Music");
        }
        intByteString("").intByteString("").intByteString("").intValue(1).intByteString("notice");
        if (major_ < 5) {
            byte(0); // triplet feel
        }
        if (major_ >= 4) {
            intValue(0);
            for (int i = 0; i < 5; ++i) {
                intValue(1).intValue(0);
            }
        }
        if (v5()) {
            bytes(v51() ? 19 : 0).bytes(30);
            for (int i = 0; i < 11; ++i) {
                intValue(0);
            }
        }
        intValue(tempo);
        if (major_ == 3) {
            intValue(key);
        } else if (major_ == 4) {
            intValue(key).byte(0);
        } else {
            bytes(v51() ? 1 : 0).byte(key).intValue(0);
        }
        bytes(768);
        if (v5()) {
            for (int i = 0; i < 19; ++i) {
                shortValue(i < static_cast<int>(directions.size()) ? directions[static_cast<std::size_t>(i)]
                                                                   : 0);
            }
            intValue(0);
        }
        return intValue(measures).intValue(tracks);
    }

    /// A measure header; `fields` are the bytes its flags call for, in file order.
    LegacyFile& header(bool first, int flags, const std::vector<int>& fields = {})
    {
        if (v5() && !first) {
            byte(0);
        }
        byte(flags);
        for (const int f : fields) {
            byte(f);
        }
        if (v5()) {
            bytes((flags & 0x03) != 0 ? 4 : 0).bytes((flags & 0x10) == 0 ? 1 : 0).byte(0);
        }
        return *this;
    }

    LegacyFile& track(bool first, std::string_view name, const std::vector<int>& tuning,
                      bool percussion = false)
    {
        if (v5() && (first || !v51())) {
            byte(0);
        }
        byte(percussion ? 1 : 0).byteString(40, name).intValue(static_cast<std::int32_t>(tuning.size()));
        for (std::size_t s = 0; s < 7; ++s) {
            intValue(s < tuning.size() ? tuning[s] : 0);
        }
        bytes(12).intValue(24).intValue(0).bytes(4);
        if (v5()) {
            shortValue(0).bytes(27).bytes(12);
            if (v51()) {
                intValue(0).bytes(4).intValue(0).intValue(0);
            } else {
                shortValue(0).byte(0);
            }
        }
        return *this;
    }

    LegacyFile& endTracks() { return bytes(v5() ? (v51() ? 1 : 2) : 0); }

    /// A beat: flags and value, the fields its flags call for already encoded in
    /// `between`, then the string mask and the encoded notes.
    LegacyFile& beat(int flags, int value, std::vector<std::uint8_t> between, int mask,
                     const std::vector<std::vector<std::uint8_t>>& notes)
    {
        byte(flags);
        if ((flags & 0x40) != 0) {
            byte(between.front());
            between.erase(between.begin());
        }
        byte(value);
        out.insert(out.end(), between.begin(), between.end());
        byte(mask);
        for (const auto& n : notes) {
            out.insert(out.end(), n.begin(), n.end());
        }
        return v5() ? shortValue(0) : *this;
    }

    /// A plain note of type 1 (normal) at a fret, with extra flags and their fields.
    std::vector<std::uint8_t> note(int fret, int type = 1, int extraFlags = 0,
                                   std::vector<std::uint8_t> effects = {})
    {
        std::vector<std::uint8_t> n{static_cast<std::uint8_t>(0x20 | extraFlags),
                                    static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(fret)};
        if (v5()) {
            n.push_back(0);
        }
        n.insert(n.end(), effects.begin(), effects.end());
        return n;
    }

    LegacyFile& voiceStart(int beats) { return intValue(beats); }
    /// Ends one track's measure: the empty second voice and trailing byte of version 5.
    LegacyFile& measureEnd() { return v5() ? intValue(0).byte(0) : *this; }

    std::vector<std::uint8_t> out;

private:
    int major_;
    int minor_;
};

} // namespace qv::test
