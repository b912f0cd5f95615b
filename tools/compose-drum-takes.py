#!/usr/bin/env python3
"""Composes the drum takes and fills of the backing styles as Standard MIDI Files.

Each take is written the way a drummer would play it: the style's groove and feel, at the
style's tempo, for the bars the style loops, with a fill closing each phrase, an ending on
the downbeat after the loop where the style has one, and the time-keeping cymbal the style
calls for (closed or open hi-hat with its foot pedal, ride, ride bell). Timing and force
are humanised by a seeded generator, so the files are the same at every run.

    tools/compose-drum-takes.py [resource folder, default QuorvalenBacking/resources/Backing]

Conventions the engine relies on (see the drum map of the backing engine):
- division 480, one track on the percussion channel, General MIDI drum notes;
- hi-hat notes 42 and 46 take their openness from the foot controller (controller 4,
  127 closed, 64 half open, 0 open), written just before each hi-hat that changes it;
- every hit lies within HUMANISE_TICKS + FEEL_TICKS of the sixteenth or triplet grid;
- fills: within the first 16 quarter notes, landing on a crash on beat 3 (short) or on
  the downbeat after four beats (long).
"""

import os
import struct
import sys

DIVISION = 480
SIXTEENTH = DIVISION // 4
TRIPLET = DIVISION // 3
SEED = 0x5EED_D2A1

# Ranges of the humaniser, at 480 ticks per quarter note.
HUMANISE_TICKS = 10  # random timing, either way
FEEL_TICKS = 20  # the most a feel moves a hit: a laid-back snare, a swung sixteenth
VELOCITY_SPREAD = 6

KICK, KICK2, STICK, SNARE, SNARE2 = 36, 35, 37, 38, 40
HAT, PEDAL, OPEN_HAT = 42, 44, 46
TOM_FLOOR, TOM_LOW, TOM_MID, TOM_HIGH = 41, 43, 45, 48
CRASH, CRASH2, RIDE, BELL, SPLASH = 49, 57, 51, 53, 55

PEDAL_DOWN, PEDAL_HALF, PEDAL_UP = 127, 64, 0


