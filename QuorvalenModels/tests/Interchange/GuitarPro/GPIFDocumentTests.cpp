/*
 * Checks the reading of a GPIF score document from raw bytes up to its lookup tables.
 * XMLTree::parse turns bytes into a tree or refuses them, the decimal parsers decide which words
 * count as numbers, and GPIF::init uses such a tree to index items by integer id. Refusal is an
 * empty optional throughout, so the tests assert on the result before they go deeper where a
 * missing tree would otherwise be dereferenced in several places. Small helpers turn literals into
 * the byte vectors the parser takes.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"
#include "QuorvalenModels/Text/DecimalInteger.h"

#include <gtest/gtest.h>

#include <string_view>

namespace qv {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text)
{
    // Copies by length, so zero bytes inside the view survive; the UTF-16 cases rely on that.
    return {text.begin(), text.end()};
}

std::optional<XMLTree> parse(std::string_view text)
{
    return XMLTree::parse(bytes(text));
}

TEST(XMLTreeTest, KeepsTheTextDirectlyInsideAnElement)
{
    const auto tree = parse(" \n<a> x <b>inner</b> y </a>\r\n");
    ASSERT_TRUE(tree);
    // An element's text joins the pieces around its children and leaves the children's own text
    // out: " x " and " y " make " x  y ". textAt trims the ends but keeps the inner spaces.
    EXPECT_EQ(tree->text, " x  y ");
    EXPECT_EQ(tree->textAt(""), "x  y");
    EXPECT_EQ(tree->textAt("b"), "inner");
    // Empty parts of a path are ignored, so stray slashes do no harm. A missing element gives no
    // value, whereas an element that exists without text gives an empty string, as the last check
    // shows.
    EXPECT_EQ(tree->textAt("/b//"), "inner");
    EXPECT_EQ(tree->textAt("b/c"), std::nullopt);
    EXPECT_EQ(parse("<a><b/></a>")->textAt("b"), "");
}

TEST(XMLTreeTest, ReadsCDATAAndEntitiesAsText)
{
    const auto tree = parse("<a><Pitches><![CDATA[1 2]]></Pitches><T>&amp;&lt;</T></a>");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->integersAt("Pitches"), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(tree->textAt("T"), "&<");
}

TEST(XMLTreeTest, IntegersAtSkipsWordsThatAreNotIntegers)
{
    // Words are separated by Unicode spaces too: the escaped bytes are a no-break space before +7
    // and an ideographic space before -3. The letter, the fraction and the number too large for 64
    // bits are dropped one by one without losing their neighbours.
    const auto tree = parse("<a><P>40 45\n50  x 55\xC2\xA0+7\xE3\x80\x80-3 1.5 99999999999999999999</P></a>");
    EXPECT_EQ(tree->integersAt("P"), (std::vector<std::int64_t>{40, 45, 50, 55, 7, -3}));
    EXPECT_TRUE(tree->integersAt("Missing").empty());
}

TEST(XMLTreeTest, RefusesWhatIsNotOneWellFormedDocument)
{
    for (const std::string_view text :
         {"", "just text", "<a><b></a>", "<a>", "<a/><b/>", "<a x='1' x='2'/>", "<a>\xC3</a>",
          "<a>\xFF\xFE</a>",
          // What the tree parser lets through and no well-formed document holds.
          "<a>&foo;</a>", "<a>x & y</a>", "<a>&amp</a>", "<a b=\"<\"/>", "<a b='&nbsp;'/>", "<a>]]></a>",
          "<a>\x01</a>", "<a>&#1;</a>", "<a>&#xD800;</a>", "<a>\xEF\xBF\xBF</a>", "<a><!-- x -- y --></a>",
          "<a>x</a>y", "<a/><!-- -->tail", "<?xml version=\"1.0\"?>lead<a/>", "lead<a/>",
          "<a/><?xml version=\"1.0\"?>", "<a/>&amp;", "<a b='1'c='2'/>"}) {
        EXPECT_EQ(parse(text), std::nullopt) << text;
    }
    // The same rules hold in a wide document.
    const std::string_view wide("\xFF\xFE<\0a\0>\0&\0f\0;\0<\0/\0a\0>\0", 22);
    EXPECT_EQ(XMLTree::parse(bytes(wide)), std::nullopt);
    std::string deep;
    // This text is well formed, so only its depth of 10000 elements can be the reason for the
    // refusal.
    for (int i = 0; i < 10000; ++i) {
        deep += "<a>";
    }
    for (int i = 0; i < 10000; ++i) {
        deep += "</a>";
    }
    EXPECT_EQ(parse(deep), std::nullopt) << "nesting beyond the limit";
}

TEST(XMLTreeTest, KeepsEachAttributeOnceInNameOrder)
{
    // Attributes are listed by name, not in document order, and their values are already decoded.
    // A repeated name refuses the whole document even when another attribute stands between the
    // two.
    const auto tree = parse("<a z='3' id='1' b='2' m='&amp;'/>");
    ASSERT_TRUE(tree);
    std::vector<std::pair<std::string, std::string>> listed(tree->attributes.begin(), tree->attributes.end());
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{
                          {"b", "2"}, {"id", "1"}, {"m", "&"}, {"z", "3"}}));
    EXPECT_EQ(tree->attribute("z"), "3");
    EXPECT_EQ(tree->attribute("id"), "1");
    EXPECT_EQ(tree->attribute("x"), std::nullopt);
    EXPECT_EQ(parse("<a z='1' b='2' z='3'/>"), std::nullopt) << "a name given twice, apart";
}

TEST(XMLTreeTest, TakesEveryWellFormedDocumentAroundItsRoot)
{
    // These are near misses of the refused forms: ]] is fine in text unless > follows directly,
    // and an undeclared entity is accepted when an external document type might declare it.
    for (const std::string_view text :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- made by hand "
          "-->\n<a>&#65;&#x42;&lt;&gt;&quot;&apos;</a>\n",
          "\xEF\xBB\xBF<?xml version='1.0'?><?app hint?><a b=\"&amp;&#x41;\" "
          "c='\"'><![CDATA[<&]]>]]&gt;</a><!---->",
          "<!DOCTYPE a SYSTEM \"a.dtd\"><a>&fromTheDtd;</a>", "<a>x]]y &#x10FFFF;</a>"}) {
        EXPECT_TRUE(parse(text)) << text;
    }
    // The digits 6 and 5 are written as \x36 and \x35 because a digit right after \0 would be read
    // as part of the octal escape. The content is the reference &#65;, which is A.
    const std::string_view wide("\xFE\xFF\0<\0a\0>\0&\0#\0\x36\0\x35\0;\0<\0/\0a\0>", 26);
    const auto tree = XMLTree::parse(bytes(wide));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->text, "A");
}

TEST(XMLTreeTest, NeverExpandsEntitiesOfADocumentType)
{
    // The reference stays in the text as written, so nothing from the file that the entity names
    // can enter the tree.
    const auto tree = parse("<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->text, "&e;");
}

TEST(DecimalTextTest, IntegersAndNumbersAreStrict)
{
    // Nothing is trimmed and the whole text must be a number. The integer parser refuses fractions
    // and exponents, which the number parser takes. The last value is 2 to the power 63, one more
    // than a signed 64-bit integer holds, yet exact as a double; 1e999 overflows even that and is
    // refused rather than becoming infinity.
    const struct {
        std::string_view text;
        std::optional<std::int64_t> integer;
        std::optional<double> number;
    } cases[] = {
        {"07", 7, 7.0},
        {"+12", 12, 12.0},
        {"-4", -4, -4.0},
        {" 4", std::nullopt, std::nullopt},
        {"4 ", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, 1.5},
        {"2e2", std::nullopt, 200.0},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDecimalInteger(c.text), c.integer) << c.text;
        EXPECT_EQ(parseDecimalNumber(c.text), c.number) << c.text;
    }
}

TEST(GPIFDocumentTest, IndexesItemsByIntegerID)
{
    // Ids are compared as integers, so "07" and "7" are the same bar. The id with a space, the one
    // with a fraction, the bar without an id and the element of another name are skipped, leaving
    // 7 and -2. The second Bars section is not read, or 100 would make three.
    const auto document = GPIF::init(bytes(R"(<GPIF>
        <Bars><Bar id="07"><Voices>1</Voices></Bar><Bar id="7"><Voices>2</Voices></Bar>
              <Bar id="-2"/><Bar id=" 3"/><Bar id="1.0"/><Bar/><Other id="9"/></Bars>
        <Bars><Bar id="100"/></Bars>
        <Tracks><Track><Name>A</Name></Track><Track/></Tracks>
    </GPIF>)"));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->bars.size(), 2U);
    EXPECT_EQ(document->bars.at(7)->textAt("Voices"), "2") << "the later of equal ids wins";
    EXPECT_TRUE(document->bars.contains(-2));
    // Tracks are kept as a plain list, so they need no id to be counted.
    EXPECT_EQ(document->trackNodes.size(), 2U);
    EXPECT_TRUE(document->beats.empty());
}

TEST(GPIFDocumentTest, FindsIDsGivenOutOfOrderOrWithGaps)
{
    // Five beats carry four distinct ids, 0, 2, 5 and 9, while the notes run from 0 without gaps.
    // Lookup has to work for both shapes, and the ids tried below lie before, between and after
    // the known ones.
    const auto document = GPIF::init(bytes(R"(<GPIF><Beats>
        <Beat id="5"><Notes>a</Notes></Beat><Beat id="0"><Notes>b</Notes></Beat>
        <Beat id="2"><Notes>c</Notes></Beat><Beat id="0"><Notes>d</Notes></Beat><Beat id="9"/>
        </Beats><Notes><Note id="0"/><Note id="1"/><Note id="2"><Tie/></Note></Notes></GPIF>)"));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->beats.size(), 4U);
    EXPECT_EQ(document->beats.at(0)->textAt("Notes"), "d") << "the later of equal ids wins";
    EXPECT_EQ(document->beats.at(2)->textAt("Notes"), "c");
    EXPECT_EQ(document->beats.at(5)->textAt("Notes"), "a");
    for (const std::int64_t missing : {-1, 1, 3, 4, 6, 10}) {
        EXPECT_FALSE(document->beats.contains(missing)) << missing;
    }
    EXPECT_TRUE(document->beats.contains(9));
    EXPECT_NE(document->notes.at(2)->child("Tie"), nullptr);
    // Asking for an unknown id throws, so callers that cannot be sure of an id need contains
    // first.
    EXPECT_THROW((void)document->notes.at(3), std::out_of_range);
}

TEST(GPIFDocumentTest, RootMustBeNamedGPIF)
{
    const auto empty = GPIF::init(bytes("<GPIF/>"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->bars.empty() && empty->notes.empty() && empty->trackNodes.empty());
    // The root's name is matched with its case, and a document with another root is refused even
    // though it is well formed.
    EXPECT_EQ(GPIF::init(bytes("<gpif/>")), std::nullopt);
    EXPECT_EQ(GPIF::init(bytes("\xEF\xBB\xBF<GPIF/>")).has_value(), true) << "a byte-order mark is fine";
    // Each character is followed by a zero byte, which is little-endian UTF-16 as announced by the
    // mark FF FE.
    const std::vector<std::uint8_t> utf16{0xFF, 0xFE, '<', 0, 'G', 0, 'P', 0, 'I', 0, 'F', 0, '/', 0, '>', 0};
    EXPECT_TRUE(GPIF::init(utf16)) << "UTF-16 with its mark";
}

} // namespace
} // namespace qv
