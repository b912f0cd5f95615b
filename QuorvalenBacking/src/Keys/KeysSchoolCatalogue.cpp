/*
 * Builds the fixed table of playing schools: one function per school fills in a KeysSchool, and
 * all() gathers them into a vector made on first use. The composer chooses a pattern list by the
 * bar's place in the song, parses the chosen text at stepsPerPulse and scales the velocities to 1
 * to 127. The texts steer choices as well as notes: the id feeds the part's seed, and the joined
 * length of a list helps to select its home pattern. Even a small edit can therefore change what
 * an existing take plays.
 */
#include "QuorvalenBacking/Keys/KeysSchool.h"

namespace qv {

namespace {

KeysSchool chicagoSchool()
{
    KeysSchool school;
    school.id = "chicago";
    school.instrument = BackingResources::Keys::piano;
    school.styles = {StyleKind::blues};
    school.stepsPerPulse = 2;
    school.push = 0;
    // The composer does not read the voicing or doubled settings itself; it passes the whole
    // school to KeysHands for that.
    school.voicing = KeysSchool::Voicing::triad;
    // Added to the starting register of 64, 69 or 60, so the first right-hand voicing is led from
    // 76, 81 or 72.
    school.rightShift = 12;
    school.doubled = false;
    // The number of texts and their total length both enter the home calculation. These four join
    // to 68 characters, so take 0 settles on the first and take 1 on the second; adding a fifth
    // text would shift that.
    school.chorus = {"..x...x./wwwwwwww", "g...x.x./wwwwwwww", "x.x.x.x./wwwwwwww", "..x.g.x./wwwwwwww"};
    school.verse = {"..x...x./wwwwwwww", "....x.../wwwwwwww", "..x..x../b.f.b.f."};
    school.bridge = {"X-------/B-------", "X---x.x./wwwwwwww"};
    school.turn = {"o.o.o.oo/wwwwwwww", "g.x.o.o./wwwwwwww"};
    school.ending = {"X-------/B-------"};
    // A non-empty list here is what makes arpeggioVariant return a school. It then stands in for
    // chorus, verse, bridge and turn alike.
    school.arpeggio = {"nnnnnnnn/wwwwwwww"};
    // Each row is a series of degrees read one per riff note and wrapped at its end. A row must
    // hold at least one degree, because its size is used as a divisor.
    school.riffs = {{4, 3, 2, 1, 4, 3, 2, 0}, {1, 2, 4, 2, 1, 0, 1, 2}};
    school.arpeggioRiffs = {{0, 1, 2, 4, 2, 1, 0, 1}, {4, 2, 1, 0, 1, 2, 4, 2}};
    // The value boogieOffset returns is added to the bass note in semitones, so an offset of 7
    // over bass 36 sounds 43.
    school.boogie = {0, 4, 7, 9, 10, 9, 7, 4};
    // Velocities are fractions of 127. Before jitter, 0.6 gives 76 on the beat and, after the 0.9
    // factor, 69 off it.
    school.chordVelocity = 0.6;
    school.leftVelocity = 0.56;
    school.noteVelocity = 0.62;
    return school;
}

KeysSchool rocknrollSchool()
{
    KeysSchool school;
    school.id = "rocknroll";
    school.instrument = BackingResources::Keys::piano;
    // A school may serve several styles; ids() lists this one for either of them.
    school.styles = {StyleKind::rock, StyleKind::trainBeat};
    school.stepsPerPulse = 2;
    school.push = 0;
    school.voicing = KeysSchool::Voicing::triad;
    school.rightShift = 12;
    school.doubled = true;
    school.chorus = {"xxxxxxxx/pppppppp", "xxxxxxxx/wwwwwwww", "x.xxx.xx/pppppppp"};
    school.verse = {"..x...x./p.p.p.p.", "x.x.x.x./pppppppp", "..x.x.x./wwwwwwww"};
    school.bridge = {"X---X---/B---B---", "xxxxX---/ppppB---"};
    // Used on bars that lead on to another section or close a phrase before one, except on the
    // last bar, where the ending takes over.
    school.turn = {"oooooooo/pppppppp", "xxxxoooo/ppppwwww"};
    school.ending = {"X-------/B-------"};
    school.arpeggio = {"nnnnnnnn/pppppppp"};
    school.riffs = {{4, 2, 1, 0, 4, 2, 1, 0}, {4, 3, 2, 1, 2, 1, 0, 0}};
    school.arpeggioRiffs = {{0, 2, 4, 2, 0, 2, 4, 2}, {0, 1, 2, 4, 2, 1, 0, 1}};
    // The figure repeats after four entries, unlike the eight-entry climb and descent the other
    // schools share.
    school.boogie = {0, 7, 9, 7, 0, 7, 9, 7};
    // The loudest chord level in the table, 84 on the beat before jitter.
    school.chordVelocity = 0.66;
    school.leftVelocity = 0.56;
    school.noteVelocity = 0.66;
    return school;
}

KeysSchool gospelSchool()
{
    KeysSchool school;
    school.id = "gospel";
    school.instrument = BackingResources::Keys::organ;
    school.styles = {StyleKind::soul};
    school.stepsPerPulse = 2;
    school.push = 0;
    school.voicing = KeysSchool::Voicing::close;
    // Starts the right hand from 69, 74 or 65, depending on the take and song seed.
    school.rightShift = 5;
    school.doubled = true;
    school.chorus = {"X-----x./B-------", "X---X-x./B-------", "X-----X-/B---B---"};
    school.verse = {"..x...x./B-------", "X-------/B-------", "..x.X---/B-------"};
    school.bridge = {"X-------/B-------"};
    school.turn = {"X-x.x.xx/B-------", "x.x.x.X-/B---B---"};
    school.ending = {"X-------/B-------"};
    school.arpeggio = {"n-n-n-n-/B-------"};
    // With a single row the choice is fixed, though the composer still spends a roll on it. A
    // fifth riff note in a bar starts the row again at degree 4.
    school.riffs = {{4, 2, 1, 0}};
    school.arpeggioRiffs = {{0, 1, 2, 4}, {4, 2, 1, 2}};
    school.boogie = {0, 4, 7, 9, 10, 9, 7, 4};
    school.chordVelocity = 0.6;
    school.leftVelocity = 0.5;
    school.noteVelocity = 0.62;
    return school;
}

KeysSchool clavinetSchool()
{
    KeysSchool school;
    school.id = "clavinet";
    school.instrument = BackingResources::Keys::clav;
    school.styles = {StyleKind::funk};
    // Sixteen characters on each side of the slash make four pulses at four steps each. Resolution
    // and text length must change together: at two steps per pulse the same text would cover eight
    // beats and be split over two bars.
    school.stepsPerPulse = 4;
    // Plays slightly ahead, about 3 ticks at tempo 120 with 480 ticks per beat. A hit at the very
    // start cannot go earlier, since emit stops at tick 0.
    school.push = -0.003;
    school.voicing = KeysSchool::Voicing::close;
    school.rightShift = 7;
    school.doubled = false;
    school.chorus = {"x.nx..nx.x.n..x./b.........b.....", "n.x.n..xn.x..x.n/b.......b.......",
                     "x..nx.n..x.nx..n/b...............", "x.x.n..x..x.n.x./b.........b....."};
    school.verse = {"n..n..n.n..n.n../b...............", "x...n..xn...x.../b.......b.......",
                    "n.n...n.x...n.../b..............."};
    school.bridge = {"X-------x.x.x.x./B-------........", "X---------------/B---------------"};
    school.turn = {"x.x.x.x.xxxxx.x./b.......b.b.b.b.", "n.n.n.n.x.x.x.xx/b..............."};
    school.ending = {"X---------------/B---------------"};
    school.arpeggio = {"n.n.nn.nn.n.nn.n/b.......b......."};
    // One of these three rows is drawn afresh for each bar with riff notes, so neighbouring bars
    // can differ even on the same pattern.
    school.riffs = {{0, 0, 4, 3, 0, 2, 0, 3}, {0, 3, 4, 3, 2, 0, 0, 2}, {4, 3, 0, 2, 0, 0, 3, 4}};
    school.arpeggioRiffs = {{0, 4, 2, 3, 0, 4, 3, 2}, {0, 2, 3, 4, 3, 2, 0, 2}};
    school.boogie = {0, 4, 7, 9, 10, 9, 7, 4};
    school.chordVelocity = 0.62;
    school.leftVelocity = 0.55;
    school.noteVelocity = 0.6;
    return school;
}

KeysSchool neosoulSchool()
{
    KeysSchool school;
    school.id = "neosoul";
    school.instrument = BackingResources::Keys::electricPiano;
    school.styles = {StyleKind::neoSoul, StyleKind::hipHop};
    school.stepsPerPulse = 2;
    // The largest push in the table. As it is given in seconds, it covers more ticks at a faster
    // tempo, keeping the delay the same to the ear.
    school.push = 0.012;
    school.voicing = KeysSchool::Voicing::rootless;
    school.rightShift = 0;
    school.doubled = false;
    school.chorus = {"X-----x./B-------", "X---..x./B-------", "X--x..X-/B-------"};
    school.verse = {"X-------/B-------", "X-----..|/B-------", "..X-----/........"};
    school.bridge = {"X-------/B-------"};
    school.turn = {"X---x.x./B---b.b.", "X-x.x.X-/B-------"};
    school.ending = {"X-------/B-------"};
    // Two texts of 17 characters give a joined length of 34, so even takes of the arpeggio variant
    // favour the first and odd takes the second.
    school.arpeggio = {"n-n-n-n-/B-------", "n--n--n-/B-------"};
    school.riffs = {{4, 2, 1, 0}};
    school.arpeggioRiffs = {{1, 3, 5, 2}, {3, 5, 1, 2}};
    school.boogie = {0, 4, 7, 9, 10, 9, 7, 4};
    school.chordVelocity = 0.52;
    school.leftVelocity = 0.48;
    school.noteVelocity = 0.62;
    return school;
}

KeysSchool newyorkSchool()
{
    KeysSchool school;
    school.id = "newyork";
    school.instrument = BackingResources::Keys::piano;
    school.styles = {StyleKind::jazz};
    school.stepsPerPulse = 2;
    school.push = 0;
    school.voicing = KeysSchool::Voicing::rootless;
    // With no shift the register reference stays at 64, 69 or 60.
    school.rightShift = 0;
    school.doubled = false;
    // Where the side after the slash yields no left-hand steps, the composer asks for the
    // right-hand voicing without a left-hand top to stay clear of.
    school.chorus = {"x..x..../........", "...x...x/........", "x.....x./........", "..x..x../........"};
    school.verse = {"x..x..../........", "...x..../........", "....x..x/........"};
    school.bridge = {"X---x.../........", "X-------/........"};
    school.turn = {"x..x.x.x/........", "x.x...x./........"};
    school.ending = {"X-------/........"};
    school.arpeggio = {"n.nn.n.n/........", "nnnnnnnn/........"};
    school.riffs = {{4, 2, 1, 0}};
    school.arpeggioRiffs = {{1, 2, 3, 5, 3, 2, 1, 2}, {3, 5, 4, 3, 2, 1, 2, 3}};
    school.boogie = {0, 4, 7, 9, 10, 9, 7, 4};
    school.chordVelocity = 0.56;
    school.leftVelocity = 0.58;
    school.noteVelocity = 0.62;
    return school;
}

KeysSchool bossaSchool()
{
    KeysSchool school;
    school.id = "bossa";
    school.instrument = BackingResources::Keys::piano;
    school.styles = {StyleKind::bossa};
    school.stepsPerPulse = 2;
    school.push = 0.004;
    school.voicing = KeysSchool::Voicing::rootless;
    school.rightShift = 5;
    school.doubled = false;
    // These texts run over two bars, eight characters for each. The bar's position in its section
    // decides which half sounds, so position 0 takes the first and position 1 the second.
    school.chorus = {"X---..x-|...x----/........|........", "...x--..|x-------/........|........",
                     "X-------|..x...x-/........|........"};
    school.verse = {"X-------|....x---/........|........", "........|X-------/........|........"};
    school.bridge = {"X-------|X-------/........|........"};
    school.turn = {"x..x..x.|X-------/........|........"};
    // Kept to one bar because the last bar can fall on either half; a two-bar text would then play
    // only the half that matched.
    school.ending = {"X-------/........"};
    school.arpeggio = {"n-.n-.n-|.n-.n-n-/........|........"};
    school.riffs = {{4, 2, 1, 0}};
    // Rows restart in each bar with riff notes, so a bar with three of them reads only the first
    // three degrees of its row.
    school.arpeggioRiffs = {{1, 3, 5, 2, 3, 5}, {3, 5, 1, 2, 5, 3}};
    school.boogie = {0, 4, 7, 9, 10, 9, 7, 4};
    school.chordVelocity = 0.48;
    school.leftVelocity = 0.58;
    school.noteVelocity = 0.62;
    return school;
}

KeysSchool bubbleSchool()
{
    KeysSchool school;
    school.id = "bubble";
    school.instrument = BackingResources::Keys::organ;
    school.styles = {StyleKind::reggae};
    // Quarter-beat steps are needed for these texts. Swing leaves the first and third quarter
    // positions straight and moves only the half-beat ones.
    school.stepsPerPulse = 4;
    // About 6 ticks late at tempo 120 with 480 ticks per beat.
    school.push = 0.006;
    school.voicing = KeysSchool::Voicing::triad;
    school.rightShift = 12;
    school.doubled = false;
    school.chorus = {"....x.......x.../..c.c.c...c.c.c.", "....x.......x.../.cc..cc..cc..cc.",
                     "....x.......x.../..cc..cc..cc..cc"};
    school.verse = {"....x.......x.../..c...c...c...c.", "................/..c.c.c...c.c.c."};
    school.bridge = {"X---------------/................", "....x.......x.../..c...c...c...c."};
    school.turn = {"....x...x...x.x./..c.c.c.c.c.c.c."};
    school.ending = {"X---------------/................"};
    school.arpeggio = {"..n.n.n...n.n.n./................"};
    school.riffs = {{4, 2, 1, 0}};
    school.arpeggioRiffs = {{0, 1, 2, 1, 0, 2}, {2, 1, 0, 1, 2, 4}};
    school.boogie = {0, 4, 7, 9, 10, 9, 7, 4};
    school.chordVelocity = 0.5;
    school.leftVelocity = 0.5;
    school.noteVelocity = 0.62;
    return school;
}

KeysSchool montunoSchool()
{
    KeysSchool school;
    school.id = "montuno";
    school.instrument = BackingResources::Keys::piano;
    school.styles = {StyleKind::chaCha, StyleKind::samba};
    school.stepsPerPulse = 2;
    school.push = 0;
    school.voicing = KeysSchool::Voicing::triad;
    school.rightShift = 0;
    school.doubled = false;
    // Each bar rolls for its own text, so the two halves heard in a row may come from different
    // entries. The strong preference for the home pattern is what usually keeps a pair together.
    school.chorus = {"o.oo.o.o|.oo.o.oo/........|........", "o.o.o.oo|.o.o.oo./........|........",
                     "oo.o.oo.|o.o.o.oo/........|........"};
    school.verse = {"o...o.o.|..o.o.../........|........", "o.oo.o.o|.oo.o.oo/........|........"};
    school.bridge = {"X-------|X-------/........|........"};
    // The turn usually sounds for a single bar, so only one of its halves is heard, chosen by
    // whether that bar's position is even or odd.
    school.turn = {"oooooooo|x.x.x.x./........|........"};
    school.ending = {"X-------/........"};
    school.arpeggio = {"nnnnnnnn|nnnnnnnn/........|........"};
    school.riffs = {{0, 2, 1, 2, 0, 1, 2, 1}, {1, 2, 4, 2, 1, 0, 1, 2}, {4, 2, 1, 0, 1, 2, 4, 2}};
    school.arpeggioRiffs = {{0, 1, 2, 4, 2, 1, 0, 1}, {2, 1, 0, 1, 2, 4, 2, 1}};
    school.boogie = {0, 4, 7, 9, 10, 9, 7, 4};
    school.chordVelocity = 0.56;
    school.leftVelocity = 0.58;
    school.noteVelocity = 0.6;
    return school;
}

KeysSchool phillySchool()
{
    KeysSchool school;
    school.id = "philly";
    school.instrument = BackingResources::Keys::piano;
    school.styles = {StyleKind::disco};
    school.stepsPerPulse = 2;
    school.push = 0;
    school.voicing = KeysSchool::Voicing::triad;
    school.rightShift = 12;
    school.doubled = true;
    // Three texts of 17 characters join to 51, a multiple of three, so take 0 favours the first,
    // take 1 the second and take 2 the third.
    school.chorus = {".x.x.x.x/p.p.p.p.", ".x.x.xxx/p.p.p.p.", "xx.x.x.x/p.p.p.p."};
    school.verse = {".x...x../p.p.p.p.", "...x...x/p...p..."};
    school.bridge = {"X-------/B-------", "X---X---/p.p.p.p."};
    school.turn = {"oooooooo/p.p.p.p.", ".x.x.xxx/pppppppp"};
    school.ending = {"X-------/B-------"};
    school.arpeggio = {"nnnnnnnn/p.p.p.p."};
    school.riffs = {{0, 1, 2, 4, 0, 1, 2, 4}, {2, 4, 1, 2, 0, 1, 2, 4}};
    // These rows replace the ones above in the arpeggio variant; if they were empty, the variant
    // would keep the ordinary riffs.
    school.arpeggioRiffs = {{0, 1, 2, 4, 0, 1, 2, 4}, {4, 2, 1, 0, 1, 2, 4, 2}};
    school.boogie = {0, 4, 7, 9, 10, 9, 7, 4};
    school.chordVelocity = 0.6;
    school.leftVelocity = 0.56;
    school.noteVelocity = 0.62;
    return school;
}

KeysSchool balladSchool()
{
    KeysSchool school;
    school.id = "ballad";
    school.instrument = BackingResources::Keys::piano;
    school.styles = {StyleKind::popBallad};
    school.stepsPerPulse = 2;
    school.push = 0;
    school.voicing = KeysSchool::Voicing::close;
    school.rightShift = 0;
    school.doubled = false;
    school.chorus = {"X---n.n./B---f...", "X-------/B---f...", "X---X---/B---B---"};
    school.verse = {"n.n.n.n./B-------", "n.n.n.n./B---f...", "X-------/B-------"};
    school.bridge = {"X-------/B-------", "n.n.n.n./B---f..."};
    school.turn = {"n.n.n.nn/B---f.f.", "X---n.n./B-------"};
    school.ending = {"X-------/B-------"};
    school.arpeggio = {"nnnnnnnn/B---f...", "n-n-n-n-/B-------"};
    // Degree 5 appears here, one higher than in the main riffs of the other schools.
    school.riffs = {{0, 2, 4, 2, 1, 2, 4, 2}, {0, 1, 2, 4, 5, 4, 2, 1}, {4, 2, 1, 0, 1, 2, 4, 2}};
    school.arpeggioRiffs = {{0, 2, 4, 1, 4, 2, 0, 2}, {0, 2, 4, 5, 4, 2, 1, 2}};
    school.boogie = {0, 4, 7, 9, 10, 9, 7, 4};
    school.chordVelocity = 0.54;
    // On the beat this is 63.5 before jitter, which rounds up to 64; fifths take a further 0.95
    // and come to 60.
    school.leftVelocity = 0.5;
    school.noteVelocity = 0.52;
    return school;
}

} // namespace

namespace KeysSchools {

// A new school must be listed here to be found by style. The order sets the order of ids(), and
// the returned reference stays valid for the rest of the program because the vector is static.
const std::vector<KeysSchool>& all()
{
    static const std::vector<KeysSchool> schools{chicagoSchool(),  rocknrollSchool(), gospelSchool(),
                                                 clavinetSchool(), neosoulSchool(),   newyorkSchool(),
                                                 bossaSchool(),    bubbleSchool(),    montunoSchool(),
                                                 phillySchool(),   balladSchool()};
    return schools;
}

} // namespace KeysSchools

} // namespace qv
