#!/usr/bin/env python3
"""Makes every sound clip of the salon game.

All clips are synthesised here from oscillators, filters and seeded noise;
the characters' wordless voices come from a small formant synthesiser. The
output is 16-bit mono 22050 Hz WAV under assets/audio/. Running the script
again gives the same files (fixed seeds, plain Python arithmetic).

The players are small children, so every clip is soft: raised-cosine fades at
both ends (first and last sample are exactly zero), peaks under -1 dBFS, and
each group is levelled to one loudness (LEVEL): voices on top, tool noises a
few dB under them, interface clips in between.

Usage: python3 tools/make_sounds.py [--out DIR]
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

SR = 22050
TAU = 2.0 * math.pi

# Gentle pentatonic note table (Hz) used by the bells and jingles.
NOTE = {
    "G4": 392.00, "C5": 523.25, "D5": 587.33, "E5": 659.26, "G5": 783.99,
    "A5": 880.00, "C6": 1046.50, "D6": 1174.66, "E6": 1318.51, "F#6": 1479.98,
    "G6": 1567.98, "A6": 1760.00, "B6": 1975.53, "C7": 2093.00, "D7": 2349.32,
    "E7": 2637.02,
}


# ---------------------------------------------------------------- basics


def count(seconds):
    return max(1, int(round(seconds * SR)))


def silence(seconds):
    return [0.0] * count(seconds)


def mix(dest, src, at_seconds=0.0, gain=1.0):
    """Adds src into dest starting at at_seconds, growing dest if needed."""
    start = int(round(at_seconds * SR))
    end = start + len(src)
    if end > len(dest):
        dest.extend([0.0] * (end - len(dest)))
    for i, v in enumerate(src):
        dest[start + i] += v * gain
    return dest


def scale(x, gain):
    return [v * gain for v in x]


def multiply(x, env):
    return [a * b for a, b in zip(x, env)]


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def smooth_step(t):
    """Raised cosine from 0 to 1 over t in [0, 1]."""
    t = min(1.0, max(0.0, t))
    return 0.5 - 0.5 * math.cos(math.pi * t)


# ---------------------------------------------------------------- envelopes


def env_decay(n, attack, tau):
    """Soft cosine attack, then exponential decay with time constant tau."""
    a = max(1, count(attack))
    out = []
    for i in range(n):
        t = i / SR
        rise = smooth_step(i / a) if i < a else 1.0
        out.append(rise * math.exp(-max(0.0, t - attack) / tau))
    return out


def env_hump(n, peak_at=0.5, power=1.0):
    """Smooth rise to 1 at peak_at (fraction) and smooth fall to 0."""
    out = []
    for i in range(n):
        u = i / max(1, n - 1)
        if u <= peak_at:
            v = smooth_step(u / peak_at) if peak_at > 0 else 1.0
        else:
            v = smooth_step((1.0 - u) / (1.0 - peak_at)) if peak_at < 1 else 1.0
        out.append(v ** power)
    return out


def end_fade(x, seconds=0.015):
    """Fades the last few ms of a note that is cut before it has died away."""
    r = min(len(x), count(seconds))
    for i in range(r):
        x[len(x) - 1 - i] *= smooth_step(i / r)
    return x


def env_plateau(n, fade_in, fade_out):
    a, r = count(fade_in), count(fade_out)
    out = []
    for i in range(n):
        v = 1.0
        if i < a:
            v = smooth_step(i / a)
        if n - 1 - i < r:
            v = min(v, smooth_step((n - 1 - i) / r))
        out.append(v)
    return out


# ---------------------------------------------------------------- oscillators


def sweep(n, f0, f1, curve="exp"):
    """Per-sample frequency list gliding from f0 to f1."""
    out = []
    for i in range(n):
        u = i / max(1, n - 1)
        if curve == "exp":
            out.append(f0 * (f1 / f0) ** u)
        else:
            out.append(f0 + (f1 - f0) * u)
    return out


def sine(freqs, phase=0.0):
    """Sine following a per-sample frequency list (phase stays continuous)."""
    out = []
    for f in freqs:
        out.append(math.sin(phase))
        phase += TAU * f / SR
    return out


def tone(freq, seconds, vibrato=0.0, vib_rate=5.5):
    n = count(seconds)
    freqs = [freq * (1.0 + vibrato * math.sin(TAU * vib_rate * i / SR)) for i in range(n)]
    return sine(freqs)


def bell(freq, seconds, tau=0.25, bright=1.0):
    """Small glockenspiel-like bell: inharmonic partials, higher ones die first."""
    n = count(seconds)
    partials = [(1.0, 1.0, 1.0), (2.0, 0.35, 0.6), (2.76, 0.22 * bright, 0.4),
                (5.40, 0.08 * bright, 0.22), (8.93, 0.03 * bright, 0.12)]
    out = [0.0] * n
    for ratio, amp, life in partials:
        f = freq * ratio
        if f > SR * 0.42:
            continue
        env = env_decay(n, 0.002, tau * life)
        for i in range(n):
            out[i] += amp * env[i] * math.sin(TAU * f * i / SR)
    return end_fade(out)


def soft_key(freq, seconds, tau=0.35, vibrato=0.0):
    """Mellow keyboard note: sine plus quickly fading second/third harmonics."""
    n = count(seconds)
    e1 = env_decay(n, 0.006, tau)
    e2 = env_decay(n, 0.004, tau * 0.35)
    out = []
    for i in range(n):
        t = i / SR
        p = TAU * freq * t + vibrato * math.sin(TAU * 5.0 * t) * 3.0
        out.append(e1[i] * math.sin(p) + e2[i] * (0.30 * math.sin(2 * p) + 0.08 * math.sin(3 * p)))
    return end_fade(out)


def pluck(freq, seconds, rng, damping=0.996):
    """Karplus-Strong string with a softened (low-passed) excitation."""
    period = max(2, int(round(SR / freq)))
    buf = noise(period, rng)
    buf = one_pole_lowpass(buf, 3500.0)
    out = []
    idx = 0
    for _ in range(count(seconds)):
        v = buf[idx]
        nxt = buf[(idx + 1) % period]
        buf[idx] = damping * 0.5 * (v + nxt)
        out.append(v)
        idx = (idx + 1) % period
    return out


def buzz(freqs, harmonics=8, rolloff=1.5):
    """Band-limited soft buzz (sum of harmonics falling as 1/h^rolloff)."""
    out = []
    phase = 0.0
    for f in freqs:
        v = 0.0
        for h in range(1, harmonics + 1):
            if f * h >= SR * 0.45:
                break
            v += math.sin(phase * h) / (h ** rolloff)
        out.append(v)
        phase += TAU * f / SR
    return out


# ---------------------------------------------------------------- filters


def one_pole_lowpass(x, fc):
    a = math.exp(-TAU * fc / SR)
    y, out = 0.0, []
    for v in x:
        y = (1.0 - a) * v + a * y
        out.append(y)
    return out


def svf(x, fc, q=0.707, mode="low"):
    """Trapezoidal state-variable filter; fc may be a number or a per-sample list.

    Stable at every cutoff, so it can sweep freely for whooshes and swishes.
    """
    k = 1.0 / q
    ic1 = ic2 = 0.0
    out = []
    const = not isinstance(fc, list)
    if const:
        g = math.tan(math.pi * min(fc, SR * 0.45) / SR)
        a1 = 1.0 / (1.0 + g * (g + k))
    for i, v0 in enumerate(x):
        if not const:
            g = math.tan(math.pi * min(fc[i], SR * 0.45) / SR)
            a1 = 1.0 / (1.0 + g * (g + k))
        a2 = g * a1
        a3 = g * a2
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out.append(v2)
        elif mode == "band":
            out.append(v1 * k)  # unity gain at the centre
        else:
            out.append(v0 - k * v1 - v2)
    return out


def band(x, lo, hi):
    return svf(svf(x, lo, 0.707, "high"), hi, 0.707, "low")


# ---------------------------------------------------------------- finishing


# Target loudness of each group, in dBFS of gated RMS (see loudness()). The
# voice sits on top, the tool noises a few dB under it so the tool is still
# heard while a character speaks, and the short interface clips in between.
LEVEL = {"ui": -20.0, "voice": -18.0, "tool": -21.0}
LEVEL_TOLERANCE = 1.0
PEAK_CEILING_DB = -1.0
LOUDNESS_BLOCK = 0.05
LOUDNESS_GATE_DB = 20.0


def loudness(x):
    """Gated RMS in dBFS: the power of the 50 ms blocks within 20 dB of the
    loudest block. The quiet tail of a bell or the gaps between snips do not
    pull a clip's figure down, so short and long clips compare fairly."""
    n = count(LOUDNESS_BLOCK)
    blocks = [sum(v * v for v in x[i:i + n]) / n for i in range(0, len(x) - n + 1, n)]
    if not blocks or max(blocks) <= 0.0:
        return -120.0
    gate = max(blocks) * 10.0 ** (-LOUDNESS_GATE_DB / 10.0)
    active = [b for b in blocks if b >= gate]
    return 10.0 * math.log10(sum(active) / len(active))


