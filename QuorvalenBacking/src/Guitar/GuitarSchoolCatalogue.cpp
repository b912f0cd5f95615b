/*
 * Holds the fixed catalogue of guitar schools. One function per school fills in its timing, chord
 * shape, cell texts per section, neck regions and velocities, and all() gathers the results into a
 * single shared list. The composer picks a list by section and a text by index, so the order and
 * length of the texts influence what a song plays.
 */
#include "QuorvalenBacking/Guitar/GuitarSchool.h"

namespace qv {

namespace {

GuitarSchool cincinnatiGuitarSchool()
{
    GuitarSchool school;
    school.id = "cincinnati";
    // Must agree with how the texts are written: sixteen marks, bar line aside, at four steps per
    // pulse fill the four pulses of one bar. At two steps per pulse the same text would span two
    // bars.
    school.stepsPerPulse = 4;
    school.push = -0.003;
    school.shape = {GuitarSchool::Shape::Family::ninth, GuitarVoicer::Style::full};
    // The remembered index is the take plus the joined length of the texts, modulo their number.
    // These four have 17 characters each, 68 in all, so take 0 starts from the first text and take
    // 1 from the second. Adding, removing or resizing a text can change the cell of existing
    // songs.
    school.chorus = {"c..mc.m.|mc.m.cm.", "m.c.mcm.|c..mc.m.", "c.mmc.m.|m.cmc..m", ".mc.m.cm|c.m..cm."};
    school.verse = {"N.nnN.n.|nNn.N.n.", "n.Nnn.N.|N.nnN..n", "N..nN.nn|N..nN.N."};
    school.bridge = {"X-------|X-------", "X-----c.|X-----c."};
    school.turn = {"c...c...|c.c.cccc", "m.c.m.c.|cccc.c.c", "c..mc.m.|c.c.c.cX", "mc.mc.mc|.c.cccc."};
    // With a single text the choice is certain: a 4/4 song's last bar uses this cell whatever the
    // dice say.
    school.ending = {"X-------|--------"};
    school.arpeggio = {"r.r.r.r.r.r.r.r.", "r.rr.r.rr.r.r.r."};
    school.riffs = {{0, 0, 4, 3, 0, 2, 0, 3}, {0, 3, 4, 3, 2, 0, 0, 2}, {0, 0, 3, 0, 5, 0, 4, 3}};
    school.boogie = {7, 7, 9, 9};
    // The composer picks one by take plus songHash % 997, modulo 3. With a hash of 1000, take 0
    // gives region 4 and take 1 gives region 7, so successive takes move along the neck.
    school.regions = {4, 7, 10};
    school.spread = 1.0;
    school.mixLift = 0.0;
    school.chordVelocity = 0.82;
    school.scratchVelocity = 0.38;
    school.noteVelocity = 0.7;
    return school;
}

// Sets no riffs, a case the composer allows for when it draws a riff index.
GuitarSchool newyorkGuitarSchool()
{
    GuitarSchool school;
    school.id = "newyork";
    school.stepsPerPulse = 4;
    school.push = 0.0;
    school.shape = {GuitarSchool::Shape::Family::triads, GuitarVoicer::Style::full};
    school.chorus = {"m.xmm.x.|m.xmmxm.", "mmx.m.xm|mmx.mxxm", "x.mmx.m.|xmm.x.mx", ".mx.mmx.|m.xm.xx."};
    school.verse = {"m.m.m.x.|m.m.m.x.", "m.mmm.x.|m.mmm.xm"};
    school.bridge = {"X-------|X-------", "X---m.x.|X---m.x."};
    school.turn = {"m.x.m.x.|xxxxxxxx", "x.x.x.x.|x.xxxxxx", "m.xmm.x.|x.x.xxX-", "mmx.mmx.|mxmxxxxx"};
    school.ending = {"X-------|--------"};
    school.arpeggio = {"rrrrrrrrrrrrrrrr", "rr.rrr.rrr.rrr.r"};
    school.boogie = {7, 7, 9, 9};
    school.regions = {4, 7, 10};
    school.spread = 1.0;
    school.mixLift = 0.0;
    school.chordVelocity = 0.76;
    school.scratchVelocity = 0.42;
    school.noteVelocity = 0.7;
    return school;
}

GuitarSchool memphisGuitarSchool()
{
    GuitarSchool school;
    school.id = "memphis";
    school.stepsPerPulse = 4;
    // A positive push lays the strokes back: at tempo 120 and division 480 this comes to 5.76, so
    // 6 ticks late.
    school.push = 0.006;
    school.shape = {GuitarSchool::Shape::Family::voicer, GuitarVoicer::Style::top};
    school.chorus = {"....x-..|....x-..", "....x-..|....x.gd", "...xx-..|gd.dx-..",
                     "....x-.x|..gd.dD-", "..x.x-..|..x.x.gd", "....x-..|...xx-.d"};
    school.verse = {"....x-..|....x-..", "....x-..|....x.gd", "....x-..|.....gdD", "...xx-..|....x-..",
                    "....x-.x|....x-.."};
    school.bridge = {"X-------|X-------", "X-------|gd.d.dD-"};
    school.turn = {"gd.dgd.d|gd.dgdD-", "....x-..|gd.dgdD-", "x-..gd.d|..gd.dD-", "....x-.d|.d.gd.D-"};
    school.ending = {"X-------|--------"};
    school.arpeggio = {"r.r.r-r.r.r.r-r.", "r.r.r.r.r.r.r---"};
    school.boogie = {7, 7, 9, 9};
    school.regions = {4, 7, 10};
    school.spread = 1.0;
    school.mixLift = 0.0;
    school.chordVelocity = 0.72;
    school.scratchVelocity = 0.4;
    school.noteVelocity = 0.66;
    return school;
}

GuitarSchool rockGuitarSchool()
{
    GuitarSchool school;
    school.id = "rock";
    // Two steps per pulse, so eight marks fill a 4/4 bar and these texts need no bar line.
    school.stepsPerPulse = 2;
    school.push = 0.0;
    school.shape = {GuitarSchool::Shape::Family::voicer, GuitarVoicer::Style::full};
    school.chorus = {"X-.xX-.x", "X--xs-x.", "X-s-X-.x", "X..xs.X-", "X-.xs-X.", "x.xxX-xx", "X---x.xX"};
    school.verse = {"p.ppP-p.", "P-p.p.p.", "p.p.P-..", "P--pP-p.", "pppp.pp.", "P-..p.P-"};
    school.bridge = {"X-------", "X---s---", "X-s-X---"};
    school.turn = {"P.P.PPPP", "p.p.P-P-", "X.X.XXXX", "P--PP-P-"};
    school.ending = {"X-------"};
    school.arpeggio = {"rrrrrrrr", "r-rrr-rr"};
    school.boogie = {7, 7, 9, 9};
    school.regions = {4, 7, 10};
    school.spread = 1.0;
    school.mixLift = 0.0;
    school.chordVelocity = 0.8;
    school.scratchVelocity = 0.4;
    school.noteVelocity = 0.7;
    return school;
}

GuitarSchool chicagoGuitarSchool()
{
    GuitarSchool school;
    school.id = "chicago";
    school.stepsPerPulse = 2;
    school.push = 0.005;
    school.shape = {GuitarSchool::Shape::Family::voicer, GuitarVoicer::Style::full};
    // The repeated text is deliberate weight: it holds two of the six slots, so a redraw lands on
    // it twice as often as on another text.
    school.chorus = {"bbbbbbbb", "bbbbbbbb", "b.bbb.bb", "bbbbX-..", "bbbb.d.D", "bbbbbb.x"};
    school.verse = {"bbbbbbbb", "b.b.b.b.", "bbbbbbbb", "bbbbX-.."};
    school.bridge = {"X-------", "X---b.b."};
    school.turn = {"bbbb.d.D", "x.x.xxX-", "bbbbbbX-", "X-.dd.D-"};
    school.ending = {"X-------"};
    school.arpeggio = {"rrrrrrrr", "r.rrr.rr"};
    school.boogie = {7, 7, 9, 9, 10, 10, 9, 9};
    school.regions = {4, 7, 10};
    school.spread = 1.0;
    school.mixLift = 0.0;
    school.chordVelocity = 0.74;
    school.scratchVelocity = 0.4;
    school.noteVelocity = 0.66;
    return school;
}

GuitarSchool kingstonGuitarSchool()
{
    GuitarSchool school;
    school.id = "kingston";
    school.stepsPerPulse = 4;
    school.push = 0.008;
    school.shape = {GuitarSchool::Shape::Family::voicer, GuitarVoicer::Style::skank};
    school.chorus = {"....k.k.|....k.k.", "....k...|....k.k.", "....k.k.|....k...", "....k.kk|....k.k."};
    school.verse = {"....k...|....k...", "....k...|....k.k.", "n.n...n.|n...n.n.", "n..nn...|n.n.n..."};
    school.bridge = {"..k...k.|..k...k.", "..k.k.k.|..k...k."};
    school.turn = {"....k.k.|k.k.k.kk", "..k...k.|..k.kkk.", "....k.k.|kkk.k...", "....k...|k.k.k.k."};
    school.ending = {"X-------|--------"};
    school.arpeggio = {"..r.r...r.r...r.", "..r...r...r...r."};
    school.riffs = {{0, 0, 2, 4}, {4, 2, 0, 2}, {0, 2, 3, 2}, {0, 4, 2, 0}};
    school.boogie = {7, 7, 9, 9};
    // Set for this school alone; the others keep the default of the type.
    school.mutedChop = 0.15;
    school.regions = {4, 7, 10};
    school.spread = 1.0;
    school.mixLift = 0.0;
    school.chordVelocity = 0.74;
    school.scratchVelocity = 0.4;
    school.noteVelocity = 1.0;
    return school;
}

GuitarSchool kansascityGuitarSchool()
{
    GuitarSchool school;
    school.id = "kansascity";
    school.stepsPerPulse = 1;
    // At tempo 120 and division 480 this gives -1.92, so strokes fall 2 ticks early.
    school.push = -0.002;
    school.shape = {GuitarSchool::Shape::Family::voicer, GuitarVoicer::Style::shell};
    school.chorus = {"ffff", "fffa", "ffff"};
    school.verse = {"ffff", "ffff", "fffa"};
    school.bridge = {"ffff", "fffa"};
    // The same texts as the bridge in the opposite order, which makes a separate key in the cell
    // memory. Both lists join to 8 characters, so at take 0 the bridge remembers "ffff" and the
    // turn "fffa".
    school.turn = {"fffa", "ffff"};
    school.ending = {"f---"};
    school.arpeggio = {"rrrr"};
    school.boogie = {7, 7, 9, 9};
    // One fret lower than in the other schools, which gives three windows of equal width: frets 0
    // to 3, 3 to 6 and 6 to 9.
    school.regions = {3, 6, 9};
    school.spread = 1.0;
    school.mixLift = 0.0;
    school.chordVelocity = 0.62;
    school.scratchVelocity = 0.4;
    school.noteVelocity = 0.7;
    return school;
}

GuitarSchool rioGuitarSchool()
{
    GuitarSchool school;
    school.id = "rio";
    school.stepsPerPulse = 2;
    school.push = 0.004;
    school.shape = {GuitarSchool::Shape::Family::ninth, GuitarVoicer::Style::full};
    // Sixteen marks at two per pulse span eight pulses, so each text covers two bars and the
    // composer plays one half per bar.
    school.chorus = {"X-.X-.X-|..X-.X-.", "X-.X-.X-|..X-.X.x", "X.X-.X.X|.X-.X.X."};
    school.verse = {"X-.X-.X-|..X-.X-.", "X-.X-.X-|..X-----", "X---X-..|X---X-.x"};
    school.bridge = {"X-------|X---X---", "X-------|--X-----"};
    school.turn = {"X-.X-.X-|X-.X.X.x", "X-.X-.X-|X.X.X---"};
    // Kept to one bar, since only the last bar plays it and a two-bar text would be heard by half.
    school.ending = {"X-------"};
    school.arpeggio = {".rr.rr.r|.rr.r.rr", ".r.r.r.r|.r.r.r.r"};
    school.boogie = {7, 7, 9, 9};
    school.regions = {4, 7, 10};
    // The only school here with a thumb: the bass on beat 0, then the fifth on beat 2 where the
    // chord has one within reach.
    school.thumb = {0.0, 2.0};
    school.spread = 0.25;
    school.mixLift = 4.0;
    school.chordVelocity = 0.52;
    school.scratchVelocity = 0.4;
    school.noteVelocity = 0.5;
    return school;
}

} // namespace

namespace GuitarSchools {

const std::vector<GuitarSchool>& all()
{
    // Built on the first call and kept until the program ends, so references into it stay valid. A
    // school missing from this list cannot be found by id, and the order here is the order of
    // ids().
    static const std::vector<GuitarSchool> schools{
        cincinnatiGuitarSchool(), newyorkGuitarSchool(),  memphisGuitarSchool(),    rockGuitarSchool(),
        chicagoGuitarSchool(),    kingstonGuitarSchool(), kansascityGuitarSchool(), rioGuitarSchool()};
    return schools;
}

} // namespace GuitarSchools

} // namespace qv
