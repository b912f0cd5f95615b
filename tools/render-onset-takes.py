#!/usr/bin/env python3
"""Renders synthetic bass takes with their true notes, to train and measure the onset network.

Each take is a random line played by one of the General MIDI basses (programs 33 to 38:
acoustic, fingered, picked, fretless, slap 1 and slap 2) through fluidsynth with Debian's
General MIDI SoundFont: a random tempo, rhythm and dynamics, repeated notes, ghost notes,
palm mutes, dead notes and slides. A clean take is the synthesiser alone; a noisy one is
played in a room (the synthesiser's reverb at a random size) with hiss, hum or both mixed
in at a random level below the bass.

    tools/render-onset-takes.py OUTPUT --seed N --takes COUNT [--condition clean|noisy|mixed]
                                [--jobs J]

OUTPUT gets, per take, take-NNNN.wav (mono, 16-bit) and take-NNNN.notes (one note a line:
onset in seconds, MIDI note, kind), and takes.tsv listing every take with its program,
condition and rate. The kinds are "note", "mute" and "dead", which are attacks, and "slide",
a note reached by sliding from the one before, which is not. The same seed always gives the
same takes, and a take's line depends only on the seed and its number, so the clean and
the noisy renders of one seed play the same lines.
"""

import argparse
import array
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave
from multiprocessing import Pool

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
DIVISION = 480
PROGRAMS = [32, 33, 34, 35, 36, 37]  # zero-based: General MIDI 33 to 38
LOWEST, HIGHEST = 28, 60  # E1 to C4
BEND_RANGE = 12  # semitones, set with the pitch-bend sensitivity parameter
RATES = [(44100, 0.45), (48000, 0.35), (22050, 0.1), (16000, 0.1)]


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def midi_file(events, tempo):
    """A format-0 file of (tick, bytes) events, the tempo in microseconds per quarter."""
    track = bytearray(b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big"))
    now = 0
    for tick, data in sorted(events, key=lambda event: event[0]):
        track += vlq(tick - now) + data
        now = tick
    track += b"\x00\xff\x2f\x00"
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, DIVISION) + b"MTrk" + struct.pack(">I", len(track)) + track


def weighted(rng, choices):
    pick = rng.random() * sum(weight for _, weight in choices)
    for value, weight in choices:
        pick -= weight
        if pick <= 0:
            return value
    return choices[-1][0]


def next_pitch(rng, pitch):
    leap = weighted(rng, [(0, 0.2), (1, 0.15), (2, 0.15), (3, 0.1), (4, 0.08), (5, 0.12), (7, 0.1), (12, 0.1)])
    step = leap if rng.random() < 0.5 else -leap
    if not LOWEST <= pitch + step <= HIGHEST:
        step = -step
    return min(max(pitch + step, LOWEST), HIGHEST)


class Line:
    """The notes of one take as MIDI events at `tempo`, with their true onsets in seconds."""

    def __init__(self, rng, program, reverb_send):
        self.bpm = rng.uniform(65, 170)
        self.tempo = int(60_000_000 / self.bpm)
        self.tick_seconds = 60 / self.bpm / DIVISION
        self.events = [(0, bytes([0xC0, program])), (0, bytes([0xB0, 7, 100])), (0, bytes([0xB0, 10, 64])),
                       (0, bytes([0xB0, 91, reverb_send])), (0, bytes([0xB0, 93, 0])),
                       (0, bytes([0xB0, 101, 0])), (0, bytes([0xB0, 100, 0])), (0, bytes([0xB0, 6, BEND_RANGE])),
                       (0, bytes([0xB0, 38, 0]))]
        self.notes = []

    def ticks(self, seconds):
        return max(0, round(seconds / self.tick_seconds))

    def play(self, tick, pitch, velocity, length, kind):
        velocity = min(max(int(velocity), 1), 127)
        self.events.append((tick, bytes([0x90, pitch, velocity])))
        self.events.append((tick + max(length, 1), bytes([0x80, pitch, 0])))
        self.notes.append((tick * self.tick_seconds, pitch, kind))

    def bend(self, tick, semitones):
        value = min(max(8192 + round(semitones / BEND_RANGE * 8192), 0), 16383)
        self.events.append((tick, bytes([0xE0, value & 0x7F, value >> 7])))


