/*
 * Checks how the score text is taken out of its container, be it a ZIP package, a plain sector
 * file or a BCFZ stream that unpacks to a sector file. Most tests build a container in memory,
 * alter one detail and compare the result or the failure. Some go through open, which picks the
 * route from the first bytes, and others call a single stage to pin its own limits. Where sizes
 * are claimed by the data, an allocation guard is started after the input is built, so it measures
 * just the reading.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProContainer.h"

#include "ContainerFixtures.h"
#include "TestSupport/AllocationCounter.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::bytesOf;
using test::zipPackage;
namespace Container = GuitarProContainer;
using Failure = Container::Failure;

// Lookups compare this name with exact case.
constexpr std::string_view scoreEntry = "Content/score.gpif";

// A version header as the binary files store it: a length byte, then 30 bytes of text.
test::Bytes legacyHeader(std::string_view version, std::size_t totalSize)
{
    test::Bytes out{static_cast<std::uint8_t>(version.size())};
    out.insert(out.end(), version.begin(), version.end());
    // Resizing pads with zeros or cuts. At 20 bytes just 19 characters fit after the length byte,
    // so "FICHIER GUITAR PRO v5.00" loses its version number.
    out.resize(totalSize, 0);
    return out;
}

// An opened container gives no value, so a table can state success and failure in the same column.
std::optional<Failure> failureOf(const test::Bytes& bytes)
{
    const auto result = Container::open(bytes);
    return result ? std::nullopt : std::optional(result.failure());
}

TEST(GuitarProContainerTest, RecognisesTheGenerationFromTheFirstBytes)
{
    // The first bytes decide which failure is reported. Without a known signature the format is
    // unknown, and "PK" with one more byte is still too short to be one. Once a signature has
    // matched, whatever is missing behind it makes the file damaged.
    const struct {
        const char* what;
        test::Bytes bytes;
        std::optional<Failure> failure;
    } cases[] = {
        {"three bytes", bytesOf("PK\x03"), Failure::unknownFormat},
        {"short file with a version header", legacyHeader("FICHIER GUITAR PRO v5.00", 20),
         Failure::unknownFormat},
        {"version 2", legacyHeader("FICHIER GUITAR PRO v2.21", 64), Failure::unknownFormat},
        {"unknown bytes", bytesOf("this is not a tablature file at all"), Failure::unknownFormat},
        {"binary file: read by the legacy reader, not a container",
         legacyHeader("FICHIER GUITAR PRO v5.99", 64), Failure::unknownFormat},
        {"zip signature without a directory", bytesOf("PK\x03\x04 nothing else here"), Failure::damaged},
        {"BCFS tag without sectors", bytesOf("BCFS"), Failure::damaged},
        {"BCFZ tag without data", bytesOf("BCFZ\x10\0\0\0"), Failure::damaged},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(c.bytes), c.failure) << c.what;
    }
}

TEST(GuitarProContainerTest, ZipScoreMustBeXMLTextAfterAtMostSevenLeadingBytes)
{
    // A three-byte mark or a line break with spaces may come before the first angle bracket, but a
    // tab may not, and eight spaces are one too many. An entry that was found but does not look
    // like XML is reported as locked, not damaged, and this includes an empty one.
    const struct {
        std::string entry;
        std::optional<Failure> failure;
    } cases[] = {
        {"\xEF\xBB\xBF<GPIF/>", std::nullopt}, {"\r\n  <GPIF/>", std::nullopt},
        {"\t<GPIF/>", Failure::locked},        {"", Failure::locked},
        {"        <GPIF/>", Failure::locked},  {"BCFZ....", Failure::locked},
    };
    for (const auto& c : cases) {
        const auto zip = zipPackage({{std::string(scoreEntry), bytesOf(c.entry)}});
        const auto result = Container::open(zip);
        EXPECT_EQ(result ? std::nullopt : std::optional(result.failure()), c.failure) << c.entry;
        if (result) {
            EXPECT_EQ(result.value(), bytesOf(c.entry)) << "leading bytes are kept";
        }
    }
}

TEST(GuitarProContainerTest, ZipEntryIsFoundThroughTheCentralDirectory)
{
    const test::Bytes score = bytesOf("<GPIF><Score/></GPIF>");
    // The wanted entry comes second, so its offset has to be taken from the directory. Method 8 is
    // deflate, which covers unpacking as well.
    const auto deflated =
        zipPackage({{"Content/other.xml", bytesOf("<x/>")}, {std::string(scoreEntry), score, 8}});
    EXPECT_EQ(Container::zipEntry(scoreEntry, deflated), score);
    EXPECT_EQ(Container::zipEntry("content/score.gpif", deflated), std::nullopt)
        << "names are case-sensitive";

    // 65535 is the longest comment a ZIP end record can declare. That much trailing data must
    // still open, while one byte more puts the record out of reach and the file counts as damaged.
    EXPECT_TRUE(Container::open(zipPackage({{std::string(scoreEntry), score}}, 65535)));
    auto tooMuchTrailing = zipPackage({{std::string(scoreEntry), score}}, 65535);
    tooMuchTrailing.push_back('c');
    EXPECT_EQ(failureOf(tooMuchTrailing), Failure::damaged);

    EXPECT_EQ(failureOf(zipPackage({{std::string(scoreEntry), score, 9}})), Failure::damaged)
        << "unknown method";
    EXPECT_EQ(failureOf(zipPackage({{"Content/other.gpif", score}})), Failure::damaged) << "no score entry";
    // Changes the third byte of the first local header and leaves the directory intact. The entry
    // is still listed, so just the check at its data can refuse it. zipEntry is called directly
    // because open looks at these same bytes to recognise the format.
    auto badLocal = zipPackage({{std::string(scoreEntry), score}});
    badLocal[2] = 0x05;
    EXPECT_EQ(Container::zipEntry(scoreEntry, badLocal), std::nullopt) << "local header signature";
}

TEST(GuitarProContainerTest, InflateGivesExactlyTheExpectedSize)
{
    // The text is 5003 bytes long. Asking for 5004 fails because the stream ends one byte short,
    // so a caller never receives a partly filled result.
    const test::Bytes text = bytesOf(std::string(5000, 'a') + "end");
    const test::Bytes deflated = test::deflateRaw(text);
    EXPECT_EQ(Container::inflate(deflated, text.size()), text);
    EXPECT_EQ(Container::inflate(deflated, text.size() + 1), std::nullopt);
    // Sizes of 0 and above the maximum are refused even though the stream itself is sound.
    EXPECT_EQ(Container::inflate(deflated, 0), std::nullopt);
    EXPECT_EQ(Container::inflate(deflated, Container::maximumEntrySize + 1), std::nullopt);
    EXPECT_EQ(Container::inflate({}, 10), std::nullopt);
    EXPECT_EQ(Container::inflate(bytesOf("\xFF\xFF\xFF garbage"), 10), std::nullopt);
}

TEST(GuitarProContainerTest, ClaimedEntrySizeIsNeverAllocatedUpFront)
{
    // A few bytes of data whose directory claims almost the largest size allowed.
    const auto zip = zipPackage({{std::string(scoreEntry), bytesOf("<GPIF/>"), 8, 268'000'000}});
    // The real content is 7 bytes. The lookup must fail on the size mismatch, and no single
    // allocation may reach 1 MiB, so the output has to grow with the data rather than with the
    // claim.
    test::AllocationGuard guard;
    EXPECT_EQ(Container::zipEntry(scoreEntry, zip), std::nullopt);
    EXPECT_LT(guard.largestAllocation(), std::size_t{1} << 20);
}

// A package whose directory claims 64 MB for the score, or a BCFZ file announcing 48 MB
// (a few kilobytes of back references would give it): refused before anything is unpacked.
// A BCFZ length of 64 MiB or more is beyond what the format allows: a damaged file.
TEST(GuitarProContainerTest, ScoresBeyondTheEntryLimitAreRefusedUnpacked)
{
    const auto zip = zipPackage({{std::string(scoreEntry), bytesOf("<GPIF/>"), 8, 64U << 20}});
    // Each back reference asks for 32767 bytes at offset 3 but can copy no more than 3, so the
    // stream is far shorter than announced. The refusal must therefore come from the length in the
    // header.
    const auto bcfzAnnouncing = [](std::uint32_t length) {
        test::BCFZWriter writer(length);
        writer.literals("BCFSabc");
        for (int i = 0; i < 1000; ++i) {
            writer.backReference(15, 3, 32767);
        }
        return writer.finish();
    };
    const test::Bytes bcfz = bcfzAnnouncing(48U << 20);
    const test::Bytes beyondTheFormat = bcfzAnnouncing(64U << 20);
    // Started after the three inputs are built, so their own buffers do not count towards the
    // limit.
    test::AllocationGuard guard;
    EXPECT_EQ(failureOf(zip), Failure::tooLarge);
    EXPECT_EQ(failureOf(bcfz), Failure::tooLarge);
    // The single stage reports just that there is no result; the difference between too large and
    // damaged is visible through open alone.
    EXPECT_EQ(Container::unpackBCFZ(bcfz), std::nullopt);
    EXPECT_EQ(failureOf(beyondTheFormat), Failure::damaged);
    EXPECT_LT(guard.largestAllocation(), std::size_t{1} << 20);
}

TEST(GuitarProContainerTest, BCFZBackReferencesCopyAtMostTheirOffset)
{
    // The announced length covers the whole output with its tag: 7 literal bytes, 3 copied and 3
    // more literals make 13. The result leaves out the four tag bytes, so 9 remain.
    test::BCFZWriter writer(13);
    writer.literals("BCFSabc");
    // The arguments are word size, offset and length. Length 7 at offset 3 would run past the
    // bytes already written; the copy stops there and does not repeat them.
    writer.backReference(4, 3, 7); // copies "abc" only
    writer.literals("xyz");
    EXPECT_EQ(Container::unpackBCFZ(writer.finish()), bytesOf("abcabcxyz"));
}

TEST(GuitarProContainerTest, BCFZHeaderAndStreamFaultsAreRefused)
{
    // Takes the announced length apart from the content, so a header can disagree with the stream
    // behind it.
    const auto stream = [](std::uint32_t length, auto write) {
        test::BCFZWriter writer(length);
        write(writer);
        return writer.finish();
    };
    const auto literalsOnly = [](std::string_view text) {
        return [text](test::BCFZWriter& w) { w.literals(text); };
    };
    // The stream ends early: accepted with four bytes or more.
    EXPECT_EQ(Container::unpackBCFZ(stream(100, literalsOnly("BCFSok"))), bytesOf("ok"));
    // Three bytes cannot hold the BCFS tag, so an early end is no longer accepted.
    EXPECT_EQ(Container::unpackBCFZ(stream(100, literalsOnly("BCF"))), std::nullopt);
    // A length of 4 would leave room for the tag and nothing else.
    EXPECT_EQ(Container::unpackBCFZ(stream(4, literalsOnly("BCFS"))), std::nullopt) << "length below 5";
    EXPECT_EQ(Container::unpackBCFZ(stream(0x04000000, literalsOnly("BCFSdata"))), std::nullopt) << "64 MiB";
    EXPECT_EQ(Container::unpackBCFZ(stream(20, literalsOnly("XXXXdata"))), std::nullopt) << "not BCFS";
    EXPECT_EQ(Container::unpackBCFZ(stream(20,
                                           [](test::BCFZWriter& w) {
                                               w.literals("BCFS");
                                               w.backReference(0, 0, 0);
                                           })),
              std::nullopt)
        << "word size 0";
    // Four bytes have been written, so offset 5 would start one byte before the output.
    EXPECT_EQ(Container::unpackBCFZ(stream(20,
                                           [](test::BCFZWriter& w) {
                                               w.literals("BCFS");
                                               w.backReference(4, 5, 2);
                                           })),
              std::nullopt)
        << "offset beyond the output";
}

TEST(GuitarProContainerTest, SectorFileIsGatheredFromItsBlocksAndCutToItsSize)
{
    test::SectorImage image(5);
    // The size of 5000 takes all 4096 bytes of block 3 and the first 904 of block 4. Bytes 4095
    // and 4096 are the two sides of the seam, so they show that the blocks are joined in list
    // order without a gap.
    image.fileEntry(1, "score.gpif", 5000, {3, 4});
    image.block(3, std::string(4096, 'a'));
    image.block(4, std::string(20, 'b'));
    const auto file = Container::sectorFile("score.gpif", image.data());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 5000U);
    EXPECT_EQ((*file)[4095], 'a');
    EXPECT_EQ((*file)[4096], 'b');

    // Rewrites the same entry with a size larger than its blocks. The stated size can shorten the
    // result but never lengthen it, so 8192 bytes come back.
    image.fileEntry(1, "score.gpif", 100'000, {3, 4});
    EXPECT_EQ(Container::sectorFile("score.gpif", image.data())->size(), 2U * 4096) << "all the blocks hold";
    // The name has to match to its end; a leading part is not enough.
    EXPECT_EQ(Container::sectorFile("score.gpi", image.data()), std::nullopt);
    EXPECT_EQ(Container::sectorFile("score.gpif", test::Bytes(4099, 0)), std::nullopt);
}

TEST(GuitarProContainerTest, BlockBeyondTheDataFailsTheWholeLookup)
{
    // Four sectors exist, so block 9 of the first entry lies outside the data. The wanted entry
    // and its block are sound, yet the scan meets the broken entry first and gives up there.
    test::SectorImage image(4);
    image.fileEntry(1, "other", 10, {9});
    image.fileEntry(2, "score.gpif", 3, {3});
    image.block(3, "<x/>");
    EXPECT_EQ(Container::sectorFile("score.gpif", image.data()), std::nullopt);
    EXPECT_EQ(failureOf(image.file()), Failure::damaged);
}

TEST(GuitarProContainerTest, CompressedSectorFileOpensToItsScore)
{
    test::SectorImage image(3);
    image.fileEntry(1, "score.gpif", 7, {2});
    image.block(2, "<GPIF/>");
    const test::Bytes sectors = image.file();
    // The whole image goes in as literals, so the announced length is its exact size. Its first
    // four bytes have to be the BCFS tag for the stream to be accepted, after which open reads the
    // unpacked sectors like a plain sector file.
    test::BCFZWriter writer(static_cast<std::uint32_t>(sectors.size()));
    writer.literals(std::string_view(reinterpret_cast<const char*>(sectors.data()), sectors.size()));
    const auto result = Container::open(writer.finish());
    ASSERT_TRUE(result);
    EXPECT_EQ(result.value(), bytesOf("<GPIF/>"));
}

// Every sector is a file entry whose block list runs over the rest of the data and names
// the same block again and again; gathering each list before comparing names would copy
// gigabytes out of one megabyte.
TEST(GuitarProContainerTest, HostileBlockListsCostNoMoreThanTheData)
{
    // 256 sectors of 4096 bytes make the one megabyte of data.
    constexpr std::size_t sectors = 256;
    test::SectorImage image(sectors);
    // Fills the data with the word 1, a valid block number, so a list runs on until it meets a
    // zero or the end of the data.
    for (std::size_t at = 4; at + 4 <= image.data().size(); at += 4) {
        test::setU32(image.data(), at, 1);
    }
    for (std::size_t s = 1; s + 1 < sectors; ++s) {
        image.fileEntry(s, "x", 1, {});                      // every word a valid block: size and name too
        image.data()[s * test::SectorImage::sector + 5] = 0; // "x" ends; its word reads as block 120
        image.data()[s * test::SectorImage::sector + 6] = 0;
        image.data()[s * test::SectorImage::sector + 7] = 0;
    }
    // The lists stop before the wanted entry, whose own list then names block 1 to the end.
    test::setU32(image.data(), (sectors - 1) * test::SectorImage::sector - 4, 0);
    // The largest possible size means the stated size cannot be what limits the result.
    image.fileEntry(sectors - 1, "score.gpif", 0xFFFFFFFF, {});
    // The name has 10 letters from byte 4 on, so byte 14 must be zero to end it; the fill had left
    // a 1 there.
    image.data()[(sectors - 1) * test::SectorImage::sector + 14] = 0;
    test::AllocationGuard guard;
    const auto file = Container::sectorFile("score.gpif", image.data());
    ASSERT_TRUE(file);
    // The last list can hold close to 1024 words, and 4096 bytes for each would approach 4 MiB.
    // The result must still not exceed the data it came from.
    EXPECT_LE(file->size(), image.data().size());
    EXPECT_LE(guard.largestAllocation(), 4 * image.data().size());
    // A name that matches nothing forces the scan through each entry, the case where gathering
    // lists too early would cost the most.
    EXPECT_EQ(Container::sectorFile("missing", image.data()), std::nullopt);
}

} // namespace
} // namespace qv
