#include "BackingEditor/ChordChooserModel.h"
#include "BackingEditor/ChordChooserPopup.h"
#include "BackingWidgets/ChordLabels.h"
#include "Help/HoveredTopic.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Help/QuickHelp.h"

#include "Shell/Localization/Localizer.h"

#include <MusicTheory/Chord.h>
#include <QuorvalenBacking/Editing/SongDraft.h>
#include <QuorvalenBacking/Library/BackingSong.h>

#include <QAccessible>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace qv {
namespace {

using Names = std::vector<std::string>;
namespace chooser = chordchooser;

TEST(ChordChooserTest, RootsAndTonicsAreSpelledByTheKey)
{
    EXPECT_EQ(chooser::rootNames(KeySignature(-1, false)),
              (Names{"C", "D♭", "D", "E♭", "E", "F", "G♭", "G", "A♭", "A", "B♭", "B"}));
    EXPECT_EQ(chooser::rootNames(KeySignature(1, false))[10], "A♯");
    EXPECT_EQ(chooser::tonicNames(false),
              (Names{"C", "D♭", "D", "E♭", "E", "F", "G♭", "G", "A♭", "A", "B♭", "B"}));
    EXPECT_EQ(chooser::tonicNames(true),
              (Names{"C", "C♯", "D", "E♭", "E", "F", "F♯", "G", "G♯", "A", "B♭", "B"}));
}

TEST(ChordChooserTest, KeysFollowTheTonicAndModeButtons)
{
    EXPECT_EQ(chooser::simplestKey(6, false), KeySignature(-6, false));
    EXPECT_EQ(chooser::simplestKey(6, true), KeySignature(3, true));
    EXPECT_EQ(chooser::toggledMode(KeySignature(0, false)), KeySignature(-3, true));
    EXPECT_EQ(chooser::toggledMode(KeySignature(0, true)), KeySignature(3, false));
}

TEST(ChordChooserTest, SuggestionsAreTheKeysSeventhChords)
{
    EXPECT_EQ(chooser::suggestions(KeySignature(0, false)),
              (Names{"Cmaj7", "Dm7", "Em7", "Fmaj7", "G7", "Am7", "Bm7♭5"}));
    EXPECT_EQ(chooser::suggestions(KeySignature(0, true)),
              (Names{"Am7", "Bm7♭5", "Cmaj7", "Dm7", "Em7", "Fmaj7", "G7"}));
    EXPECT_EQ(chooser::suggestions(KeySignature(1, true)),
              (Names{"Em7", "F♯m7♭5", "Gmaj7", "Am7", "Bm7", "Cmaj7", "D7"}));
}

TEST(ChordChooserTest, QualitiesCoverTheCatalogueOnTheRoot)
{
    const Names onC = chooser::qualities(0, KeySignature(0, false));
    ASSERT_EQ(onC.size(), 42u);
    EXPECT_EQ(onC.front(), "C");
    EXPECT_EQ(onC.back(), "C7♯5♭9");
    EXPECT_EQ(chooser::qualities(10, KeySignature(-1, false))[11], "B♭m7");
    EXPECT_EQ(chooser::qualities(10, KeySignature(1, false))[11], "A♯m7");
    EXPECT_EQ(chooser::beatTexts({"C", std::nullopt, "G", std::nullopt}), (Names{"C", "·", "G", "·"}));
}

// Where every button of the open chooser sits, by its text and row.
std::multimap<QString, QRect> buttonPlaces(const ChordChooserPopup& chooser)
{
    std::multimap<QString, QRect> places;
    for (const QPushButton* button : chooser.findChildren<QPushButton*>())
        if (button->isVisible())
            places.emplace(button->parentWidget()->objectName(),
                           QRect(button->mapTo(&chooser, QPoint(0, 0)), button->size()));
    return places;
}

// A chooser's inputs in `key` whose answers go nowhere.
ChordChooserPopup::Inputs quietInputs(const KeySignature& key,
                                      std::vector<std::optional<std::string>> beats = {})
{
    ChordChooserPopup::Inputs inputs;
    inputs.key = key;
    inputs.beats = std::move(beats);
    inputs.pick = [](const std::string&) {};
    inputs.setBeat = [](std::int64_t) {};
    inputs.setKey = [](const KeySignature& key) { return key; };
    return inputs;
}

QPushButton* rootButton(const ChordChooserPopup& chooser, const QString& name)
{
    for (QPushButton* button : chooser.findChildren<QPushButton*>())
        if (button->parentWidget()->objectName() == QStringLiteral("ChordChooserRoots")
            && button->text() == name)
            return button;
    return nullptr;
}

QPushButton* tonicButton(const ChordChooserPopup& chooser, const QString& name)
{
    for (QPushButton* button : chooser.findChildren<QPushButton*>())
        if (button->parentWidget()->objectName() == QStringLiteral("ChordChooserKeys")
            && button->text() == name)
            return button;
    return nullptr;
}

// The chooser shows the key the song holds after a click, not the one it asked for: a song
// written in F♯ major keeps that spelling when its lit tonic is clicked, and its roots stay
// sharp, so a chord picked next is spelled as the song's key is.
TEST(ChordChooserPopupTest, ItShowsTheKeyTheSongKeeps)
{
    BackingSong song;
    song.key = KeySignature(6, false);
    SongDraft draft(song, song, "Untitled");
    ChordChooserPopup::Inputs inputs = quietInputs(draft.key());
    inputs.setKey = [&draft](const KeySignature& key) {
        draft.setKey(key);
        return draft.key();
    };
    ChordChooserPopup chooser(std::move(inputs));
    chooser.setAttribute(Qt::WA_DeleteOnClose, false);
    chooser.show();
    QPushButton* tonic = tonicButton(chooser, QStringLiteral("G♭"));
    ASSERT_NE(tonic, nullptr);
    tonic->click();
    EXPECT_EQ(draft.song().key, KeySignature(6, false));
    EXPECT_NE(rootButton(chooser, QStringLiteral("F♯")), nullptr);
    EXPECT_EQ(rootButton(chooser, QStringLiteral("G♭")), nullptr);

    tonicButton(chooser, QStringLiteral("D"))->click();
    EXPECT_EQ(draft.song().key, KeySignature(2, false));
    EXPECT_NE(rootButton(chooser, QStringLiteral("F♯")), nullptr);
}

// A quick second click must land where the first one saw the chord: choosing a root, a beat or
// a key moves nothing while the chooser is open.
TEST(ChordChooserPopupTest, ItsLayoutStaysStillWhateverIsChosen)
{
    struct Case {
        KeySignature key;
        QString root;
        int pitchClass;
    };
    const Case cases[] = {
        {KeySignature(0, false), QStringLiteral("C♯"), 1},
        {KeySignature(0, false), QStringLiteral("G"), 7},
        {KeySignature(-1, false), QStringLiteral("B♭"), 10},
        {KeySignature(-1, false), QStringLiteral("E"), 4},
        {KeySignature(3, true), QStringLiteral("A♯"), 10},
    };
    for (const auto& [key, root, pitchClass] : cases) {
        ChordChooserPopup::Inputs inputs =
            quietInputs(key, {std::string("C"), std::nullopt, std::string("G7"), std::nullopt});
        inputs.target = QStringLiteral("Bar 3");
        ChordChooserPopup chooser(std::move(inputs));
        chooser.setAttribute(Qt::WA_DeleteOnClose, false);
        chooser.show();
        const QSize opened = chooser.size();
        const auto placesBefore = buttonPlaces(chooser);
        QPushButton* button = rootButton(chooser, root);
        ASSERT_NE(button, nullptr) << root.toStdString();
        button->click();
        EXPECT_EQ(chooser.root(), pitchClass);
        EXPECT_EQ(chooser.size(), opened) << "root " << root.toStdString();
        const auto placesAfter = buttonPlaces(chooser);
        ASSERT_EQ(placesAfter.size(), placesBefore.size());
        auto after = placesAfter.begin();
        for (auto before = placesBefore.begin(); before != placesBefore.end(); ++before, ++after)
            EXPECT_EQ(after->second, before->second) << "a button of " << before->first.toStdString()
                                                     << " moved after root " << root.toStdString();
    }
}

// What a chooser in `key` hands over when its root button `root` and then the chord button
// `chord` (a suggestion or a quality, named as the buttons name it) are clicked.
std::optional<std::string> pickedBy(const KeySignature& key, const QString& root, const QString& chord)
{
    std::optional<std::string> picked;
    ChordChooserPopup::Inputs inputs = quietInputs(key);
    inputs.pick = [&](const std::string& symbol) { picked = symbol; };
    ChordChooserPopup chooser(std::move(inputs));
    chooser.setAttribute(Qt::WA_DeleteOnClose, false);
    chooser.show();
    if (QPushButton* button = rootButton(chooser, root))
        button->click();
    for (QPushButton* button : chooser.findChildren<QPushButton*>())
        if (button->parentWidget()->objectName() != QStringLiteral("ChordChooserRoots")
            && button->text().section(QLatin1Char('\n'), 0, 0) == chord) {
            button->click();
            break;
        }
    return picked;
}

// The chart stores the text the engine parses, in every language: each row's button stores
// the chart's own spelling.
struct PickCase {
    KeySignature key;
    const char* root;
    const char* chord;
    const char* stored;
};
const PickCase pickCases[] = {
    {KeySignature(-1, false), "B♭", "B♭7", "B♭7"},
    {KeySignature(-1, false), "F", "Fmaj7", "Fmaj7"},
    {KeySignature(-1, false), "E", "Em7♭5", "Em7♭5"},
    {KeySignature(2, false), "F♯", "F♯m7", "F♯m7"},
};

TEST(ChordChooserPopupTest, APickStoresTheChartsTextOfTheButtonsChord)
{
    for (const PickCase& c : pickCases) {
        const auto picked = pickedBy(c.key, QString::fromUtf8(c.root), QString::fromUtf8(c.chord));
        EXPECT_EQ(picked.value_or(""), c.stored) << c.chord;
        EXPECT_TRUE(Chord::parse(picked.value_or("")).has_value()) << c.chord;
    }
}

QPushButton* buttonWithText(const ChordChooserPopup& chooser, const QString& text)
{
    for (QPushButton* button : chooser.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The clear button is quiet: the eraser and its words in the faint text colour, no fill.
TEST(ChordChooserPopupTest, TheClearButtonShowsTheEraserAndClears)
{
    int cleared = 0;
    ChordChooserPopup::Inputs inputs = quietInputs(KeySignature(0, false), {"C"});
    inputs.clear = [&] { ++cleared; };
    ChordChooserPopup chooser(std::move(inputs));
    chooser.show();
    QPushButton* clear = buttonWithText(chooser, localized("backing.chords.clear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->icon().isNull()) << "the eraser";
    EXPECT_TRUE(Symbols::has("chords.eraser"));
    EXPECT_TRUE(
        clear->styleSheet().contains(BrandColor::textTertiary().color(&chooser).name(QColor::HexArgb)));
    clear->click();
    EXPECT_EQ(cleared, 1);
}

// Clearing is offered on the beat the chooser edits, as it moves: not on an empty beat, and
// the Delete key follows the button.
TEST(ChordChooserPopupTest, ClearingFollowsTheChosenBeat)
{
    int cleared = 0;
    ChordChooserPopup::Inputs inputs =
        quietInputs(KeySignature(0, false), {std::nullopt, "G7", std::nullopt});
    inputs.clear = [&] { ++cleared; };
    ChordChooserPopup chooser(std::move(inputs));
    chooser.show();
    const auto clearShown = [&] {
        const QPushButton* clear = buttonWithText(chooser, localized("backing.chords.clear"));
        return clear != nullptr && clear->isVisible();
    };
    EXPECT_FALSE(clearShown()) << "the chooser opened on an empty beat";
    QTest::keyClick(&chooser, Qt::Key_Delete);
    EXPECT_EQ(cleared, 0);
    const QString beat = localized("backing.chords.beat") + QLatin1Char(' ');
    const auto pressBeat = [&](int number) {
        for (QPushButton* button : chooser.findChildren<QPushButton*>())
            if (button->accessibleName() == beat + QString::number(number))
                return button->click();
        FAIL() << "no button for beat " << number;
    };
    pressBeat(2);
    EXPECT_TRUE(clearShown()) << "beat 2 holds G7";
    QTest::keyClick(&chooser, Qt::Key_Delete);
    EXPECT_EQ(cleared, 1);
    pressBeat(3);
    EXPECT_FALSE(clearShown());
}

// A chooser on beat 2 of a four-beat bar holding C on beat 1 and G7 on beat 3, in F major.
ChordChooserPopup::Inputs barInF()
{
    ChordChooserPopup::Inputs inputs = quietInputs(
        KeySignature(-1, false), {std::string("C"), std::nullopt, std::string("G7"), std::nullopt});
    inputs.beat = 2;
    inputs.clear = [] {};
    return inputs;
}

// The quick help explains the part of the chooser under the pointer, the nested "N.C." and
// clear buttons over the row that holds them.
TEST(ChordChooserPopupTest, EachRegionTellsTheQuickHelpItsTopic)
{
    ChordChooserPopup chooser(barInF());
    chooser.setAttribute(Qt::WA_DeleteOnClose, false);
    chooser.show();
    const auto rowOf = [&](const QString& text) {
        QPushButton* button = buttonWithText(chooser, text);
        return button != nullptr ? button->parentWidget() : nullptr;
    };
    const struct {
        const char* region;
        QWidget* widget;
        const char* topic;
    } cases[] = {
        {"beats", rowOf(QStringLiteral("3\nG7")), "guide.backing.chooser.beats"},
        {"tonics", rowOf(QStringLiteral("G♭")), "guide.backing.chooser.key"},
        {"suggestions", rowOf(QStringLiteral("Gm7\nII")), "guide.backing.chooser.chord"},
        {"roots", chooser.findChild<QWidget*>(QStringLiteral("ChordChooserRoots")),
         "guide.backing.chooser.chord"},
        {"qualities", chooser.findChild<QWidget*>(QStringLiteral("ChordChooserQualities")),
         "guide.backing.chooser.chord"},
        {"no chord", buttonWithText(chooser, QStringLiteral("N.C.")), "guide.backing.chooser.nc"},
        {"clear", buttonWithText(chooser, localized("backing.chords.clear")), "guide.backing.chooser.nc"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.widget, nullptr) << c.region;
        EXPECT_EQ(test::hoveredTopic(c.widget), QString::fromLatin1(c.topic)) << c.region;
    }
}

// Qt leaves popups out of the desktop's accessibility tree, so what a screen reader is told
// is read here from the chooser's own accessible elements.
TEST(ChordChooserPopupTest, ScreenReadersHearTheChosenButtonsAndEachBeatsChord)
{
    ChordChooserPopup chooser(barInF());
    chooser.setAttribute(Qt::WA_DeleteOnClose, false);
    chooser.show();
    const auto element = [&](const QString& text) {
        QPushButton* button = buttonWithText(chooser, text);
        return button != nullptr ? QAccessible::queryAccessibleInterface(button) : nullptr;
    };
    const auto isSelected = [&](const QString& text) {
        QAccessibleInterface* made = element(text);
        return made != nullptr && made->state().selected;
    };
    // The chosen beat, the key's tonic and the root (which starts on the tonic) are selected,
    // and nothing else.
    QStringList selected;
    for (QPushButton* button : chooser.findChildren<QPushButton*>())
        if (QAccessible::queryAccessibleInterface(button)->state().selected)
            selected << button->text();
    selected.sort();
    EXPECT_EQ(selected, (QStringList{QStringLiteral("3\nG7"), QStringLiteral("F"), QStringLiteral("F")}));
    EXPECT_FALSE(isSelected(localized("backing.chords.major"))) << "the mode chip is never selected";

    const QString beat = localized("backing.chords.beat") + QLatin1Char(' ');
    QAccessibleInterface* third = element(QStringLiteral("3\nG7"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(QAccessible::Name), beat + QStringLiteral("3"));
    EXPECT_EQ(third->text(QAccessible::Value),
              QString::fromStdString(chordAccessibilityLabel("G7", Localizer::shared())));
    EXPECT_EQ(element(QStringLiteral("2\n·"))->text(QAccessible::Value),
              localized("backing.a11y.slot.empty"));

    // A suggestion's hint is its degree.
    QAccessibleInterface* second = element(QStringLiteral("Gm7\nII"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(QAccessible::Description), QStringLiteral("II"));

    // Choosing a root moves the selection to it.
    rootButton(chooser, QStringLiteral("B♭"))->click();
    QAccessibleInterface* flat =
        QAccessible::queryAccessibleInterface(rootButton(chooser, QStringLiteral("B♭")));
    EXPECT_TRUE(flat->state().selected);
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(rootButton(chooser, QStringLiteral("F")))->state().selected);
}

// A faint line parts the key's own chords from the chords built on any root.
TEST(ChordChooserPopupTest, ALineStandsBetweenTheSuggestionsAndTheRoots)
{
    ChordChooserPopup chooser(barInF());
    chooser.setAttribute(Qt::WA_DeleteOnClose, false);
    chooser.show();
    const auto* line = chooser.findChild<QWidget*>(QStringLiteral("ChordChooserSeparator"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->height(), 1);
    EXPECT_EQ(line->palette().color(QPalette::Window), BrandColor::textTertiary().color(&chooser, 0.3));
    const int top = line->mapTo(&chooser, QPoint()).y();
    EXPECT_GT(top, buttonWithText(chooser, QStringLiteral("N.C."))->mapTo(&chooser, QPoint()).y());
    EXPECT_LT(
        top, chooser.findChild<QWidget*>(QStringLiteral("ChordChooserRoots"))->mapTo(&chooser, QPoint()).y());
}

// A suggestion's degree stands under its chord in a face of its own, much smaller.
TEST(ChordChooserPopupTest, ASuggestionsDegreeIsSmallUnderItsChord)
{
    ChordChooserPopup chooser(barInF());
    chooser.setAttribute(Qt::WA_DeleteOnClose, false);
    chooser.show();
    const auto drawn = [&](const QString& text) {
        QPushButton* button = buttonWithText(chooser, text);
        EXPECT_NE(button, nullptr) << text.toStdString();
        if (button == nullptr)
            return QImage();
        QImage face(button->size(), QImage::Format_ARGB32_Premultiplied);
        face.fill(Qt::transparent);
        button->render(&face);
        return face;
    };
    // How many rows of a band of the face hold ink.
    const auto inkRows = [](const QImage& face, int from, int to) {
        int rows = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < face.width(); ++x)
                if (face.pixelColor(x, y).alpha() > 96) {
                    ++rows;
                    break;
                }
        return rows;
    };
    // The plate is faint: only the letters pass the ink threshold.
    const QImage degree = drawn(QStringLiteral("Gm7\nII"));
    EXPECT_LT(inkRows(degree, degree.height() / 2, degree.height()) + 2,
              inkRows(degree, 0, degree.height() / 2));
}

// The app's language is chosen once, when it starts: this suite runs in a process started in
// French (registered on its own beside the app's tests) and steps aside in any other.
class ChordChooserPopupInFrench : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (Localizer::shared().languageCode() != "fr")
            GTEST_SKIP() << "runs in a process started in French";
    }
};

// In French too the chooser writes its chords and tonics in letters, and a pick stores the
// chart's spelling.
TEST_F(ChordChooserPopupInFrench, ChordsAndTonicsAreWrittenInLetters)
{
    for (const PickCase& c : pickCases)
        EXPECT_EQ(pickedBy(c.key, QString::fromUtf8(c.root), QString::fromUtf8(c.chord)).value_or(""),
                  c.stored)
            << c.chord;
    ChordChooserPopup chooser(quietInputs(KeySignature(-1, false), {std::string("Bb7"), std::nullopt}));
    chooser.setAttribute(Qt::WA_DeleteOnClose, false);
    chooser.show();
    QStringList texts;
    for (const QPushButton* button : chooser.findChildren<QPushButton*>())
        texts << button->text();
    const QString all = texts.join(QLatin1Char('|'));
    EXPECT_TRUE(all.contains(QStringLiteral("1\nB♭7"))) << "the beat's chord is named too";
    EXPECT_TRUE(all.contains(QStringLiteral("G♭"))) << all.toStdString();
    const QRegularExpression syllable(QStringLiteral("(^|\\n)(Do|Re|Ré|Mi|Fa|Sol|La|Si)([♭♯ ]|$)"));
    for (const QString& text : texts)
        EXPECT_FALSE(syllable.match(text).hasMatch()) << text.toStdString();
}

TEST(ChordLabelsTest, ChordsAreSpokenAsWords)
{
    const Localizer texts({{"en",
                            {{"note.C", "C"},
                             {"note.Bb", "B flat"},
                             {"note.Fs", "F sharp"},
                             {"note.F", "F"},
                             {"note.E", "E"},
                             {"backing.a11y.chord.major", "major"},
                             {"backing.a11y.chord.minor", "minor"},
                             {"backing.a11y.chord.dim", "diminished"},
                             {"backing.a11y.chord.halfdim", "half-diminished"},
                             {"backing.a11y.chord.aug", "augmented"},
                             {"backing.a11y.chord.bass", "bass %@"},
                             {"backing.a11y.slot.empty", "empty"}}}},
                          {"en"});
    const std::pair<const char*, const char*> cases[] = {
        {"Cmaj7", "C major 7"},
        {"C", "C"},
        {"CM7", "C major 7"},
        {"Cm7", "C minor 7"},
        {"B♭m7/F", "B flat minor 7, bass F"},
        {"Bbm7/F", "B flat minor 7, bass F"},
        {"F#m7b5", "F sharp minor 7♭5"},
        {"Cø7", "C half-diminished 7"},
        {"C°7", "C diminished 7"},
        {"Cdim7", "C diminished 7"},
        {"C+", "C augmented"},
        {"CmMaj7", "C minor major 7"},
        {"C7(♭9)", "C 7♭9"},
        {"Csus4", "C sus4"},
        {"C6/9", "C 6/9"},
        {"C/E", "C, bass E"},
        {" n.c. ", "empty"},
        {"NC", "empty"},
        {"c7", "c7"},
        {"", ""},
        {"  ", "  "},
        {"/", "/"},
        {"G#7", "G♯ 7"},
        {"Ab", "A♭"},
    };
    for (const auto& [symbol, spoken] : cases)
        EXPECT_EQ(chordAccessibilityLabel(symbol, texts), spoken) << symbol;
}

// Every root a chart can spell, F♭ and B♯ included, is spoken in the app's language rather
// than as the letter and sign of the fallback ("F♭ 7" in a French sentence).
TEST(ChordLabelsTest, EveryWrittenRootHasItsNameInEveryLanguage)
{
    for (const char* language : {"en", "fr"}) {
        const Localizer texts(
            {{language, Localizer::readTable(QStringLiteral(":/l10n/%1.json").arg(QLatin1String(language)))}},
            {language});
        for (const char letter : std::string_view("ABCDEFG"))
            for (const char* accidental : {"", "b", "s"}) {
                const std::string name = std::string(1, letter) + accidental;
                EXPECT_TRUE(texts.translation("note." + name).has_value()) << language << " note." << name;
            }
    }
    const Localizer french({{"fr", Localizer::readTable(QStringLiteral(":/l10n/fr.json"))}}, {"fr"});
    EXPECT_EQ(chordAccessibilityLabel("Fb7", french), "fa♭ 7");
    EXPECT_EQ(chordAccessibilityLabel("E#m/B#", french), "mi♯ mineur, basse si♯");
}

} // namespace
} // namespace qv