def soft_limit(x, ceiling):
    """Leaves samples under half the ceiling alone and bends the rest smoothly
    towards the ceiling, so a spiky clip can reach its loudness unclipped."""
    knee = 0.5 * ceiling
    room = ceiling - knee
    out = []
    for v in x:
        a = abs(v)
        if a > knee:
            a = knee + room * math.tanh((a - knee) / room)
        out.append(math.copysign(a, v))
    return out


def finish(x, group, fade_in=0.004, fade_out=0.02):
    """DC-free, faded at both ends, and levelled to its group's loudness.

    Peaks stay under the ceiling: a clip whose level would push them over is
    softly limited and levelled again until both hold.
    """
    x = svf(x, 25.0, 0.707, "high")
    x = multiply(x, env_plateau(len(x), fade_in, fade_out))
    x[0] = 0.0
    x[-1] = 0.0
    if max(abs(v) for v in x) <= 0.0:
        raise ValueError("silent clip")
    ceiling = 10.0 ** (PEAK_CEILING_DB / 20.0)
    for _ in range(8):
        x = scale(x, 10.0 ** ((LEVEL[group] - loudness(x)) / 20.0))
        if max(abs(v) for v in x) <= ceiling:
            break
        x = soft_limit(x, ceiling)
    return x


def write_wav(path, x):
    frames = bytearray()
    for v in x:
        s = int(round(v * 32767.0))
        frames += struct.pack("<h", max(-32767, min(32767, s)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(bytes(frames))


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != SR:
            raise ValueError(f"{path}: expected 16-bit mono {SR} Hz")
        data = w.readframes(w.getnframes())
    return [s / 32768.0 for (s,) in struct.iter_unpack("<h", data)]


# ---------------------------------------------------------------- small parts


def snip(rng, slide=0.035, ring=True):
    """One scissor closing: a short blade slide, a tiny click and a faint ring."""
    n = count(slide + 0.05)
    ns = count(slide)
    slide_noise = svf(noise(ns, rng), sweep(ns, 2800.0, 5200.0), 1.8, "band")
    slide_noise = multiply(slide_noise, env_hump(ns, 0.8, 1.5))
    out = [0.0] * n
    mix(out, slide_noise, 0.0, 0.7)
    click = svf(noise(count(0.006), rng), 3800.0, 1.0, "band")
    click = multiply(click, env_decay(len(click), 0.0005, 0.0015))
    mix(out, click, slide * 0.92, 0.9)
    if ring:
        r = [0.0] * count(0.05)
        mix(r, bell(3150.0, 0.05, tau=0.03, bright=0.3), 0.0, 0.5)
        mix(out, r, slide * 0.92, 0.25)
    return svf(out, 7500.0, 0.707, "low")


def bubble(freq, seconds, rise=1.6):
    """A small bubble: a sine whose pitch climbs while it fades."""
    n = count(seconds)
    env = env_decay(n, 0.003, seconds * 0.35)
    return end_fade(multiply(sine(sweep(n, freq, freq * rise)), env), 0.005)


def twinkles(seconds, rng, rate, notes, level=0.3, tau=0.12):
    """Randomly placed tiny bells, used for sparkle layers."""
    out = [0.0] * count(seconds)
    t = rng.uniform(0.0, 1.0 / rate)
    while t < seconds - 0.05:
        f = NOTE[rng.choice(notes)]
        b = bell(f, min(0.3, seconds - t), tau=tau, bright=0.6)
        mix(out, b, t, level * rng.uniform(0.5, 1.0))
        t += rng.expovariate(rate)
    return out[:count(seconds)]


# ---------------------------------------------------------------- interface


def ui_pop(rng):
    n = count(0.12)
    body = multiply(sine([350.0 + 850.0 * math.exp(-i / (SR * 0.008)) for i in range(n)]),
                    env_decay(n, 0.0015, 0.025))
    tick = svf(noise(count(0.01), rng), 1800.0, 0.8, "low")
    tick = multiply(tick, env_decay(len(tick), 0.0005, 0.002))
    out = mix(body, tick, 0.0, 0.25)
    return finish(out, "ui", fade_in=0.0015, fade_out=0.02)


def ui_swoosh(rng):
    n = count(0.36)
    fc = []
    for i in range(n):
        u = i / (n - 1)
        fc.append(450.0 * (2200.0 / 450.0) ** smooth_step(u / 0.6) if u < 0.6
                  else 2200.0 * (1000.0 / 2200.0) ** smooth_step((u - 0.6) / 0.4))
    x = svf(noise(n, rng), fc, 1.4, "band")
    x = multiply(x, env_hump(n, 0.45, 1.5))
    return finish(svf(svf(x, 4000.0), 4000.0), "ui", fade_in=0.01, fade_out=0.03)


def ui_bubbly(rng):
    out = silence(0.26)
    for k, (f, t) in enumerate([(600.0, 0.0), (820.0, 0.065), (1080.0, 0.13)]):
        mix(out, bubble(f, 0.07, rise=1.9), t, 1.0 - 0.15 * k)
    return finish(out, "ui", fade_in=0.002, fade_out=0.03)


def ui_tada(rng):
    out = silence(1.05)
    # Short pickup chord, then the bright main chord with a sparkle on top.
    for name in ("G4", "C5", "E5"):
        mix(out, soft_key(NOTE[name], 0.16, tau=0.06), 0.0, 0.3)
    for name, g in (("C5", 0.30), ("E5", 0.26), ("G5", 0.26), ("C6", 0.30)):
        mix(out, soft_key(NOTE[name], 0.86, tau=0.42, vibrato=0.6), 0.15, g)
    mix(out, bell(NOTE["G6"], 0.5, tau=0.18), 0.28, 0.12)
    mix(out, bell(NOTE["C7"], 0.45, tau=0.16), 0.36, 0.10)
    return finish(out[:count(1.05)], "ui", fade_in=0.003, fade_out=0.12)


def ui_pluck(rng):
    x = pluck(NOTE["G5"], 0.34, rng, damping=0.995)
    x = mix(x, scale(pluck(NOTE["G6"], 0.34, rng, damping=0.99), 0.3))
    return finish(svf(x, 6000.0), "ui", fade_in=0.002, fade_out=0.06)


def ui_snips(rng):
    out = silence(0.32)
    mix(out, snip(rng), 0.0)
    mix(out, snip(rng), 0.14, 0.9)
    return finish(out, "ui", fade_in=0.003, fade_out=0.03)


def ui_rise(rng):
    out = silence(0.82)
    steps = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6", "C7"]
    for k, name in enumerate(steps):
        mix(out, bell(NOTE[name], 0.3, tau=0.12, bright=0.7), 0.045 * k, 0.55 + 0.03 * k)
    glide = count(0.55)
    g = multiply(sine(sweep(glide, 400.0, 1600.0)), env_hump(glide, 0.7, 1.0))
    mix(out, g, 0.0, 0.25)
    mix(out, bell(NOTE["E7"], 0.32, tau=0.14), 0.5, 0.4)
    return finish(out[:count(0.82)], "ui", fade_in=0.004, fade_out=0.1)


def ui_bloop(rng):
    n = count(0.22)
    freqs = [170.0 * (560.0 / 170.0) ** min(1.0, (i / SR) / 0.11) for i in range(n)]
    body = sine(freqs)
    over = sine([2.0 * f for f in freqs])
    x = [a + 0.25 * b for a, b in zip(body, over)]
    x = multiply(x, env_decay(n, 0.008, 0.06))
    return finish(x, "ui", fade_in=0.004, fade_out=0.04)


def ui_decor(kind):
    """Five distinct bell twinkles for picking up a decoration."""
    def build(rng):
        if kind == 0:
            pattern = [("E6", 0.0, 0.8), ("A6", 0.09, 1.0)]
            length = 0.5
        elif kind == 1:
            pattern = [("C6", 0.0, 0.8), ("E6", 0.06, 0.85), ("G6", 0.12, 1.0)]
            length = 0.5
        elif kind == 2:
            pattern = [("A6", 0.0, 1.0), ("E6", 0.07, 0.85), ("C6", 0.14, 0.8)]
            length = 0.55
        elif kind == 3:
            pattern = [("D6", 0.0, 1.0), ("F#6", 0.05, 0.8), ("D6", 0.10, 0.65),
                       ("F#6", 0.15, 0.55), ("A6", 0.20, 0.7)]
            length = 0.55
        else:
            pattern = [("C6", 0.0, 0.7), ("G6", 0.0, 0.55), ("E7", 0.0, 0.35),
                       ("C7", 0.16, 0.45)]
            length = 0.6
        out = silence(length)
        for name, t, g in pattern:
            mix(out, bell(NOTE[name], length - t, tau=0.16), t, g)
        return finish(out[:count(length)], "ui", fade_in=0.002, fade_out=0.08)
    return build


def ui_shutter(rng):
    out = silence(0.46)
    click = svf(noise(count(0.012), rng), 2600.0, 0.9, "low")
    click = multiply(click, env_decay(len(click), 0.0008, 0.003))
    thump = multiply(tone(210.0, 0.03), env_decay(count(0.03), 0.001, 0.008))
    mix(out, click, 0.0, 0.9)
    mix(out, thump, 0.0, 0.5)
    wn = count(0.27)
    freqs = [300.0 + 220.0 * math.sin(math.pi * i / wn) for i in range(wn)]
    whirr = svf(buzz(freqs, harmonics=10, rolloff=1.2), 1400.0, 0.8, "low")
    whirr = mix(whirr, scale(svf(noise(wn, rng), 1800.0, 1.0, "band"), 0.25))
    whirr = multiply(whirr, env_hump(wn, 0.35, 1.0))
    mix(out, whirr, 0.05, 0.28)
    mix(out, scale(click, 0.6), 0.33)
    mix(out, scale(thump, 0.35), 0.33)
    return finish(out[:count(0.46)], "ui", fade_in=0.001, fade_out=0.04)


# ---------------------------------------------------------------- tool noises


def tool_shampoo(rng):
    length = 1.5
    n = count(length)
    base = svf(noise(n, rng), 650.0, 0.9, "low")
    am = [0.35 + 0.65 * (0.5 + 0.5 * math.sin(TAU * 4.0 * i / SR)) ** 2 for i in range(n)]
    out = scale(multiply(base, am), 0.5)
    t = 0.01
    while t < length - 0.05:
        if rng.random() < 0.18:
            b = bubble(rng.uniform(280.0, 520.0), rng.uniform(0.04, 0.07), rise=1.5)
            mix(out, b, t, rng.uniform(0.25, 0.45))
        else:
            b = bubble(rng.uniform(900.0, 2300.0), rng.uniform(0.015, 0.035), rise=1.5)
            mix(out, b, t, rng.uniform(0.12, 0.35))
        t += rng.expovariate(32.0)
    return finish(out[:n], "tool", fade_in=0.06, fade_out=0.08)


def tool_shower(rng):
    length = 2.0
    n = count(length)
    rain = svf(band(noise(n, rng), 350.0, 3200.0), 4000.0, 0.707, "low")
    flutter = svf(noise(n, rng), 6.0, 0.707, "low")
    fpeak = max(abs(v) for v in flutter) or 1.0
    rain = [r * (1.0 + 0.25 * f / fpeak) for r, f in zip(rain, flutter)]
    out = scale(rain, 0.6)
    t = 0.0
    while t < length - 0.01:
        d = svf(noise(count(0.006), rng), rng.uniform(2500.0, 5000.0), 3.0, "band")
        d = multiply(d, env_decay(len(d), 0.0008, 0.0015))
        mix(out, d, t, rng.uniform(0.1, 0.35))
        t += rng.expovariate(70.0)
    return finish(out[:n], "tool", fade_in=0.15, fade_out=0.2)


def tool_towel(rng):
    length = 1.2
    n = count(length)
    rate = 3.3  # strokes per second, back and forth
    src = noise(n, rng)
    fc, amp = [], []
    for i in range(n):
        ph = (i / SR) * rate
        stroke = ph % 1.0
        forward = int(ph) % 2 == 0
        fc.append(700.0 + 700.0 * (stroke if forward else 1.0 - stroke))
        amp.append(0.15 + 0.85 * math.sin(math.pi * stroke) ** 1.5)
    rub = svf(src, fc, 0.8, "band")
    fabric = svf(noise(n, rng), 350.0, 0.707, "low")
    out = [(r + 0.6 * f) * a for r, f, a in zip(rub, fabric, amp)]
    return finish(svf(out, 3000.0, 0.707, "low"), "tool", fade_in=0.04, fade_out=0.06)


def tool_dryer(rng):
    """Blowing air: low, broad noise whose whoosh swings up and down as if
    the dryer were waved, over a quiet low motor. No tone near 1 kHz, so it
    cannot be taken for the curlers' twirl."""
    length = 2.0
    n = count(length)
    gust = [0.5 + 0.5 * math.sin(TAU * 0.9 * i / SR - 1.2) for i in range(n)]
    sway = [420.0 * (2.4 ** g) for g in gust]
    air = svf(noise(n, rng), sway, 0.9, "band")
    body = svf(noise(n, rng), 380.0, 0.707, "low")
    motor = buzz([92.0 * (0.85 + 0.15 * smooth_step(i / count(0.4))) for i in range(n)],
                 harmonics=4, rolloff=2.0)
    out = [(0.55 * a + 0.45 * b) * (0.75 + 0.25 * g) + 0.07 * m
           for a, b, g, m in zip(air, body, gust, motor)]
    return finish(svf(out, 2200.0, 0.707, "low"), "tool", fade_in=0.25, fade_out=0.25)


def tool_comb(rng):
    length = 1.0
    out = silence(length)
    tooth = count(0.006)
    for start, end in ((0.05, 0.45), (0.55, 0.95)):
        t = start
        while t < end:
            u = (t - start) / (end - start)
            tick = svf(noise(tooth, rng), rng.uniform(2600.0, 3400.0), 3.0, "band")
            tick = multiply(tick, env_decay(tooth, 0.0004, 0.0012))
            ping = multiply(tone(2500.0, 0.006), env_decay(tooth, 0.0004, 0.0015))
            level = 0.3 + 0.7 * math.sin(math.pi * u)
            mix(out, tick, t, level)
            mix(out, ping, t, 0.15 * level)
            t += 1.0 / 45.0 * rng.uniform(0.8, 1.2)
    return finish(svf(out[:count(length)], 6500.0), "tool", fade_in=0.01, fade_out=0.03)


def tool_scissors(rng):
    out = silence(0.6)
    mix(out, snip(rng, slide=0.06), 0.02)
    mix(out, snip(rng, slide=0.06), 0.3, 0.9)
    return finish(out[:count(0.6)], "tool", fade_in=0.003, fade_out=0.05)


def tool_grow(rng):
    length = 1.5
    n = count(length)
    pad = [0.0] * n
    for base, g in ((NOTE["C5"], 0.5), (NOTE["G5"], 0.35), (NOTE["E6"], 0.18)):
        freqs = [base * 2.0 ** (2.0 / 12.0 * i / n) for i in range(n)]  # slow rise
        trem = [0.75 + 0.25 * math.sin(TAU * 6.0 * i / SR) for i in range(n)]
        mix(pad, multiply(sine(freqs), trem), 0.0, g)
    out = scale(pad, 0.35)
    sparkle = twinkles(length, rng, 14.0, ["E6", "G6", "A6", "C7", "D7", "E7"], level=0.35)
    mix(out, sparkle)
    return finish(out[:n], "tool", fade_in=0.15, fade_out=0.2)


def curl_twirl(seconds, f0, f1, rng):
    """A springy rising 'twirl': a soft tone climbing in a widening wobble,
    the sound of a strand winding into a curl."""
    n = count(seconds)
    wob = 13.0 * rng.uniform(0.9, 1.1)
    freqs = [f0 * (f1 / f0) ** (i / n) * (1.0 + 0.06 * (i / n) * math.sin(TAU * wob * i / SR))
             for i in range(n)]
    body = buzz(freqs, harmonics=3, rolloff=2.2)
    return end_fade(multiply(body, env_hump(n, 0.3, 1.2)), 0.01)


def tool_curler(rng):
    """Curlers and straightener: two springy twirls, each followed by a small,
    soft puff of warm steam."""
    length = 1.2
    out = silence(length)
    for start, f0, f1 in ((0.04, 300.0, 780.0), (0.6, 340.0, 860.0)):
        mix(out, curl_twirl(0.32, f0, f1, rng), start, 0.8)
        pn = count(0.2)
        puff = svf(noise(pn, rng), sweep(pn, 2200.0, 1200.0), 0.8, "band")
        mix(out, multiply(puff, env_hump(pn, 0.25, 1.5)), start + 0.3, 0.35)
    return finish(svf(out[:count(length)], 5000.0), "tool", fade_in=0.02, fade_out=0.06)


def tool_brush(rng):
    length = 1.0
    out = silence(length)
    for start, f0, f1 in ((0.03, 500.0, 1500.0), (0.52, 1400.0, 600.0)):
        sn = count(0.45)
        sw = svf(noise(sn, rng), sweep(sn, f0, f1), 1.5, "band")
        grain = svf(noise(sn, rng), 30.0, 0.707, "low")
        gpeak = max(abs(v) for v in grain) or 1.0
        sw = [v * (0.7 + 0.3 * g / gpeak) for v, g in zip(sw, grain)]
        sw = multiply(sw, env_hump(sn, 0.4, 1.5))
        mix(out, sw, start)
        for _ in range(3):
            mix(out, bubble(rng.uniform(220.0, 480.0), 0.05, rise=1.4),
                start + rng.uniform(0.05, 0.35), 0.18)
    out = svf(out[:count(length)], 4000.0, 0.707, "low")
    return finish(out, "tool", fade_in=0.02, fade_out=0.05)


# ---------------------------------------------------------------- voices

# The characters speak no language: they giggle, laugh, hum and go "ooh" and
# "wow", which a child understands whatever language the device speaks. The
# voice is a small formant synthesiser: a child-pitched glottal buzz with a
# breath of noise, shaped by three resonances per vowel that glide from one
# vowel to the next.

# Child vowel resonances: (F1, F2, F3) in Hz and their relative strengths.
VOWEL = {
    "a": ((1000.0, 1700.0, 3200.0), (1.0, 0.6, 0.25)),
    "o": ((650.0, 1100.0, 3100.0), (1.0, 0.45, 0.15)),
    "u": ((430.0, 1000.0, 2900.0), (1.0, 0.3, 0.1)),
    "i": ((400.0, 2900.0, 3700.0), (1.0, 0.35, 0.3)),
    "e": ((600.0, 2400.0, 3300.0), (1.0, 0.5, 0.25)),
    "m": ((280.0, 1200.0, 2600.0), (1.0, 0.06, 0.03)),  # closed-mouth hum
}
FORMANT_WIDTH = (110.0, 160.0, 220.0)


class Syl:
    """One voiced sound: a vowel gliding v0 -> v1 while the pitch glides
    through the given points. `h` seconds of breathy onset come first
    (the 'h' of a laugh), `gap` seconds of quiet follow."""

    def __init__(self, seconds, v0, v1, pitch, h=0.0, gap=0.0, gain=1.0):
        self.seconds, self.v0, self.v1, self.pitch = seconds, v0, v1, pitch
        self.h, self.gap, self.gain = h, gap, gain


def contour(points, n):
    """Smooth per-sample glide through evenly spaced pitch points."""
    if len(points) == 1:
        return [points[0]] * n
    out = []
    seg = len(points) - 1
    for i in range(n):
        u = i / max(1, n - 1) * seg
        k = min(seg - 1, int(u))
        f0, f1 = points[k], points[k + 1]
        out.append(f0 * (f1 / f0) ** smooth_step(u - k))
    return out


def voiced(syl, rng):
    n = count(syl.h + syl.seconds)
    hn = count(syl.h)
    drift = svf(noise(n, rng), 8.0, 0.707, "low")
    dpeak = max(abs(v) for v in drift) or 1.0
    f0 = contour(syl.pitch, n)
    f0 = [f * (1.0 + 0.012 * math.sin(TAU * 5.5 * i / SR) + 0.01 * d / dpeak)
          for i, (f, d) in enumerate(zip(f0, drift))]
    source = buzz(f0, harmonics=int(4800.0 / min(f0)), rolloff=1.1)
    breath = noise(n, rng)
    voicing = [smooth_step((i - hn) / max(1, count(0.02))) if i >= hn else 0.0 for i in range(n)]
    excite = [s * v * 0.9 + b * (0.05 + 0.5 * (1.0 - v))
              for s, v, b in zip(source, voicing, breath)]
    (fa, ga), (fb, gb) = VOWEL[syl.v0], VOWEL[syl.v1]
    glide = [smooth_step((i - hn) / max(1, n - hn)) if i >= hn else 0.0 for i in range(n)]
    out = [0.0] * n
    for k in range(3):
        fc = [fa[k] + (fb[k] - fa[k]) * g for g in glide]
        amp = [ga[k] + (gb[k] - ga[k]) * g for g in glide]
        res = svf(excite, fc, fa[k] / FORMANT_WIDTH[k], "band")
        out = [o + r * a for o, r, a in zip(out, res, amp)]
    shape = env_plateau(n, min(0.03, 0.3 * syl.seconds) + syl.h * 0.5, min(0.08, 0.4 * syl.seconds))
    out = multiply(out, shape)
    return scale(out, syl.gain) + [0.0] * count(syl.gap)


def vocalise(syllables, rng):
    out = []
    for syl in syllables:
        out.extend(voiced(syl, rng))
    # A soft top keeps the buzz from sounding harsh on small speakers; a little quiet either side keeps players from clipping the onset.
    out = [0.0] * count(0.01) + svf(out, 4500.0, 0.707, "low") + [0.0] * count(0.02)
    x = finish(out, "voice", fade_in=0.012, fade_out=0.03)
    if len(x) > count(VOICE_MAX_SECONDS):
        raise ValueError(f"voice clip is {len(x) / SR:.2f} s long")
    return x


def laugh(pitches, vowel, syl=0.09, h=0.035, gap=0.05):
    return [Syl(syl, vowel, vowel, (p, p * 0.94), h=h, gap=gap, gain=1.0 - 0.1 * k)
            for k, p in enumerate(pitches)]


VOICE_MAX_SECONDS = 1.2
VOICE_LINES = [
    # (what it sounds like, syllables)
    ("a bright 'wow'", [Syl(0.14, "u", "a", (330.0, 450.0)), Syl(0.26, "a", "u", (470.0, 360.0))]),
    ("a quick giggle, three notes", laugh((500.0, 530.0, 480.0), "i", syl=0.06, h=0.02, gap=0.04)),
    ("a cheerful 'ah-ha!'", [Syl(0.14, "a", "a", (360.0, 310.0), gap=0.06),
                             Syl(0.24, "a", "a", (380.0, 540.0), h=0.04)]),
    ("an admiring 'ooh'", [Syl(0.6, "u", "o", (300.0, 430.0, 340.0))]),
    ("a happy laugh 'ha-ha-ha'", laugh((440.0, 400.0, 360.0), "a")),
    ("a delighted hum 'mm-mmm!'", [Syl(0.14, "m", "m", (330.0, 360.0), gap=0.05),
                                  Syl(0.36, "m", "e", (300.0, 450.0, 390.0))]),
    ("a high giggle, four notes", laugh((560.0, 590.0, 560.0, 520.0), "i", syl=0.05, h=0.02,
                                        gap=0.035)),
    ("a questioning hum 'hmm?'", [Syl(0.34, "m", "m", (280.0, 390.0), h=0.03)]),
    ("a surprised 'oh!'", [Syl(0.3, "o", "o", (360.0, 540.0, 440.0), h=0.03)]),
    ("a rising 'ooh?!'", [Syl(0.4, "u", "u", (320.0, 580.0))]),
    ("a falling 'whoa'", [Syl(0.5, "u", "a", (480.0, 420.0, 320.0))]),
    ("a ticklish 'hee-ha-ha'", [Syl(0.07, "i", "i", (540.0, 520.0), h=0.02, gap=0.04)] +
                               laugh((470.0, 420.0), "a", syl=0.08, h=0.03, gap=0.04)),
]


# ---------------------------------------------------------------- catalogue

UI = [
    ("ui_00.wav", ui_pop, "button click: a soft pop"),
    ("ui_01.wav", ui_swoosh, "page scroll: a swoosh"),
    ("ui_02.wav", ui_bubbly, "shampoo chosen: bubbly blip"),
    ("ui_03.wav", ui_tada, "photo done: cheerful ta-da chord"),
    ("ui_04.wav", ui_pluck, "tool chosen (shower, towel, dryer, comb, curlers, straightener): bright pluck"),
    ("ui_05.wav", ui_snips, "scissors chosen: snip-snip"),
    ("ui_06.wav", ui_rise, "hair-grow chosen: rising magic shimmer"),
    ("ui_07.wav", ui_bloop, "colour chosen: paint bloop"),
    ("ui_08.wav", ui_decor(0), "decoration picked: two-note bell, up"),
    ("ui_09.wav", ui_decor(1), "decoration picked: three-note bell, up"),
    ("ui_10.wav", ui_decor(2), "decoration picked: three-note bell, down"),
    ("ui_11.wav", ui_decor(3), "decoration picked: bell trill"),
    ("ui_12.wav", ui_decor(4), "decoration picked: bell chord sparkle"),
    ("ui_13.wav", ui_shutter, "camera: soft shutter click-whirr"),
]

TOOLS = [
    ("tool_00.wav", tool_shampoo, "shampoo: soft bubbly lather"),
    ("tool_01.wav", tool_shower, "shower: gentle water rain"),
    ("tool_02.wav", tool_towel, "towel: soft rubbing"),
    ("tool_03.wav", tool_dryer, "hair dryer: blowing air that swings as it is waved"),
    ("tool_04.wav", tool_comb, "comb: two light strokes of ticks"),
    ("tool_05.wav", tool_scissors, "scissors: two crisp snips"),
    ("tool_06.wav", tool_grow, "hair-grow: magic shimmer"),
    ("tool_07.wav", tool_curler, "curlers and straightener: springy twirls and puffs of steam"),
    ("tool_08.wav", tool_brush, "colour brush: soft wet swish"),
]

VOICE_USE = [
    "character chosen", "character chosen", "character chosen",
    "happy reaction, first set", "happy reaction, first set",
    "happy reaction, second set", "happy reaction, second set",
    "spare, not played",
    "surprised reaction", "surprised reaction", "surprised reaction", "surprised reaction",
]


def catalogue():
    """(file, maker(rng or None), description) for every clip, in list order."""
    items = list(UI)
    for i, (what, syllables) in enumerate(VOICE_LINES):
        items.append((f"voice_{i:02d}.wav", ("voice", syllables), f"{VOICE_USE[i]}: {what}"))
    items.extend(TOOLS)
    return items


# ---------------------------------------------------------------- checking


def check(path, group):
    """Returns (seconds, peak dBFS, loudness dBFS) or raises."""
    x = read_wav(path)
    if not x:
        raise ValueError("empty")
    peak = max(abs(v) for v in x)
    peak_db = 20.0 * math.log10(peak) if peak > 0 else -120.0
    level = loudness(x)
    if peak_db > PEAK_CEILING_DB + 0.05:
        raise ValueError(f"peak {peak_db:.1f} dBFS over the ceiling")
    if abs(level - LEVEL[group]) > LEVEL_TOLERANCE:
        raise ValueError(f"loudness {level:.1f} dBFS, {group} clips are levelled to {LEVEL[group]}")
    if x[0] != 0 or x[-1] != 0:
        raise ValueError("does not start and end at zero")
    return len(x) / SR, peak_db, level


def group_of(name):
    return name.split("_")[0]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "audio"))
    args = parser.parse_args()
    out_dir = os.path.normpath(args.out)
    os.makedirs(out_dir, exist_ok=True)

    items = catalogue()
    for seed, (name, maker, _) in enumerate(items):
        rng = random.Random(1000 + seed)
        x = vocalise(maker[1], rng) if isinstance(maker, tuple) else maker(rng)
        write_wav(os.path.join(out_dir, name), x)

    total_bytes = 0
    failures = 0
    print(f"{'file':<14}{'seconds':>8}{'peak dB':>9}{'level dB':>10}  use")
    for name, _, desc in items:
        path = os.path.join(out_dir, name)
        total_bytes += os.path.getsize(path)
        try:
            seconds, peak_db, level = check(path, group_of(name))
            print(f"{name:<14}{seconds:>8.2f}{peak_db:>9.1f}{level:>10.1f}  {desc}")
        except ValueError as err:
            failures += 1
            print(f"{name:<14} FAILED: {err}")
    print(f"{len(items)} clips, {total_bytes / 1024:.0f} KiB in {out_dir}")
    if failures:
        sys.exit(f"{failures} clip(s) failed the check")


if __name__ == "__main__":
    main()
