/*
 * Builds the list of cases that lets one test body run over different effect processors without
 * knowing their types. A case carries a name and a factory; the factory makes a Holder, which owns
 * one concrete processor and forwards the AnyProcessor calls to it. Where processors differ, in
 * their parameters and their variant, small functions passed to entry do the work. The variant is
 * applied while the Holder is being constructed, so it is in place before a test can call prepare
 * or process. The table itself is shared and constant, but each factory call yields a new
 * processor, so no audio state passes from one test to the next.
 */
#include "Effects/ProcessorTable.h"

#include "QuorvalenAudio/Effects/AmpModelDSP.h"
#include "QuorvalenAudio/Effects/BassChorusDSP.h"
#include "QuorvalenAudio/Effects/BoostDSP.h"
#include "QuorvalenAudio/Effects/CabinetDSP.h"
#include "QuorvalenAudio/Effects/ChorusDSP.h"
#include "QuorvalenAudio/Effects/CompressorDSP.h"
#include "QuorvalenAudio/Effects/DelayDSP.h"
#include "QuorvalenAudio/Effects/DistortionDSP.h"
#include "QuorvalenAudio/Effects/EQDSP.h"
#include "QuorvalenAudio/Effects/EnvelopeFilterDSP.h"
#include "QuorvalenAudio/Effects/FlangerDSP.h"
#include "QuorvalenAudio/Effects/FractureDSP.h"
#include "QuorvalenAudio/Effects/FuzzDSP.h"
#include "QuorvalenAudio/Effects/IOGainDSP.h"
#include "QuorvalenAudio/Effects/NoiseGateDSP.h"
#include "QuorvalenAudio/Effects/OctaverDSP.h"
#include "QuorvalenAudio/Effects/OverdriveDSP.h"
#include "QuorvalenAudio/Effects/PhaserDSP.h"
#include "QuorvalenAudio/Effects/PlasmaDSP.h"
#include "QuorvalenAudio/Effects/ProcessorConcepts.h"
#include "QuorvalenAudio/Effects/ReverbDSP.h"
#include "QuorvalenAudio/Effects/SwarmDSP.h"
#include "QuorvalenAudio/Effects/SynthDSP.h"
#include "QuorvalenAudio/Effects/TapeDSP.h"
#include "QuorvalenAudio/Effects/TremoloDSP.h"
#include "QuorvalenAudio/Effects/WahDSP.h"
#include "QuorvalenAudio/Effects/WarpDSP.h"

#include <cmath>

