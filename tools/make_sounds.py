#!/usr/bin/env python3
"""Synthesizes the game's short sound effects into assets/sounds/ as 16-bit mono WAV files.

Each sound is a few sine partials under a short attack and an exponential decay, so they stay
soft on small speakers and never click at the start or the end. Only the standard library is
used; the WAVs are kept in the repository, so building the game never needs Python.

Run from anywhere: python3 tools/make_sounds.py
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


def note(freq, start, length, gain=1.0, decay=8.0, partials=((1, 1.0), (2, 0.3), (3, 0.1))):
    """One struck note: its samples and where in the sound they start."""
    samples = []
    count = int(length * RATE)
    attack = max(1, int(0.004 * RATE))
    for i in range(count):
        t = i / RATE
        env = math.exp(-decay * t) * min(1.0, i / attack)
        # A short fade at the end so a cut-off tail never clicks.
        env *= min(1.0, (count - i) / attack)
        v = sum(a * math.sin(2 * math.pi * freq * k * t) for k, a in partials)
        samples.append(gain * env * v)
    return int(start * RATE), samples


def sweep(f0, f1, start, length, gain=1.0):
    """A quick pitch glide, for the tap."""
    samples = []
    count = int(length * RATE)
    phase = 0.0
    for i in range(count):
        t = i / length / RATE
        freq = f0 + (f1 - f0) * t
        phase += 2 * math.pi * freq / RATE
        env = math.sin(math.pi * min(1.0, t)) ** 2
        samples.append(gain * env * math.sin(phase))
    return int(start * RATE), samples


def mix(parts, total):
    out = [0.0] * int(total * RATE)
    for offset, samples in parts:
        for i, v in enumerate(samples):
            if offset + i < len(out):
                out[offset + i] += v
    peak = max(1e-9, max(abs(v) for v in out))
    # Leave headroom: the game plays these over each other.
    return [v / peak * 0.7 for v in out]


def write(name, samples):
    path = os.path.join(OUT_DIR, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in samples))
    return path


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    # A soft click with a little upward glide.
    write("tap", mix([sweep(700, 1100, 0.0, 0.06)], 0.07))
    # Two rising notes: something was bought.
    write("buy", mix([note(659.25, 0.0, 0.18, decay=14), note(987.77, 0.07, 0.25, decay=12)], 0.33))
    # A bright coin ring: two high notes close together with metallic partials.
    coin = ((1, 1.0), (2.76, 0.35), (5.4, 0.12))
    write("cash", mix([note(1318.5, 0.0, 0.2, decay=18, partials=coin),
                       note(1975.5, 0.05, 0.35, decay=10, partials=coin)], 0.42))
    # A rising major arpeggio with a held top note.
    arpeggio = [(523.25, 0.0), (659.25, 0.09), (783.99, 0.18), (1046.5, 0.27)]
    parts = [note(f, s, 0.5 if i < 3 else 0.9, decay=6 if i < 3 else 3.5) for i, (f, s) in enumerate(arpeggio)]
    write("levelup", mix(parts, 1.2))
    # The reels: a run of quick falling clicks, slowing down.
    clicks = [sweep(900 - 40 * i, 600 - 30 * i, 0.055 * i + 0.002 * i * i, 0.03, gain=0.6) for i in range(12)]
    write("slot_spin", mix(clicks, 1.0))
    # Three alike: a quick rising run that ends on a held ring.
    run = [(783.99, 0.0), (987.77, 0.07), (1174.66, 0.14), (1567.98, 0.21)]
    write("slot_win", mix([note(f, s, 0.4 if i < 3 else 0.9, decay=8 if i < 3 else 3.0, partials=coin)
                           for i, (f, s) in enumerate(run)], 1.1))
    # A warm two-note greeting a fifth apart: someone new runs the business.
    write("manager", mix([note(392.0, 0.0, 0.3, decay=9, partials=((1, 1.0), (2, 0.5), (4, 0.15))),
                          note(587.33, 0.12, 0.45, decay=7, partials=((1, 1.0), (2, 0.5), (4, 0.15)))], 0.6))
    # An upward sweep that lands on a bright note.
    write("upgrade", mix([sweep(440, 880, 0.0, 0.12, gain=0.6), note(1174.7, 0.1, 0.35, decay=9)], 0.48))
    # Three quick notes up a major triad, the last one ringing.
    triad = [(659.25, 0.0), (830.61, 0.07), (987.77, 0.14)]
    write("milestone", mix([note(f, t, 0.5, decay=8 if i < 2 else 4) for i, (f, t) in enumerate(triad)], 0.75))
    # A small fanfare: two chords, the second held.
    write("achievement", mix([note(f, 0.0, 0.18, decay=12) for f in (523.25, 659.25, 783.99)] +
                             [note(f, 0.16, 0.8, decay=3.5) for f in (698.46, 880.0, 1046.5)], 1.0))
    # A box shaken open: a low knock, then a sparkle of high coin notes.
    sparkle = [(1567.98, 0.12), (2093.0, 0.17), (2637.0, 0.22), (3135.96, 0.27)]
    write("lootbox", mix([note(130.81, 0.0, 0.15, decay=25, partials=((1, 1.0), (1.5, 0.4)))] +
                         [note(f, t, 0.3, decay=12, partials=coin) for f, t in sparkle], 0.62))
    # Coins poured out: a run of short metallic pings.
    pings = [(1760.0, 0.0), (2217.46, 0.05), (1975.53, 0.1), (2349.32, 0.15), (2637.02, 0.2)]
    write("coins", mix([note(f, t, 0.18, decay=22, partials=coin) for f, t in pings], 0.42))
    # Two falling low notes: not enough.
    write("nocoins", mix([note(311.13, 0.0, 0.2, decay=10, partials=((1, 1.0), (3, 0.3))),
                          note(233.08, 0.15, 0.35, decay=8, partials=((1, 1.0), (3, 0.3)))], 0.52))
    # A bell struck twice: something happened in town.
    bell = ((1, 1.0), (2.4, 0.45), (3.9, 0.2), (5.4, 0.08))
    write("event", mix([note(880.0, 0.0, 0.4, decay=6, partials=bell), note(880.0, 0.22, 0.7, decay=4, partials=bell)],
                       0.95))
    print("make_sounds: wrote the sounds to " + os.path.normpath(OUT_DIR))
    return 0


if __name__ == "__main__":
    sys.exit(main())