def compose(rng, program, reverb_send):
    line = Line(rng, program, reverb_send)
    fast = line.bpm > 130
    steps = [(DIVISION // 4, 0.15 if fast else 0.35), (DIVISION // 2, 0.35), (DIVISION // 3, 0.1),
             (3 * DIVISION // 8, 0.08), (DIVISION, 0.2), (2 * DIVISION, 0.05)]
    rest_chance = rng.uniform(0.03, 0.2)
    legato = rng.uniform(0.45, 1.0)
    loudness = rng.uniform(50, 118)
    timing = rng.uniform(0.0, 0.012)
    length = rng.uniform(8, 14)
    tick = line.ticks(rng.uniform(0.2, 1.0))
    pitch = rng.randint(LOWEST + 3, 45)
    while tick * line.tick_seconds < length:
        step = weighted(rng, steps)
        if rng.random() < rest_chance:
            tick += step
            continue
        start = max(0, tick + line.ticks(rng.gauss(0, timing)))
        accent = 12 if tick % DIVISION == 0 else 0
        velocity = rng.gauss(loudness + accent, 10)
        kind = weighted(rng, [("note", 0.76), ("ghost", 0.05), ("mute", 0.08), ("dead", 0.06), ("slide", 0.05)])
        pitch = next_pitch(rng, pitch)
        if kind == "ghost":
            line.play(start, pitch, rng.uniform(22, 45), int(step * rng.uniform(0.3, 0.7)), "note")
        elif kind == "mute":
            line.play(start, pitch, velocity - 15, line.ticks(rng.uniform(0.05, 0.12)), "mute")
        elif kind == "dead":
            dead = rng.randint(LOWEST, 45)
            line.play(start, dead, rng.uniform(40, 95), line.ticks(rng.uniform(0.015, 0.035)), "dead")
        elif kind == "slide":
            tick = slide(rng, line, start, pitch, velocity, step)
            continue
        else:
            line.play(start, pitch, velocity, max(line.ticks(0.06), int(step * legato * rng.uniform(0.85, 1.0))),
                      "note")
        tick += step
    return line


def slide(rng, line, start, pitch, velocity, step):
    """A note held, then slid to another that sounds without a new attack; gives the next tick."""
    target = min(max(pitch + rng.choice([-7, -5, -3, -2, 2, 3, 5, 7]), LOWEST), HIGHEST)
    held = max(step, DIVISION // 2)
    ramp = line.ticks(rng.uniform(0.06, 0.15))
    after = held
    line.play(start, pitch, velocity, held + ramp + after, "note")
    for i in range(1, 9):
        line.bend(start + held + ramp * i // 8, (target - pitch) * i / 8)
    line.notes.append(((start + held + ramp) * line.tick_seconds, target, "slide"))
    line.bend(start + held + ramp + after, 0)
    return start + held + ramp + after


def render(midi_path, wav_path, rate, room):
    command = ["fluidsynth", "-ni", "-q", "-C", "0", "-g", "0.6", "-r", str(rate), "-T", "wav", "-O", "s16",
               "-F", wav_path]
    if room:
        command += ["-R", "1", "-o", f"synth.reverb.room-size={room[0]:.2f}", "-o", f"synth.reverb.damp={room[1]:.2f}",
                    "-o", f"synth.reverb.width={room[2]:.1f}", "-o", f"synth.reverb.level={room[3]:.2f}"]
    else:
        command += ["-R", "0"]
    subprocess.run(command + [SOUNDFONT, midi_path], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def read_mono(wav_path):
    with wave.open(wav_path, "rb") as source:
        channels = source.getnchannels()
        frames = array.array("h", source.readframes(source.getnframes()))
    if sys.byteorder != "little":
        frames.byteswap()
    return [sum(frames[i:i + channels]) / (channels * 32768.0) for i in range(0, len(frames), channels)]


def add_noise(rng, samples, rate):
    """Hiss, hum or both, at a random level below the bass."""
    power = sum(x * x for x in samples) / max(len(samples), 1)
    snr = rng.uniform(12, 40)
    level = math.sqrt(power / 10 ** (snr / 10)) if power > 0 else 1e-4
    hiss = rng.random() < 0.8
    hum = rng.random() < 0.5 or not hiss
    mains = rng.choice([50, 60])
    brown = rng.uniform(0, 0.9)
    state = 0.0
    out = []
    step = 2 * math.pi * mains / rate
    for i, x in enumerate(samples):
        noise = 0.0
        if hiss:
            state = brown * state + rng.gauss(0, 1) * math.sqrt(1 - brown * brown)
            noise += state
        if hum:
            phase = step * i
            noise += 0.9 * math.sin(phase) + 0.5 * math.sin(3 * phase) + 0.3 * math.sin(5 * phase)
        out.append(x + level * noise)
    return out


def write_mono(wav_path, samples, rate):
    peak = max(max((abs(x) for x in samples), default=0), 1e-9)
    gain = min(1.0, 0.97 / peak)
    frames = array.array("h", (int(max(-32767, min(32767, round(x * gain * 32767)))) for x in samples))
    if sys.byteorder != "little":
        frames.byteswap()
    with wave.open(wav_path, "wb") as target:
        target.setnchannels(1)
        target.setsampwidth(2)
        target.setframerate(rate)
        target.writeframes(frames.tobytes())


def make_take(job):
    output, seed, index, condition = job
    rng = random.Random(seed * 1_000_003 + index)
    program = PROGRAMS[index % len(PROGRAMS)]
    rate = weighted(rng, RATES)
    room = (rng.uniform(0.2, 0.9), rng.uniform(0.1, 0.8), rng.uniform(0.3, 1.0), rng.uniform(0.3, 0.9))
    send = rng.randint(25, 110)
    line = compose(rng, program, send)
    # What follows draws from its own generator, so that both renders of a take play one line.
    noisy = condition == "noisy" or (condition == "mixed" and rng.random() < 0.65)
    extra = random.Random(seed * 7_000_003 + index)
    name = f"take-{index:04d}"
    with tempfile.TemporaryDirectory() as work:
        midi_path = os.path.join(work, "line.mid")
        wav_path = os.path.join(work, "line.wav")
        with open(midi_path, "wb") as target:
            target.write(midi_file(line.events if noisy else without_reverb(line.events), line.tempo))
        render(midi_path, wav_path, rate, room if noisy else None)
        samples = read_mono(wav_path)
    if noisy:
        samples = add_noise(extra, samples, rate)
    write_mono(os.path.join(output, name + ".wav"), samples, rate)
    with open(os.path.join(output, name + ".notes"), "w", encoding="utf-8") as target:
        for onset, pitch, kind in line.notes:
            target.write(f"{onset:.4f}\t{pitch}\t{kind}\n")
    return f"{name}\t{program + 1}\t{'noisy' if noisy else 'clean'}\t{rate}\n"


def without_reverb(events):
    return [(tick, bytes([0xB0, 91, 0]) if data[:2] == bytes([0xB0, 91]) else data) for tick, data in events]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output")
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--takes", type=int, required=True)
    parser.add_argument("--condition", choices=["clean", "noisy", "mixed"], default="mixed")
    parser.add_argument("--jobs", type=int, default=2)
    arguments = parser.parse_args()
    if not os.path.isfile(SOUNDFONT):
        sys.exit(f"render-onset-takes: {SOUNDFONT} is missing (Debian package fluid-soundfont-gm)")
    os.makedirs(arguments.output, exist_ok=True)
    jobs = [(arguments.output, arguments.seed, index, arguments.condition) for index in range(arguments.takes)]
    with Pool(arguments.jobs) as pool:
        rows = pool.map(make_take, jobs)
    with open(os.path.join(arguments.output, "takes.tsv"), "w", encoding="utf-8") as target:
        target.write("".join(rows))


if __name__ == "__main__":
    main()
