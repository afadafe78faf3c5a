#!/usr/bin/env python3
"""Synthesises the game's sound bank into content/sounds/ (16-bit mono 22050 Hz WAV).

Every sound is made here from oscillators, noise and envelopes; the narration is spoken by
espeak-ng. The output is committed, so building the game does not need this tool.

    python3 tools/make_sounds.py            # everything
    python3 tools/make_sounds.py --no-voice # skip the narration (no espeak-ng)
"""
import argparse
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


def seconds(n):
    return int(n * RATE)


def write_wav(name, samples, peak=0.85):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top * 32767
    data = struct.pack("<%dh" % len(samples), *(int(max(-32767, min(32767, s * scale))) for s in samples))
    path = os.path.join(OUT, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    print("%-24s %5.2f s" % (name, len(samples) / RATE))


def envelope(n, attack, release):
    a, r = max(1, seconds(attack)), max(1, seconds(release))
    return [min(1.0, i / a, (n - i) / r) for i in range(n)]


def noise(n, rng):
    return [rng.uniform(-1, 1) for _ in range(n)]


def lowpass(x, cutoff):
    # One-pole low-pass; cutoff in Hz.
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for s in x:
        y += k * (s - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def loop_seam(x, fade):
    """Makes x loop without a click: its tail is cross-faded into its head."""
    f = seconds(fade)
    body = x[:-f]
    tail = x[-f:]
    for i in range(f):
        t = i / f
        body[i] = body[i] * t + tail[i] * (1 - t)
    return body


def osc(freqs, n, shape="sine", phase=0.0):
    """freqs: a function of the sample index giving Hz."""
    out, p = [], phase
    for i in range(n):
        p += freqs(i) / RATE
        p -= math.floor(p)
        if shape == "sine":
            out.append(math.sin(2 * math.pi * p))
        elif shape == "saw":
            out.append(2 * p - 1)
        elif shape == "square":
            out.append(1.0 if p < 0.5 else -1.0)
        else:  # triangle
            out.append(4 * abs(p - 0.5) - 1)
    return out


def mix(*parts):
    n = max(len(p) for p, _ in parts)
    out = [0.0] * n
    for p, g in parts:
        for i, s in enumerate(p):
            out[i] += s * g
    return out


# ------------------------------------------------------------------ the sounds

def click(rng):
    n = seconds(0.06)
    tone = osc(lambda i: 1800 - 900 * i / n, n)
    env = [math.exp(-i / seconds(0.012)) for i in range(n)]
    tick = highpass(noise(n, rng), 2000)
    return [(t * 0.8 + k * 0.3 * (1 if i < seconds(0.004) else 0)) * e
            for i, (t, k, e) in enumerate(zip(tone, tick, env))]


def level_complete(rng):
    notes = [523.25, 659.25, 783.99, 1046.5]  # C E G C, rising
    out = []
    for j, f in enumerate(notes):
        d = 0.16 if j < 3 else 0.6
        n = seconds(d)
        t = mix((osc(lambda i: f, n, "triangle"), 0.7), (osc(lambda i: 2 * f, n), 0.2))
        env = envelope(n, 0.005, d * 0.8 if j == 3 else 0.05)
        out += [s * e for s, e in zip(t, env)]
    return out


def level_failed(rng):
    notes = [392.0, 369.99, 349.23, 293.66]  # G F# F D, falling
    out = []
    for j, f in enumerate(notes):
        d = 0.22 if j < 3 else 0.7
        n = seconds(d)
        t = osc(lambda i, f=f: f * (1 - 0.03 * (i / n) * (j == 3)), n, "saw")
        t = lowpass(t, 1400)
        env = envelope(n, 0.01, d * 0.7 if j == 3 else 0.06)
        out += [s * e for s, e in zip(t, env)]
    return out


def engine(rng):
    # A diesel idle: pulses at the firing rate through a low resonant body, 2 s loop.
    n = seconds(2.05)
    fire = 28.0
    pulses = osc(lambda i: fire, n, "saw")
    body = lowpass(mix((pulses, 1.0), (noise(n, rng), 0.25)), 320)
    rumble = osc(lambda i: fire / 2, n)
    return loop_seam(mix((body, 1.0), (rumble, 0.35)), 0.05)


def drill(rng):
    n = seconds(1.55)
    whine = osc(lambda i: 620 + 25 * math.sin(2 * math.pi * 6 * i / RATE), n, "saw")
    grit = highpass(noise(n, rng), 1500)
    chatter = osc(lambda i: 45, n, "square")
    x = [w * 0.5 + g * 0.4 * (0.6 + 0.4 * c) for w, g, c in zip(whine, grit, chatter)]
    return loop_seam(lowpass(x, 5000), 0.05)


def hammer(rng):
    # A hydraulic breaker: sharp knocks 8 times a second, 1 s loop.
    n = seconds(1.05)
    hit = seconds(1 / 8)
    out = []
    for i in range(n):
        k = i % hit
        e = math.exp(-k / seconds(0.018))
        out.append(e)
    knock = [e * s for e, s in zip(out, lowpass(noise(n, rng), 2500))]
    thud = [e * math.sin(2 * math.pi * 90 * (i % hit) / RATE) for i, e in enumerate(out)]
    return loop_seam(mix((knock, 0.8), (thud, 0.6)), 0.05)


def cutter(rng):
    # A disc cutter in stone: a high whine with a scream of filtered noise, 1.5 s loop.
    n = seconds(1.55)
    whine = osc(lambda i: 2400 + 60 * math.sin(2 * math.pi * 3 * i / RATE), n)
    scream = lowpass(highpass(noise(n, rng), 3000), 8000)
    sparks = [s * (0.7 + 0.3 * math.sin(2 * math.pi * 11 * i / RATE)) for i, s in enumerate(scream)]
    return loop_seam(mix((whine, 0.4), (sparks, 0.6)), 0.05)


def explosion(rng):
    n = seconds(1.6)
    boom = lowpass(noise(n, rng), 180)
    crack = highpass(noise(n, rng), 1200)
    env = [math.exp(-i / seconds(0.35)) for i in range(n)]
    cenv = [math.exp(-i / seconds(0.05)) for i in range(n)]
    att = envelope(n, 0.004, 0.2)
    return [(b * e * 3 + c * ce * 0.6) * a for b, c, e, ce, a in zip(boom, crack, env, cenv, att)]


def crane(rng):
    # An electric winch motor with gear whine, 2 s loop.
    n = seconds(2.05)
    hum = osc(lambda i: 100, n, "square")
    gear = osc(lambda i: 850 + 10 * math.sin(2 * math.pi * 0.5 * i / RATE), n, "triangle")
    clank = lowpass(noise(n, rng), 900)
    x = mix((lowpass(hum, 600), 0.6), (gear, 0.25), (clank, 0.2))
    return loop_seam(x, 0.05)


def siren(rng):
    # Two-tone warning, 1.6 s loop.
    n = seconds(1.6)
    half = n // 2
    tone = osc(lambda i: 960 if i < half else 770, n, "square")
    return lowpass(tone, 3000)


def shot(rng):
    n = seconds(0.7)
    bang = lowpass(noise(n, rng), 900)
    env = [math.exp(-i / seconds(0.09)) for i in range(n)]
    att = envelope(n, 0.002, 0.1)
    return [b * e * a for b, e, a in zip(bang, env, att)]


def crash(rng):
    n = seconds(0.5)
    thud = osc(lambda i: 70 - 30 * i / n, n)
    metal = highpass(noise(n, rng), 2500)
    env = [math.exp(-i / seconds(0.08)) for i in range(n)]
    return [(t + m * 0.4) * e for t, m, e in zip(thud, metal, env)]


def coin(rng):
    out = []
    for f, d in ((988, 0.07), (1319, 0.25)):
        n = seconds(d)
        t = osc(lambda i, f=f: f, n, "square")
        env = [math.exp(-i / seconds(d / 2)) for i in range(n)]
        out += [s * e * 0.5 for s, e in zip(lowpass(t, 4000), env)]
    return out


SOUNDS = {
    "click": click,
    "levelComplete": level_complete,
    "levelFailed": level_failed,
    "engine": engine,
    "drill": drill,
    "hammer": hammer,
    "cutter": cutter,
    "explosion": explosion,
    "crane": crane,
    "siren": siren,
    "shot": shot,
    "crash": crash,
    "coin": coin,
}

# The mission stories: narration/NAME, spoken.
NARRATION = {
    "mission1_1": "Welcome to the quarry. Drive the excavator to the marked point.",
    "mission1_2": "Drill the rock and clear the way.",
    "mission2_1": "The dump truck is waiting. Park it under the excavator.",
    "mission2_2": "Load the stones and dump them at the site.",
    "mission3_1": "Take the crane to its place.",
    "mission3_2": "Lift the wall pieces and set them down with care.",
    "mission4_1": "Trucks and excavators work together today.",
    "mission4_2": "Finish the job before the time runs out.",
}


def speak(name, text):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "voice.wav")
        subprocess.run(["espeak-ng", "-v", "en-gb", "-s", "150", "-w", raw, text], check=True)
        with wave.open(raw, "rb") as w:
            if w.getsampwidth() != 2 or w.getnchannels() != 1:
                raise SystemExit("espeak-ng gave an unexpected format")
            rate = w.getframerate()
            frames = w.readframes(w.getnframes())
    s = list(struct.unpack("<%dh" % (len(frames) // 2), frames))
    if rate != RATE:  # linear resampling is enough for speech
        n = int(len(s) * RATE / rate)
        s = [s[min(len(s) - 1, int(i * rate / RATE))] for i in range(n)]
    # Trim the silence espeak leaves at the ends, keeping a short breath.
    thr = 200
    first = next((i for i, v in enumerate(s) if abs(v) > thr), 0)
    last = len(s) - next((i for i, v in enumerate(reversed(s)) if abs(v) > thr), 0)
    pad = seconds(0.08)
    s = s[max(0, first - pad):min(len(s), last + pad)]
    write_wav("narration/" + name, [v / 32767 for v in s], peak=0.9)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--no-voice", action="store_true", help="skip the spoken narration")
    args = ap.parse_args()
    rng = random.Random(20240611)
    for name, make in SOUNDS.items():
        write_wav(name, make(rng))
    if not args.no_voice:
        for name, text in NARRATION.items():
            speak(name, text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