class Random:
    """SplitMix64 with draws in [0, 1): the same name always gives the same take."""

    MASK = (1 << 64) - 1

    def __init__(self, name):
        state = 0xCBF29CE484222325
        for byte in name.encode("utf-8"):
            state = ((state ^ byte) * 0x100000001B3) & self.MASK
        self.state = state ^ SEED

    def unit(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & self.MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & self.MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & self.MASK
        z ^= z >> 31
        return (z >> 11) / float(1 << 53)

    def spread(self, width):
        """A triangular draw in [-width, width], most often near 0."""
        return round((self.unit() + self.unit() - 1.0) * width)

    def chance(self, p):
        return self.unit() < p

    def pick(self, items):
        return items[min(len(items) - 1, int(self.unit() * len(items)))]


class Take:
    """One file: hits in bars of `beats` quarter notes, humanised as they are placed."""

    def __init__(self, name, tempo, bars, beats=4, ending=False):
        self.name, self.tempo, self.bars, self.beats = name, tempo, bars, beats
        self.random = Random(name)
        self.notes = []  # (tick, note, velocity, hi-hat openness or None)
        self.bar_ticks = beats * DIVISION
        self.loop_ticks = bars * self.bar_ticks
        self.ending_wanted = ending

    def hit(self, bar, tick, note, velocity, feel=0, openness=None):
        """A stroke `tick` ticks into `bar`, moved by the feel and the humaniser."""
        assert abs(feel) <= FEEL_TICKS
        at = bar * self.bar_ticks + tick + feel + self.random.spread(HUMANISE_TICKS)
        # Nothing sounds before the take starts; a loop hit stays inside the loop and an
        # ending hit inside the quarter note after it.
        if bar >= self.bars:
            at = max(self.loop_ticks, min(at, self.loop_ticks + DIVISION - 1))
        else:
            at = max(0, min(at, self.loop_ticks - 1))
        force = max(1, min(127, velocity + self.random.spread(VELOCITY_SPREAD)))
        if note in (HAT, OPEN_HAT) and openness is None:
            openness = PEDAL_UP if note == OPEN_HAT else PEDAL_DOWN
        if note == PEDAL:
            openness = PEDAL_DOWN
        self.notes.append((at, note, force, openness))

    def hat(self, bar, tick, velocity, feel=0):
        self.hit(bar, tick, HAT, velocity, feel)

    def open_hat(self, bar, tick, velocity, half=False):
        self.hit(bar, tick, OPEN_HAT, velocity, openness=PEDAL_HALF if half else PEDAL_UP)

    def end(self, crash=CRASH, velocity=118):
        """The ending: a crash and the kick on the downbeat after the loop."""
        assert self.ending_wanted
        self.hit(self.bars, 0, crash, velocity)
        self.hit(self.bars, 0, KICK, velocity - 6)

    def midi(self):
        events = []  # (tick, order, bytes)
        current = PEDAL_DOWN
        last_hat = -1
        events.append((0, 0, bytes((0xB9, 4, PEDAL_DOWN))))
        hats = sorted((n for n in self.notes if n[3] is not None), key=lambda n: n[0])
        for tick, _, _, openness in hats:
            if openness != current:
                events.append((max(last_hat + 1, tick - 6, 0), 1, bytes((0xB9, 4, openness))))
                current = openness
            last_hat = tick
        for tick, note, velocity, _ in self.notes:
            events.append((tick, 2, bytes((0x99, note, velocity))))
            events.append((tick + SIXTEENTH // 2, 0, bytes((0x89, note, 0))))
        events.sort(key=lambda e: (e[0], e[1]))
        track = bytearray()
        meta = [
            (0x03, self.name.encode("utf-8")),
            (0x51, (60_000_000 // self.tempo).to_bytes(3, "big")),
            (0x58, bytes((self.beats, 2, 24, 8))),
        ]
        for kind, data in meta:
            track += b"\x00\xff" + bytes((kind,)) + quantity(len(data)) + data
        previous = 0
        for tick, _, data in events:
            track += quantity(tick - previous) + data
            previous = tick
        track += b"\x00\xff\x2f\x00"
        header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, DIVISION)
        return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track)


def quantity(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def s(n):
    """Ticks of n sixteenths."""
    return n * SIXTEENTH


def t(n):
    """Ticks of n triplet eighths."""
    return n * TRIPLET


# ---------------------------------------------------------------- fills inside takes

def straight_fill(take, bar, start_beat=2, toms=(TOM_HIGH, TOM_MID, TOM_LOW, TOM_FLOOR), level=100):
    """Sixteenths from `start_beat` to the bar's end: snare, then down the toms."""
    count = (take.beats - start_beat) * 4
    for i in range(count):
        note = SNARE if i < count // 2 else toms[min(len(toms) - 1, (i - count // 2) * len(toms) // (count - count // 2))]
        take.hit(bar, s(start_beat * 4 + i), note, level - 20 + (i * 30) // count)
        if i % 4 == 0:
            take.hit(bar, s(start_beat * 4 + i), KICK, level - 10)


def triplet_fill(take, bar, start_beat=2, level=95):
    """Triplets from `start_beat` on, snare answered by the toms."""
    count = (take.beats - start_beat) * 3
    toms = (TOM_HIGH, TOM_MID, TOM_FLOOR)
    for i in range(count):
        note = SNARE if i % 3 == 0 else toms[(i // 3 + i) % 3]
        take.hit(bar, t(start_beat * 3 + i), note, level - 18 + (i * 28) // count)


def crash_downbeat(take, bar, velocity=112, note=CRASH):
    take.hit(bar, 0, note, velocity)


# ---------------------------------------------------------------- straight rock family

def rock_bar(take, bar, *, kicks=(0, 8, 10), cymbal="hat", sixteenths=False, snare_feel=6,
             level=100, open_on=None):
    r = take.random
    step = 1 if sixteenths else 2
    for i in range(0, 16, step):
        if cymbal == "ride":
            take.hit(bar, s(i), RIDE, (level - 10) if i % 4 == 0 else level - 28)
        elif cymbal == "crash":
            if i % 4 == 0:
                take.hit(bar, s(i), CRASH if i % 8 == 0 else CRASH2, level - 5)
        elif open_on is not None and i == open_on:
            take.open_hat(bar, s(i), level - 12)
        else:
            take.hat(bar, s(i), (level - 12) if i % 4 == 0 else level - 32 + r.spread(4))
    for k in kicks:
        take.hit(bar, s(k), KICK, level + (4 if k == 0 else -6))
    for beat in (1, 3):
        take.hit(bar, s(beat * 4), SNARE, level + 8, feel=snare_feel)


def rock110(take):
    kick_choices = [(0, 8, 10), (0, 8, 10), (0, 7, 8), (0, 6, 8, 10), (0, 3, 8)]
    for bar in range(take.bars):
        fill = bar % 8 == 7
        kicks = take.random.pick(kick_choices)
        open_on = 14 if bar % 4 == 3 and not fill else None
        rock_bar(take, bar, kicks=kicks if not fill else (0,), open_on=open_on)
        if bar % 8 == 0:
            crash_downbeat(take, bar)
        if fill:
            straight_fill(take, bar)


def rock_variant(take, kind):
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        if kind == "ride":
            rock_bar(take, bar, cymbal="ride", kicks=(0, 8, 10))
        elif kind == "sixteenths":
            rock_bar(take, bar, sixteenths=True, kicks=(0, 6, 8))
        elif kind == "open":
            rock_bar(take, bar, kicks=(0, 8, 11), open_on=6 if bar % 2 == 0 else 14)
        elif kind == "push":
            rock_bar(take, bar, kicks=(0, 3, 6, 10), snare_feel=4)
        elif kind == "crash":
            rock_bar(take, bar, cymbal="crash", kicks=(0, 8, 10), level=104)
        else:
            rock_bar(take, bar, kicks=take.random.pick([(0, 8), (0, 8, 10), (0, 2, 8)]))
        if bar == 0 or (bar % 4 == 0 and kind == "push"):
            crash_downbeat(take, bar)
        if fill:
            straight_fill(take, bar, start_beat=2 if take.bars > 2 else 3)


def even8(take):
    for bar in range(take.bars):
        rock_bar(take, bar, cymbal="ride" if bar >= 4 else "hat", kicks=(0, 8, 10) if bar % 2 else (0, 8),
                 snare_feel=4, level=96)
        if bar % 4 == 0:
            crash_downbeat(take, bar, 104)
        if bar == take.bars - 1:
            straight_fill(take, bar, level=92)
    take.end()


def punk180(take):
    for bar in range(take.bars):
        if bar < 4:
            rock_bar(take, bar, kicks=(0, 4, 8, 12) if bar % 2 else (0, 8, 10), snare_feel=0, level=108)
            if bar == 0:
                crash_downbeat(take, bar, 120)
            if bar == 3:
                straight_fill(take, bar, start_beat=3, level=110)
            continue
        # The skate beat: kick on the beats, snare on every "and", cymbal on the beats.
        for beat in range(4):
            take.hit(bar, s(beat * 4), CRASH if beat == 0 and bar % 4 == 0 else RIDE, 110 if beat == 0 else 96)
            take.hit(bar, s(beat * 4), KICK, 108)
            if not (bar == take.bars - 1 and beat >= 2):
                take.hit(bar, s(beat * 4 + 2), SNARE, 112)
        if bar == take.bars - 1:
            straight_fill(take, bar, level=112)


def metal100(take):
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        for beat in range(4):
            cymbal = CRASH if beat % 2 == 0 and bar % 2 == 0 else RIDE
            take.hit(bar, s(beat * 4), cymbal if bar >= 4 else HAT, 112 if beat == 0 else 100)
            if not fill or beat < 2:
                take.hit(bar, s(beat * 4), KICK, 112)
                take.hit(bar, s(beat * 4 + 2), KICK, 104)
                take.hit(bar, s(beat * 4 + 3), KICK, 100)
                if bar < 4:
                    take.hat(bar, s(beat * 4 + 2), 88)
        take.hit(bar, s(4), SNARE, 122)
        if not fill:
            take.hit(bar, s(12), SNARE, 122)
        else:
            straight_fill(take, bar, level=118)
    take.end(velocity=124)


def metal_double(take, ride=True):
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        for i in range(16):
            if i % 2 == 0:
                if ride:
                    take.hit(bar, s(i), BELL if i % 4 == 0 else RIDE, 104 if i % 4 == 0 else 92)
                else:
                    take.hat(bar, s(i), 100 if i % 4 == 0 else 84)
            if not fill or i < 8:
                take.hit(bar, s(i), KICK, 108 if i % 4 == 0 else 98)
        take.hit(bar, s(4), SNARE, 122)
        if bar % 4 == 0:
            crash_downbeat(take, bar, 120)
        if fill:
            straight_fill(take, bar, level=118)
        else:
            take.hit(bar, s(12), SNARE, 122)


# ---------------------------------------------------------------- shuffles and swing

def blues120(take):
    for bar in range(take.bars):
        fill = bar % 8 == 7
        cymbal = RIDE if bar >= 8 else HAT
        for beat in range(4):
            if fill and beat >= 2:
                break
            take.hit(bar, t(beat * 3), cymbal, 92 if beat % 2 == 0 else 84)
            take.hit(bar, t(beat * 3 + 2), cymbal, 70)
        for beat in (0, 2):
            take.hit(bar, t(beat * 3), KICK, 100)
        take.hit(bar, t(7 + 1), KICK, 62)  # the shuffle's push into beat 4
        take.hit(bar, t(3), SNARE, 106, feel=6)
        if fill:
            triplet_fill(take, bar)
        else:
            take.hit(bar, t(9), SNARE, 106, feel=6)
            if take.random.chance(0.5):
                take.hit(bar, t(5), SNARE, 40)  # a ghost before beat 3
        if bar % 8 == 0:
            crash_downbeat(take, bar, 108)


def swing_ride(take, bar, level=84, skips=(1, 3)):
    """Spang-a-lang: the ride on the beats and the swung "and" of 2 and 4, the foot hi-hat
    on 2 and 4, the kick feathered."""
    for beat in range(take.beats):
        take.hit(bar, t(beat * 3), RIDE, level + (6 if beat in skips else 0))
        if beat in skips:
            take.hit(bar, t(beat * 3 + 2), RIDE, level - 16)
        take.hit(bar, t(beat * 3), KICK, 34)
    for beat in skips:
        take.hit(bar, t(beat * 3), PEDAL, 70)


def comp_snare(take, bar, density=0.35):
    """Snare comping on the swung "ands", soft, now and then a louder drop."""
    for beat in range(take.beats):
        if take.random.chance(density):
            take.hit(bar, t(beat * 3 + 2), SNARE, take.random.pick([38, 46, 54, 72]))


def jazz(take, level=84, density=0.35, fills=(7, 15)):
    for bar in range(take.bars):
        swing_ride(take, bar, level)
        if bar in fills:
            triplet_fill(take, bar, start_beat=take.beats - 1, level=80)
        else:
            comp_snare(take, bar, density)
        if bar % 8 == 0 and bar > 0:
            take.hit(bar, 0, CRASH, 90)
            take.hit(bar, 0, KICK, 80)
    if take.ending_wanted:
        take.end(velocity=104)


def two_feel(take):
    for bar in range(take.bars):
        for beat in range(4):
            take.hit(bar, t(beat * 3), RIDE, 82 + (6 if beat % 2 else 0))
            if beat == 3 and take.random.chance(0.6):
                take.hit(bar, t(beat * 3 + 2), RIDE, 66)
        for beat in (0, 2):
            take.hit(bar, t(beat * 3), KICK, 62)
        for beat in (1, 3):
            take.hit(bar, t(beat * 3), PEDAL, 70)
        if bar in (7, 15):
            triplet_fill(take, bar, start_beat=3, level=76)
        elif take.random.chance(0.3):
            take.hit(bar, t(8), STICK, 60)
    take.end(velocity=100)


def brushes(take):
    """Ballad brushes: the snare swept in soft triplets, tapped on 2 and 4."""
    for bar in range(take.bars):
        for i in range(12):
            if i in (3, 9):
                take.hit(bar, t(i), SNARE, 68)
            else:
                take.hit(bar, t(i), SNARE2, 26 + (i % 3) * 4)
        take.hit(bar, 0, KICK, 40)
        take.hit(bar, t(6), KICK, 34)
        for beat in (1, 3):
            take.hit(bar, t(beat * 3), PEDAL, 56)
        if bar == take.bars - 1:
            take.hit(bar, t(10), TOM_FLOOR, 48)
            take.hit(bar, t(11), TOM_FLOOR, 54)
    take.end(crash=CRASH2, velocity=78)


def waltz(take):
    for bar in range(take.bars):
        for beat in range(3):
            take.hit(bar, t(beat * 3), RIDE, 86 if beat == 0 else 80)
        take.hit(bar, t(5), RIDE, 66)
        take.hit(bar, 0, KICK, 44)
        for beat in (1, 2):
            take.hit(bar, t(beat * 3), PEDAL, 64)
        if bar in (7, 15):
            triplet_fill(take, bar, start_beat=2, level=78)
        elif take.random.chance(0.4):
            take.hit(bar, t(take.random.pick([2, 5, 8])), SNARE, take.random.pick([40, 52, 66]))
    take.end(crash=CRASH, velocity=98)


def one_drop(take, steppers=False):
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        for beat in range(4):
            take.hat(bar, t(beat * 3), 84)
            take.hat(bar, t(beat * 3 + 2), 62)
            if steppers and not (fill and beat >= 2):
                take.hit(bar, t(beat * 3), KICK, 104)
        if not steppers:
            take.hit(bar, t(6), KICK, 106)
        if fill:
            triplet_fill(take, bar, level=92)
        else:
            take.hit(bar, t(6), STICK, 100, feel=4)
            if take.random.chance(0.3):
                take.hit(bar, t(11), STICK, 58)
    if take.ending_wanted:
        take.end(velocity=108)


# ---------------------------------------------------------------- sixteenth grooves

def funk_bar(take, bar, kicks, ghosts, open_on=(), ride_bell=False, level=100, fill=False):
    for i in range(16):
        if fill and i >= 8:
            break
        if ride_bell and i % 2 == 0:
            take.hit(bar, s(i), BELL, 96 if i % 4 == 0 else 80)
        elif i in open_on:
            take.open_hat(bar, s(i), 84, half=i % 2 == 0)
        elif not ride_bell:
            take.hat(bar, s(i), 90 if i % 4 == 0 else (74 if i % 2 == 0 else 56))
    for k in kicks:
        if not (fill and k >= 8):
            take.hit(bar, s(k), KICK, level if k % 4 == 0 else level - 10)
    take.hit(bar, s(4), SNARE, level + 14, feel=2)
    if not fill:
        take.hit(bar, s(12), SNARE, level + 14, feel=2)
    for g in ghosts:
        if not (fill and g >= 8):
            take.hit(bar, s(g), SNARE, 34 + take.random.spread(6))
    if fill:
        straight_fill(take, bar, level=104)


FUNK_KICKS = [(0, 3, 10), (0, 6, 10, 11), (0, 2, 7, 10), (0, 3, 6, 9), (0, 10, 14), (0, 7, 11)]
FUNK_GHOSTS = [(7, 9, 15), (2, 7, 9), (6, 9, 14), (7, 11, 15), (1, 9)]


def funk(take, kick_set=0, open_on=(14,), ride_bell=False):
    for bar in range(take.bars):
        fill = bar % 8 == 7
        kicks = FUNK_KICKS[(kick_set + (bar % 4 == 3)) % len(FUNK_KICKS)]
        ghosts = FUNK_GHOSTS[(kick_set + bar) % len(FUNK_GHOSTS)]
        funk_bar(take, bar, kicks, ghosts, open_on=open_on if bar % 2 else (), ride_bell=ride_bell, fill=fill)
        if bar % 8 == 0:
            crash_downbeat(take, bar, 106)


def disco118(take):
    for bar in range(take.bars):
        fill = bar % 8 == 7
        for beat in range(4):
            if fill and beat >= 2:
                break
            take.hat(bar, s(beat * 4), 78)
            take.open_hat(bar, s(beat * 4 + 2), 92)
            take.hit(bar, s(beat * 4), KICK, 110)
        take.hit(bar, s(4), SNARE, 112)
        if fill:
            straight_fill(take, bar, level=104)
        else:
            take.hit(bar, s(12), SNARE, 112)
        if bar % 8 == 0:
            crash_downbeat(take, bar, 112)
    take.end()


def motown(take):
    """Snare on every beat, the backbeat leaning, the kick walking into beats 1 and 3."""
    for bar in range(take.bars):
        fill = bar % 8 == 7
        for i in range(0, 16, 2):
            if fill and i >= 8:
                break
            take.hat(bar, s(i), 82 if i % 4 == 0 else 62)
        for beat in range(4):
            if fill and beat >= 2:
                break
            take.hit(bar, s(beat * 4), SNARE, 108 if beat % 2 else 76, feel=4)
        for k in (0, 6, 8, 14) if bar % 2 else (0, 8, 10):
            if not (fill and k >= 8):
                take.hit(bar, s(k), KICK, 96)
        if fill:
            straight_fill(take, bar, level=100)
        if bar % 8 == 0:
            crash_downbeat(take, bar, 108)
    take.end()


def soul_backbeat(take, crash_loop=False, kicks=(0, 6, 8)):
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        rock_bar(take, bar, kicks=kicks if not fill else (0,), snare_feel=8, level=98,
                 open_on=14 if bar % 2 and not fill else None)
        if bar == 0:
            crash_downbeat(take, bar, 110)
        if fill:
            straight_fill(take, bar, level=98)
    if crash_loop:
        # The crash that a looped pass would land on, played a hair early: the loader cuts it.
        take.notes.append((take.loop_ticks - 8, CRASH, 104, None))
    if take.ending_wanted:
        take.end()


def neo_soul(take):
    """Lazy sixteenths: the off sixteenths swung late, the snare far behind the beat."""
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        for i in range(16):
            feel = 18 if i % 2 else 0
            take.hat(bar, s(i), (70 if i % 4 == 0 else 50) + take.random.spread(4), feel=feel)
        for k in (0, 7, 10) if bar % 2 == 0 else (0, 3, 10, 13):
            take.hit(bar, s(k), KICK, 88, feel=18 if k % 2 else 0)
        take.hit(bar, s(4), SNARE, 96, feel=14)
        if fill:
            take.hit(bar, s(13), TOM_MID, 70, feel=18)
            take.hit(bar, s(14), TOM_FLOOR, 76)
            take.hit(bar, s(15), TOM_FLOOR, 80, feel=18)
        else:
            take.hit(bar, s(12), SNARE, 96, feel=14)
            take.hit(bar, s(15), SNARE, 30, feel=18)
    take.end(crash=CRASH2, velocity=96)


def hip_hop(take):
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        for i in range(0, 16, 2):
            take.hat(bar, s(i), 80 if i % 4 == 0 else 62)
        for k in (0, 7, 10) if bar % 2 == 0 else (0, 3, 10, 11):
            take.hit(bar, s(k), KICK, 106, feel=12 if k % 2 else 0)
        take.hit(bar, s(4), SNARE, 112, feel=10)
        if fill:
            take.hit(bar, s(12), SNARE, 110, feel=10)
            take.hit(bar, s(14), TOM_LOW, 84)
            take.hit(bar, s(15), TOM_FLOOR, 90, feel=12)
        else:
            take.hit(bar, s(12), SNARE, 112, feel=10)
        if bar == 0:
            crash_downbeat(take, bar, 96)
    take.end(velocity=110)


def pop_ballad(take):
    """Bars 0-7 on the hi-hat, bars 8-11 on the ride, a fill closing each half."""
    for bar in range(take.bars):
        fill = bar in (7, 11)
        ride = bar >= 8
        for i in range(0, 16, 1 if not ride else 2):
            if fill and i >= 8:
                break
            if ride:
                take.hit(bar, s(i), RIDE, 78 if i % 4 == 0 else 64)
            else:
                take.hat(bar, s(i), 70 if i % 4 == 0 else (56 if i % 2 == 0 else 42))
        for k in (0, 10) if bar % 2 == 0 else (0, 6, 10):
            if not (fill and k >= 8):
                take.hit(bar, s(k), KICK, 92)
        take.hit(bar, s(4), SNARE, 100, feel=8)
        if fill:
            straight_fill(take, bar, level=92)
        else:
            take.hit(bar, s(12), SNARE, 100, feel=8)
        if bar in (0, 8):
            crash_downbeat(take, bar, 100)
    take.end(velocity=106)


def train_beat(take):
    """The snare rolls steady eighths, ghosted, the backbeat in accents over 90."""
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        for i in range(0, 16, 2):
            accent = i in (4, 12)
            if fill and i >= 8:
                break
            take.hit(bar, s(i), SNARE, 112 if accent else 56 + (i % 4) * 3)
        for k in (0, 8):
            take.hit(bar, s(k), KICK, 100)
        for k in (4, 12):
            take.hit(bar, s(k), PEDAL, 60)
        if fill:
            straight_fill(take, bar, level=104)
        if bar % 8 == 0:
            crash_downbeat(take, bar, 104)
    take.end()


def cha_cha(take):
    """The bell on the beats, the cha-cha-chá on the rim of 4 and its "and"."""
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        for beat in range(4):
            if fill and beat >= 2:
                break
            take.hit(bar, s(beat * 4), BELL, 96 if beat % 2 == 0 else 82)
            take.hat(bar, s(beat * 4 + 2), 60)
        take.hit(bar, 0, KICK, 96)
        take.hit(bar, s(10), KICK, 76)
        take.hit(bar, s(4), PEDAL, 58)
        if fill:
            straight_fill(take, bar, level=96)
        else:
            take.hit(bar, s(12), STICK, 98)
            take.hit(bar, s(14), STICK, 92)
            take.hit(bar, s(8), PEDAL, 58)


def samba(take):
    """The surdo's answer on beat 2 and 4 in the kick, sixteenths in the hat, partido alto on the rim."""
    partido = [(0, 3, 6, 10, 12), (2, 4, 7, 10, 13)]
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        for i in range(16):
            if fill and i >= 8:
                break
            take.hat(bar, s(i), 80 if i % 4 == 0 else (52 if i % 4 == 2 else 64))
        for k, force in ((0, 70), (3, 76), (4, 100), (8, 70), (11, 76), (12, 104)):
            if not (fill and k >= 8):
                take.hit(bar, s(k), KICK, force)
        for r in partido[bar % 2]:
            if not (fill and r >= 8):
                take.hit(bar, s(r), STICK, 86)
        if fill:
            straight_fill(take, bar, level=100)
        if bar == 0:
            crash_downbeat(take, bar, 104)
    take.end()


# ---------------------------------------------------------------- fill library

def library_fill(name, family, beats, pattern, level):
    """A fill of `beats` quarter notes landing on a crash with the kick."""
    take = Take(name, 120 if family == "rock" else 160, bars=4)
    for i, note in enumerate(pattern):
        position = s(i * 4 * beats // len(pattern)) if len(pattern) % 3 else t(i * 3 * beats // len(pattern))
        take.hit(0, position, note, level - 24 + (i * 30) // len(pattern))
        if family == "metal" and (i % 2 == 0):
            take.hit(0, position, KICK, level - 10)
    take.hit(0, beats * DIVISION, CRASH, level + 12)
    take.hit(0, beats * DIVISION, KICK, level + 4)
    return take


ROCK_FILLS = [
    ("short-snare-toms", 2, [SNARE, SNARE, SNARE, SNARE, TOM_HIGH, TOM_HIGH, TOM_FLOOR, TOM_FLOOR]),
    ("short-triplets", 2, [SNARE, TOM_HIGH, TOM_HIGH, SNARE, TOM_MID, TOM_FLOOR]),
    ("short-flams", 2, [SNARE, SNARE, TOM_MID, TOM_FLOOR]),
    ("long-around-the-kit", 4, [SNARE] * 4 + [TOM_HIGH] * 4 + [TOM_MID] * 4 + [TOM_FLOOR] * 4),
    ("long-snare-build", 4, [SNARE] * 12 + [TOM_HIGH, TOM_MID, TOM_LOW, TOM_FLOOR]),
    ("long-eighths", 4, [SNARE, TOM_HIGH, SNARE, TOM_MID, SNARE, TOM_LOW, TOM_FLOOR, TOM_FLOOR]),
]
METAL_FILLS = [
    ("short-blast", 2, [SNARE, SNARE, SNARE, SNARE, TOM_HIGH, TOM_MID, TOM_LOW, TOM_FLOOR]),
    ("short-toms", 2, [TOM_HIGH, TOM_HIGH, TOM_FLOOR, TOM_FLOOR]),
    ("long-descent", 4, [TOM_HIGH] * 4 + [TOM_MID] * 4 + [TOM_LOW] * 4 + [TOM_FLOOR] * 4),
    ("long-snare-toms", 4, [SNARE] * 8 + [TOM_HIGH, TOM_HIGH, TOM_MID, TOM_MID, TOM_LOW, TOM_LOW, TOM_FLOOR, TOM_FLOOR]),
]


# ---------------------------------------------------------------- the catalogue

def takes():
    """(path under the resource folder, take) for every take and fill."""
    catalogue = []

    def add(path, tempo, bars, compose, beats=4, ending=False):
        take = Take(os.path.basename(path), tempo, bars, beats, ending)
        compose(take)
        catalogue.append((f"takes/{path}.mid", take))

    add("ROCK110 2", 110, 16, rock110)
    add("Blues120", 120, 16, blues120)
    add("FUNK120", 120, 16, funk)
    add("Bossa160", 160, 16, bossa)
    add("Jazz160", 160, 16, jazz)
    add("disco118", 118, 16, disco118, ending=True)
    add("soul motown110", 110, 16, motown, ending=True)
    add("soul motown", 100, 8, soul_backbeat, ending=True)
    add("pop ballade72", 72, 12, pop_ballad, ending=True)
    add("neo soul 80", 80, 8, neo_soul, ending=True)
    add("hip hop90", 90, 8, hip_hop, ending=True)
    add("punk 180", 180, 12, punk180)
    add("metal 100", 180, 8, metal100, ending=True)
    add("metal double140", 140, 8, metal_double)
    add("chacha120", 120, 12, cha_cha)
    add("train beat200", 200, 16, train_beat, ending=True)
    add("reggae one drop75", 75, 8, one_drop)
    add("reggae steppers80", 80, 8, lambda k: one_drop(k, steppers=True), ending=True)
    add("samba100", 100, 8, samba, ending=True)
    add("two feel140", 140, 16, two_feel, ending=True)
    add("swing rapide240", 240, 16, lambda k: jazz(k, level=80, density=0.2), ending=True)
    add("balade balais65", 65, 12, brushes, ending=True)
    add("even 8 100", 100, 8, even8, ending=True)
    add("valse150", 150, 16, waltz, beats=3, ending=True)

    rock_kinds = {"rock-1": (8, "plain"), "rock-2": (8, "open"), "rock-3": (8, "ride"), "rock-4": (2, "plain"),
                  "rock-5": (8, "sixteenths"), "rock-6": (12, "push"), "rock-7": (8, "crash"),
                  "rock-8": (8, "plain")}
    for name, (bars, kind) in rock_kinds.items():
        add(f"variantes/{name}", 110, bars, lambda k, kind=kind: rock_variant(k, kind))
    funk_kinds = {"funk-02": (8, 1, (14,), False), "funk-04": (8, 2, (6, 14), False),
                  "funk-05": (16, 3, (14,), False), "funk-06": (8, 4, (), True), "funk-10": (8, 5, (10,), False),
                  "funk-11": (8, 0, (2, 10), False), "funk-12": (8, 2, (), True), "funk-13": (8, 1, (6,), False)}
    for name, (bars, kicks, opens, bell) in funk_kinds.items():
        add(f"variantes/{name}", 120, bars, lambda k, a=kicks, o=opens, b=bell: funk(k, a, o, b))
    add("variantes/metal-2", 180, 8, lambda k: metal_double(k, ride=False))
    add("variantes/metal-3", 180, 8, metal_double)
    add("variantes/soul-2", 100, 4, lambda k: soul_backbeat(k, crash_loop=True, kicks=(0, 8, 10)))
    add("variantes/soul-3", 100, 8, lambda k: soul_backbeat(k, crash_loop=True, kicks=(0, 3, 8)))
    add("variantes/soul-4", 100, 8, lambda k: soul_backbeat(k, kicks=(0, 6, 8, 11)))

    for family, fills, level in (("rock", ROCK_FILLS, 100), ("metal", METAL_FILLS, 112)):
        for name, beats, pattern in fills:
            catalogue.append((f"fills/{family}/{name}.mid", library_fill(name, family, beats, pattern, level)))
    return catalogue


def bossa(take):
    """Cross-stick clave over two bars, the kick's dotted heartbeat, even eighths on the hat."""
    clave = [(0, 6, 12), (4, 10)]
    for bar in range(take.bars):
        fill = bar == take.bars - 1
        for i in range(0, 16, 2):
            if fill and i >= 8:
                break
            take.hat(bar, s(i), 66 if i % 4 == 0 else 54)
        for k, force in ((0, 84), (6, 58), (8, 84), (14, 58)):
            if not (fill and k >= 8):
                take.hit(bar, s(k), KICK, force)
        for c in clave[bar % 2]:
            if not (fill and c >= 8):
                take.hit(bar, s(c), STICK, 82)
        if fill:
            straight_fill(take, bar, toms=(TOM_HIGH, TOM_MID, TOM_FLOOR), level=78)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "QuorvalenBacking", "resources", "Backing")
    catalogue = takes()
    for path, take in catalogue:
        target = os.path.join(out, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as file:
            file.write(take.midi())
    print(f"compose-drum-takes: {len(catalogue)} files in {out}")


if __name__ == "__main__":
    main()
