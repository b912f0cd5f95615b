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
condition, rate and tempo in beats a minute (the last column, added later than the others).
The kinds are "note", "mute" and "dead", which are attacks, and "slide", a note reached by
sliding from the one before, which is not. The same seed always gives the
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
PROGRAMS = [32, 33, 34, 35, 36, 37]  # zero-based: General MIDI 33 to 38
LOWEST, HIGHEST = 28, 60  # E1 to C4
BEND_RANGE = 12  # semitones, set with the pitch-bend sensitivity parameter
RATES = [(44100, 0.45), (48000, 0.35), (22050, 0.1), (16000, 0.1)]
# Loading the SoundFont takes far longer than rendering a take, so several takes that share a
# rate and a room are rendered in one run, one after the other with silence between them.
TAKES_PER_RUN = 20
GAP = 3.0  # seconds of silence after a take, for its release and its room to die away
# Files are written at 3840 ticks a second: 960 ticks per quarter at 240 quarters a minute.
DIVISION = 960
TICKS_PER_SECOND = 3840


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


def midi_file(events):
    """A format-0 file of (seconds, bytes) events."""
    track = bytearray(b"\x00\xff\x51\x03" + (60_000_000 * DIVISION // (60 * TICKS_PER_SECOND)).to_bytes(3, "big"))
    now = 0
    for time, data in sorted(events, key=lambda event: event[0]):
        tick = max(now, round(time * TICKS_PER_SECOND))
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
    """The notes of one take as timed MIDI events (seconds), with their true onsets."""

    def __init__(self, rng, program):
        self.bpm = rng.uniform(65, 170)
        self.program = program
        self.beat = 60 / self.bpm
        self.events = []
        self.notes = []
        self.end = 0.0

    def play(self, start, pitch, velocity, length, kind):
        velocity = min(max(int(velocity), 1), 127)
        self.events.append((start, bytes([0x90, pitch, velocity])))
        self.events.append((start + max(length, 0.005), bytes([0x80, pitch, 0])))
        self.notes.append((start, pitch, kind))
        self.end = max(self.end, start + length)

    def bend(self, time, semitones):
        value = min(max(8192 + round(semitones / BEND_RANGE * 8192), 0), 16383)
        self.events.append((time, bytes([0xE0, value & 0x7F, value >> 7])))

    def setup(self, reverb_send):
        """What a take starts with: its bass, the bend range, the room send, no chorus."""
        return [bytes([0xC0, self.program]), bytes([0xB0, 7, 100]), bytes([0xB0, 10, 64]),
                bytes([0xB0, 91, reverb_send]), bytes([0xB0, 93, 0]), bytes([0xB0, 101, 0]), bytes([0xB0, 100, 0]),
                bytes([0xB0, 6, BEND_RANGE]), bytes([0xB0, 38, 0]), bytes([0xE0, 0, 64])]


def compose(rng, program):
    line = Line(rng, program)
    fast = line.bpm > 130
    steps = [(1 / 4, 0.15 if fast else 0.35), (1 / 2, 0.35), (1 / 3, 0.1), (3 / 8, 0.08), (1, 0.2), (2, 0.05)]
    rest_chance = rng.uniform(0.03, 0.2)
    legato = rng.uniform(0.45, 1.0)
    loudness = rng.uniform(50, 118)
    timing = rng.uniform(0.0, 0.012)
    length = rng.uniform(8, 14)
    beats = rng.uniform(0.2, 1.0) / line.beat
    pitch = rng.randint(LOWEST + 3, 45)
    while beats * line.beat < length:
        step = weighted(rng, steps)
        if rng.random() < rest_chance:
            beats += step
            continue
        start = max(0.0, beats * line.beat + rng.gauss(0, timing))
        duration = step * line.beat
        accent = 12 if abs(beats - round(beats)) < 1e-6 else 0
        velocity = rng.gauss(loudness + accent, 10)
        kind = weighted(rng, [("note", 0.76), ("ghost", 0.05), ("mute", 0.08), ("dead", 0.06), ("slide", 0.05)])
        pitch = next_pitch(rng, pitch)
        if kind == "ghost":
            line.play(start, pitch, rng.uniform(22, 45), duration * rng.uniform(0.3, 0.7), "note")
        elif kind == "mute":
            line.play(start, pitch, velocity - 15, rng.uniform(0.05, 0.12), "mute")
        elif kind == "dead":
            line.play(start, rng.randint(LOWEST, 45), rng.uniform(40, 95), rng.uniform(0.015, 0.035), "dead")
        elif kind == "slide":
            beats = slide(rng, line, start, pitch, velocity, duration) / line.beat
            continue
        else:
            line.play(start, pitch, velocity, max(0.06, duration * legato * rng.uniform(0.85, 1.0)), "note")
        beats += step
    return line


def slide(rng, line, start, pitch, velocity, duration):
    """A note held, then slid to another that sounds without a new attack; gives the time after it."""
    target = min(max(pitch + rng.choice([-7, -5, -3, -2, 2, 3, 5, 7]), LOWEST), HIGHEST)
    held = max(duration, line.beat / 2)
    ramp = rng.uniform(0.06, 0.15)
    line.play(start, pitch, velocity, 2 * held + ramp, "note")
    for i in range(1, 9):
        line.bend(start + held + ramp * i / 8, (target - pitch) * i / 8)
    line.notes.append((start + held + ramp, target, "slide"))
    line.bend(start + 2 * held + ramp, 0)
    return start + 2 * held + ramp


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


def read_left(wav_path):
    with wave.open(wav_path, "rb") as source:
        channels = source.getnchannels()
        frames = array.array("h", source.readframes(source.getnframes()))
    if sys.byteorder != "little":
        frames.byteswap()
    return [x * (1 / 32768) for x in frames[0::channels]]


def add_noise(rng, samples, rate):
    """Hiss, hum or both, at a random level below the bass."""
    count = max(len(samples), 1)
    power = sum(x * x for x in samples) / count
    snr = rng.uniform(12, 40)
    level = math.sqrt(power / 10 ** (snr / 10)) if power > 0 else 1e-4
    hiss = rng.random() < 0.8
    hum = rng.random() < 0.5 or not hiss
    noise = [0.0] * len(samples)
    if hiss:
        # Uniform white noise through a one-pole low-pass of unit output variance: white to brown.
        colour = rng.uniform(0, 0.9)
        gain = math.sqrt(3) / 32768 * math.sqrt(1 - colour * colour)
        state = 0.0
        for i, white in enumerate(array.array("h", rng.randbytes(2 * len(samples)))):
            state = colour * state + gain * white
            noise[i] = state
    if hum:
        # Mains hum with its odd harmonics: one second holds whole cycles of 50 and 60 Hz.
        step = 2 * math.pi * rng.choice([50, 60]) / rate
        cycle = [0.9 * math.sin(step * i) + 0.5 * math.sin(3 * step * i) + 0.3 * math.sin(5 * step * i)
                 for i in range(rate)]
        noise = [x + cycle[i % rate] for i, x in enumerate(noise)]
    return [x + level * n for x, n in zip(samples, noise)]


def write_mono(wav_path, samples, rate):
    peak = max(max(map(abs, samples), default=0), 1e-9)
    gain = min(1.0, 0.97 / peak) * 32767
    frames = array.array("h", [int(x * gain) for x in samples])
    if sys.byteorder != "little":
        frames.byteswap()
    with wave.open(wav_path, "wb") as target:
        target.setnchannels(1)
        target.setsampwidth(2)
        target.setframerate(rate)
        target.writeframes(frames.tobytes())


class Take:
    """What a take plays and how it is heard; depends only on the seed and its number."""

    def __init__(self, seed, index, condition):
        rng = random.Random(seed * 1_000_003 + index)
        self.index = index
        self.name = f"take-{index:04d}"
        self.rate = weighted(rng, RATES)
        self.room = (rng.uniform(0.2, 0.9), rng.uniform(0.1, 0.8), rng.uniform(0.3, 1.0), rng.uniform(0.3, 0.9))
        self.send = rng.randint(25, 110)
        self.line = compose(rng, PROGRAMS[index % len(PROGRAMS)])
        # Drawn after the line, so that both renders of a take play one line.
        self.noisy = condition == "noisy" or (condition == "mixed" and rng.random() < 0.65)
        self.noise_seed = seed * 7_000_003 + index


def runs_of(takes):
    """Takes grouped by rate and condition, at most TAKES_PER_RUN a group, in take order."""
    groups = {}
    for take in takes:
        groups.setdefault((take.rate, take.noisy), []).append(take)
    return [group[i:i + TAKES_PER_RUN] for group in groups.values() for i in range(0, len(group), TAKES_PER_RUN)]


def render_run(job):
    output, takes = job
    rate, noisy = takes[0].rate, takes[0].noisy
    events = []
    starts = []
    time = 0.5
    for take in takes:
        starts.append(time)
        events += [(time - 0.1, data) for data in take.line.setup(take.send if noisy else 0)]
        events += [(time + at, data) for at, data in take.line.events]
        time += take.line.end + GAP
    events.append((time, bytes([0xB0, 123, 0])))
    rows = []
    with tempfile.TemporaryDirectory() as work:
        midi_path = os.path.join(work, "run.mid")
        wav_path = os.path.join(work, "run.wav")
        with open(midi_path, "wb") as target:
            target.write(midi_file(events))
        render(midi_path, wav_path, rate, takes[0].room if noisy else None)
        samples = read_left(wav_path)
    for take, start in zip(takes, starts):
        first = round(start * rate)
        excerpt = samples[first:first + round((take.line.end + 0.6 * GAP) * rate)]
        if noisy:
            excerpt = add_noise(random.Random(take.noise_seed), excerpt, rate)
        write_mono(os.path.join(output, take.name + ".wav"), excerpt, rate)
        with open(os.path.join(output, take.name + ".notes"), "w", encoding="utf-8") as target:
            for onset, pitch, kind in take.line.notes:
                target.write(f"{onset:.4f}\t{pitch}\t{kind}\n")
        rows.append((take.index, f"{take.name}\t{take.line.program + 1}\t{'noisy' if noisy else 'clean'}\t{rate}"
                                 f"\t{take.line.bpm:.3f}\n"))
    return rows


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
    takes = [Take(arguments.seed, index, arguments.condition) for index in range(arguments.takes)]
    with Pool(arguments.jobs) as pool:
        rows = sorted(row for run in pool.map(render_run, [(arguments.output, run) for run in runs_of(takes)])
                      for row in run)
    with open(os.path.join(arguments.output, "takes.tsv"), "w", encoding="utf-8") as target:
        target.write("".join(text for _, text in rows))


if __name__ == "__main__":
    main()