namespace qv::test {
namespace {

// Checked while compiling, so a type that stops meeting its concept breaks the build here instead
// of failing in a test run.
static_assert(ResettableProcessor<AmpModelDSP>);
static_assert(ResettableProcessor<CabinetDSP>);
static_assert(BlockProcessor<IOGainDSP>);
static_assert(ResettableProcessor<DelayDSP>);

// P appears in no function parameter and cannot be deduced, so each call has to name it. Only
// RelaxedAtomic<float> fields fit the list; whole-number fields and values behind a setter are
// written separately by the caller.
template <typename P> void setAll(float v, std::initializer_list<RelaxedAtomic<float>*> fields)
{
    for (RelaxedAtomic<float>* f : fields) {
        *f = v;
    }
}

// Turns a test value into one for an integer field. Converting a float outside the range of int is
// undefined behaviour, so the value is clamped first and then truncated towards zero: 1e30 gives
// 1000000, -2.7 gives -2, and NaN or an infinity gives -7.
int wholeNumber(float v)
{
    // The finiteness check has to come before the clamp: fmin and fmax return the other operand
    // when one is NaN, so NaN would otherwise come out as 1000000.
    return std::isfinite(v) ? static_cast<int>(std::fmax(-1e6f, std::fmin(1e6f, v))) : -7;
}

// Holds the processor by value, so P has to be default constructible. Both stored functions are
// called unchecked, and an empty std::function throws when called; entry fills in a missing lively
// function, but the parameter setter has to be given.
template <typename P> class Holder final : public AnyProcessor {
public:
    using Setter = std::function<void(P&, float)>;
    using Lively = std::function<void(P&)>;
    Holder(Setter every, Lively lively, const Lively& setup)
        : every_(std::move(every)), lively_(std::move(lively))
    {
        // Runs once and is not stored, so neither reset nor the parameter setters apply the
        // variant again.
        setup(p_);
    }

    void prepare(float sr, int block) override { p_.prepare(sr, block); }
    void process(float* b, int n, float sr) override { p_.process(b, n, sr); }
    void reset() override
    {
        // For a P without reset() the branch is discarded at compile time and the call does
        // nothing, which lets one template serve both kinds of processor.
        if constexpr (requires { p_.reset(); }) {
            p_.reset();
        }
    }
    void setEnabled(bool enabled) override
    {
        // Tests only whether the assignment compiles. The hasEnableFlag value of the case is not
        // derived from this, so the two have to be kept in step by hand.
        if constexpr (requires { p_.isEnabled = enabled; }) {
            p_.isEnabled = enabled;
        }
    }
    void setEveryParameter(float v) override { every_(p_, v); }
    void setLively() override { lively_(p_); }

private:
    P p_;
    Setter every_;
    Lively lively_;
};

/// A case of the table; `setup` picks the variant (an amplifier model, a cabinet type) once, on
/// creation, so that every test of the case runs that variant.
template <typename P>
ProcessorCase entry(std::string name, typename Holder<P>::Setter every,
                    typename Holder<P>::Lively lively = {}, bool hasEnableFlag = true,
                    typename Holder<P>::Lively setup = {})
{
    // An omitted function arrives empty and becomes one that does nothing. For a case without a
    // lively function, setLively therefore leaves the defaults, and its lively run uses the same
    // settings as its default run.
    if (!lively) {
        lively = [](P&) {};
    }
    if (!setup) {
        setup = [](P&) {};
    }
    // Captures by value because the factory outlives this call. Each invocation copies the
    // functions into a fresh Holder.
    return {std::move(name),
            [every, lively, setup] { return std::make_unique<Holder<P>>(every, lively, setup); },
            hasEnableFlag};
}

// The "Amp" prefix matters: BufferSizeTest picks its cases by it. The model is set through setup
// and kept out of the parameter setter, so writing one value everywhere cannot turn the case into
// another model.
ProcessorCase ampEntry(AmpModel model)
{
    return entry<AmpModelDSP>(
        std::string("Amp") + std::string(rawValue(model)),
        [](AmpModelDSP& a, float v) {
            // The fields are listed by hand, so a new parameter is reached by setEveryParameter
            // only once it is added here. The same holds for the other entries.
            setAll<AmpModelDSP>(v, {&a.gain, &a.bass, &a.mid, &a.treble, &a.drive, &a.master, &a.blend});
        },
        [](AmpModelDSP& a) {
            // Lively values take part in the stored reference renders, so changing one means
            // remaking the references of the cases it affects.
            a.gain = 0.8f;
            a.drive = 0.7f;
            a.blend = 0.6f;
            a.master = 1.0f;
        },
        true, [model](AmpModelDSP& a) { a.currentModel = model; });
}

// Exposes no parameters: setEveryParameter and setLively do nothing, and only the type tells these
// cases apart. The name has to start with "Cabinet" for BufferSizeTest to select it.
ProcessorCase cabinetEntry(CabType type, const char* name)
{
    return entry<CabinetDSP>(
        name, [](CabinetDSP&, float) {}, {}, true, [type](CabinetDSP& c) { c.currentType = type; });
}

// Names have to be unique and made of letters, digits or underscores, because they become part of
// GoogleTest parameter names. They also form the file names of the reference renders, so renaming
// a case separates it from its files.
std::vector<ProcessorCase> makeTable()
{
    std::vector<ProcessorCase> table;
    // A model added to allAmpModels gets its case here without further edits, but
    // ReferenceRendersTest then fails until that case has its two reference files, default and
    // lively.
    for (AmpModel model : allAmpModels) {
        table.push_back(ampEntry(model));
    }
    table.push_back(cabinetEntry(CabType::bass4x10, "Cabinet4x10"));
    table.push_back(cabinetEntry(CabType::bass1x15, "Cabinet1x15"));
    table.push_back(cabinetEntry(CabType::bass8x10, "Cabinet8x10"));
    table.push_back(cabinetEntry(CabType::combo1x12, "Cabinet1x12"));
    // The one entry that passes false for hasEnableFlag.
    table.push_back(entry<IOGainDSP>(
        "IOGain", [](IOGainDSP& g, float v) { g.targetGain = v; }, [](IOGainDSP& g) { g.targetGain = 3.0f; },
        false));
    table.push_back(entry<NoiseGateDSP>("NoiseGate", [](NoiseGateDSP& g, float v) {
        setAll<NoiseGateDSP>(v, {&g.threshold, &g.attack, &g.hold, &g.release, &g.range, &g.hpFreq});
    }));
    table.push_back(entry<CompressorDSP>(
        "Compressor",
        [](CompressorDSP& c, float v) {
            setAll<CompressorDSP>(v, {&c.threshold, &c.ratio, &c.attack, &c.release, &c.makeupGain, &c.knee});
        },
        [](CompressorDSP& c) { c.makeupGain = 24.0f; }));
    table.push_back(entry<OctaverDSP>(
        "Octaver",
        [](OctaverDSP& o, float v) {
            setAll<OctaverDSP>(v, {&o.octDown1, &o.octDown2, &o.octUp, &o.dry});
        },
        [](OctaverDSP& o) {
            o.octUp = 1.0f;
            o.octDown1 = 1.0f;
            o.octDown2 = 1.0f;
        }));
    table.push_back(entry<WahDSP>("Wah", [](WahDSP& w, float v) {
        setAll<WahDSP>(v, {&w.rate, &w.range, &w.q, &w.bass});
    }));
    table.push_back(entry<EnvelopeFilterDSP>("EnvelopeFilter", [](EnvelopeFilterDSP& e, float v) {
        setAll<EnvelopeFilterDSP>(v, {&e.sensitivity, &e.range, &e.q, &e.attack, &e.decay, &e.direction});
        // An integer field, so it goes through wholeNumber instead of setAll.
        e.mode = wholeNumber(v);
    }));
    table.push_back(entry<BoostDSP>(
        "Boost",
        [](BoostDSP& b, float v) {
            setAll<BoostDSP>(v, {&b.gain, &b.bass, &b.treble});
        },
        [](BoostDSP& b) {
            b.gain = 24.0f;
            b.bass = 1.0f;
            b.treble = 1.0f;
        }));
    table.push_back(entry<OverdriveDSP>(
        "Overdrive",
        [](OverdriveDSP& o, float v) {
            setAll<OverdriveDSP>(v, {&o.drive, &o.tone, &o.level, &o.asymmetry});
        },
        [](OverdriveDSP& o) {
            o.drive = 1.0f;
            o.level = 1.0f;
        }));
    table.push_back(entry<DistortionDSP>(
        "Distortion",
        [](DistortionDSP& d, float v) {
            setAll<DistortionDSP>(v, {&d.gain, &d.tone, &d.level, &d.character});
        },
        [](DistortionDSP& d) {
            d.gain = 1.0f;
            d.level = 1.0f;
        }));
    table.push_back(entry<FuzzDSP>(
        "Fuzz",
        [](FuzzDSP& f, float v) {
            setAll<FuzzDSP>(v, {&f.fuzz, &f.tone, &f.level, &f.gate, &f.bias});
        },
        [](FuzzDSP& f) {
            f.fuzz = 1.0f;
            f.level = 1.0f;
        }));
    table.push_back(entry<BassChorusDSP>("BassChorus", [](BassChorusDSP& c, float v) {
        setAll<BassChorusDSP>(v, {&c.rate, &c.depth, &c.mix});
    }));
    table.push_back(entry<FlangerDSP>(
        "Flanger",
        [](FlangerDSP& f, float v) {
            setAll<FlangerDSP>(v, {&f.rate, &f.depth, &f.feedback, &f.mix, &f.manual});
        },
        [](FlangerDSP& f) {
            // The lively feedback values in this table stay below 1. setEveryParameter has no such
            // limit and passes its value on unclamped.
            f.feedback = 0.95f;
            f.depth = 1.0f;
        }));
    table.push_back(entry<PhaserDSP>(
        "Phaser",
        [](PhaserDSP& p, float v) {
            setAll<PhaserDSP>(v, {&p.rate, &p.depth, &p.feedback, &p.stereoSpread});
            // No range is applied for the processor's sake: 1e9 arrives as 1000000 stages and NaN
            // as -7, so process has to cope with counts far from the 12 used below.
            p.stages = wholeNumber(v);
        },
        [](PhaserDSP& p) {
            p.feedback = 0.9f;
            p.stages = 12;
        }));
    table.push_back(entry<TremoloDSP>(
        "Tremolo",
        [](TremoloDSP& t, float v) {
            setAll<TremoloDSP>(v, {&t.rate, &t.depth, &t.wave, &t.harmonic});
        },
        [](TremoloDSP& t) {
            t.harmonic = 1.0f;
            t.depth = 1.0f;
        }));
    table.push_back(entry<DelayDSP>(
        "Delay",
        [](DelayDSP& d, float v) {
            setAll<DelayDSP>(v,
                             {&d.time, &d.feedback, &d.mix, &d.lowCut, &d.highCut, &d.modRate, &d.modDepth});
        },
        [](DelayDSP& d) {
            d.time = 0.05f;
            d.feedback = 0.9f;
            d.modDepth = 1.0f;
        }));
    table.push_back(entry<ReverbDSP>(
        "Reverb",
        [](ReverbDSP& r, float v) {
            // Decay is written through its setter, not as a field, so the test value also passes
            // through whatever setDecay does with it.
            r.setDecay(v);
            setAll<ReverbDSP>(v, {&r.roomSize, &r.damping, &r.mix, &r.preDelay});
        },
        [](ReverbDSP& r) {
            r.setDecay(5.0f);
            r.mix = 1.0f;
        }));
    table.push_back(entry<EQDSP>(
        "EQ",
        [](EQDSP& e, float v) {
            setAll<EQDSP>(v, {&e.lowGain, &e.lowMidGain, &e.highMidGain, &e.highGain, &e.masterGain});
        },
        [](EQDSP& e) {
            e.lowGain = 12.0f;
            e.masterGain = 12.0f;
        }));
    table.push_back(entry<SwarmDSP>(
        "Swarm",
        [](SwarmDSP& s, float v) {
            setAll<SwarmDSP>(v, {&s.mix, &s.detune, &s.spread, &s.saturation, &s.shimmer});
            // As with the phaser's stages, zero, negative and very large voice counts can reach
            // the processor.
            s.voices = wholeNumber(v);
        },
        [](SwarmDSP& s) {
            s.voices = 6;
            s.shimmer = 1.0f;
            s.detune = 1.0f;
        }));
    table.push_back(entry<PlasmaDSP>(
        "Plasma",
        [](PlasmaDSP& p, float v) {
            setAll<PlasmaDSP>(v, {&p.mix, &p.frequency, &p.chaos, &p.saturation, &p.pulse});
        },
        [](PlasmaDSP& p) {
            p.chaos = 1.0f;
            p.pulse = 1.0f;
            p.mix = 1.0f;
        }));
    table.push_back(entry<FractureDSP>(
        "Fracture",
        [](FractureDSP& f, float v) {
            setAll<FractureDSP>(v, {&f.mix, &f.crush, &f.sampleReduce, &f.dynamics, &f.distortion, &f.gate});
        },
        [](FractureDSP& f) {
            f.sampleReduce = 0.5f;
            f.gate = 1.0f;
            f.mix = 1.0f;
        }));
    table.push_back(entry<WarpDSP>(
        "Warp",
        [](WarpDSP& w, float v) {
            setAll<WarpDSP>(v, {&w.mix, &w.warpAmount, &w.speed, &w.flanger, &w.drive, &w.feedback});
        },
        [](WarpDSP& w) {
            w.feedback = 0.9f;
            w.speed = 1.0f;
        }));
    table.push_back(entry<SynthDSP>(
        "Synth",
        [](SynthDSP& s, float v) {
            setAll<SynthDSP>(v, {&s.mix, &s.octave, &s.subOctave, &s.filterFreq, &s.resonance, &s.saturation,
                                 &s.envelope});
        },
        [](SynthDSP& s) {
            s.subOctave = 1.0f;
            s.resonance = 1.0f;
            s.mix = 1.0f;
        }));
    table.push_back(entry<TapeDSP>(
        "Tape",
        [](TapeDSP& t, float v) {
            setAll<TapeDSP>(
                v, {&t.mix, &t.wowFlutter, &t.saturation, &t.hiss, &t.age, &t.compression, &t.speed});
        },
        [](TapeDSP& t) {
            // With hiss turned up the render is still compared with a stored reference, so the
            // hiss has to repeat for every new instance.
            t.hiss = 1.0f;
            t.wowFlutter = 1.0f;
            t.mix = 1.0f;
        }));
    // A separate type from the BassChorus entry above, with feedback and a voice count of its own.
    table.push_back(entry<ChorusDSP>(
        "Chorus",
        [](ChorusDSP& c, float v) {
            setAll<ChorusDSP>(v, {&c.rate, &c.depth, &c.mix, &c.feedback});
            c.voices = wholeNumber(v);
        },
        [](ChorusDSP& c) {
            c.voices = 3;
            c.feedback = 0.9f;
        }));
    return table;
}

} // namespace

const std::vector<ProcessorCase>& allProcessors()
{
    // Built on the first call, so callers in other source files do not depend on the order of
    // static initialisation. The returned reference stays valid until the statics are destroyed at
    // exit.
    static const std::vector<ProcessorCase> table = makeTable();
    return table;
}

} // namespace qv::test
