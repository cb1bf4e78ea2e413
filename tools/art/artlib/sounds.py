"""Music and sound effects, synthesised with sox (repeatable mode) and encoded to mp3."""
import os
import random
import shutil
import subprocess
import tempfile

RATE = "44100"
NOTE_NAMES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def midi(name):
    """"C4" -> 60."""
    n, o = (name[:2], name[2:]) if len(name) > 2 and name[1] == "#" else (name[:1], name[1:])
    return NOTE_NAMES[n] + 12 * (int(o) + 1)


def freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def _sox(args):
    subprocess.run(["sox", "-R"] + [str(a) for a in args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


class Builder:
    """Renders segments to temporary WAVs and joins them into one mp3."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.count = 0

    def seg(self, length, tones, weights=None, effects=()):
        """One segment: tones are synth settings like ("pluck", 523.2); mixed to mono with weights."""
        self.count += 1
        path = os.path.join(self.tmp, "s%05d.wav" % self.count)
        if not tones:
            _sox(["-r", RATE, "-c", 1, "-n", "-c", 1, "-b", 16, path, "synth", "%.4f" % length, "sine", 0, "vol", 0])
            return path
        synth = []
        for t in tones:
            synth += [t[0], "%.3f" % t[1] if not isinstance(t[1], str) else t[1]]
        weights = weights or [1.0 / len(tones)] * len(tones)
        remix = ",".join("%dv%.3f" % (i + 1, w) for i, w in enumerate(weights))
        _sox(["-r", RATE, "-c", len(tones), "-n", "-c", 1, "-b", 16, path, "synth", "%.4f" % length] + synth
             + ["remix", remix] + list(effects))
        return path

    def join(self, paths, out, post=(), bitrate=96):
        tmp_out = os.path.join(self.tmp, "joined.wav")
        _sox(paths + [tmp_out] + list(post))
        _sox([tmp_out, "-C", bitrate, out])


# ---- music ----

CHORDS = {
    "C": [0, 4, 7], "Am": [9, 12, 16], "F": [5, 9, 12], "G": [7, 11, 14], "Dm": [2, 5, 9],
    "Em": [4, 7, 11], "Bb": [10, 14, 17], "E": [4, 8, 11],
}


def _melody_notes(rnd, chord, key_root, steps, scale):
    """A bar of melody: chord tones on strong beats, scale steps between, some rests."""
    notes = []
    prev = None
    for i in range(steps):
        strong = i % 2 == 0
        if not strong and rnd.random() < 0.3:
            notes.append(None)
            continue
        if strong or prev is None:
            pool = [key_root + 12 + c for c in CHORDS[chord]]
        else:
            pool = [n for n in (key_root + 12 + s for s in scale) if prev is not None and abs(n - prev) <= 4] or [prev]
        n = rnd.choice(pool)
        notes.append(n)
        prev = n
    return notes


def music(out, bpm, key_root, progression, bars, seed, scale, bass_pattern, lead="pluck"):
    rnd = random.Random(seed)
    eighth = 60.0 / bpm / 2
    tmp = tempfile.mkdtemp(prefix="sn_music_")
    try:
        b = Builder(tmp)
        paths = []
        phrase = [_melody_notes(rnd, progression[i % len(progression)], key_root, 8, scale) for i in range(len(progression) * 2)]
        for bar in range(bars):
            chord = progression[bar % len(progression)]
            mel = phrase[bar % len(phrase)]
            if bar == bars - 1:  # resolve on the tonic so the loop closes
                mel = mel[:6] + [key_root + 12, None]
            for i in range(8):
                tones, weights = [], []
                m = mel[i]
                if m is not None:
                    tones.append((lead, freq(m + 12)))
                    weights.append(0.55)
                bass_i = bass_pattern[i]
                if bass_i is not None:
                    tones.append(("pluck", freq(key_root - 12 + CHORDS[chord][bass_i])))
                    weights.append(0.5)
                # soft off-beat chord tone for movement
                if i % 2 == 1:
                    tones.append(("pluck", freq(key_root + CHORDS[chord][(i // 2) % 3])))
                    weights.append(0.22)
                paths.append(b.seg(eighth, tones, weights, effects=["fade", "0", "%.4f" % eighth, "0.012"]))
        b.join(paths, out, post=["reverb", "25", "50", "60", "gain", "-n", "-3"])
    finally:
        shutil.rmtree(tmp)


def jingle(out, notes, step, tail=0.8, timbre="pluck", reverb=True):
    """A short phrase: notes are midi numbers or lists of them (chords), None = rest."""
    tmp = tempfile.mkdtemp(prefix="sn_jingle_")
    try:
        b = Builder(tmp)
        paths = []
        for i, n in enumerate(notes):
            length = step if i < len(notes) - 1 else step + tail
            if n is None:
                paths.append(b.seg(length, []))
                continue
            chord = n if isinstance(n, (list, tuple)) else [n]
            paths.append(b.seg(length, [(timbre, freq(m)) for m in chord], None,
                               effects=["fade", "0", "%.4f" % length, "%.4f" % min(0.05, length / 3)]))
        post = (["reverb", "30", "50", "70"] if reverb else []) + ["gain", "-n", "-3"]
        b.join(paths, out, post=post)
    finally:
        shutil.rmtree(tmp)


def tone(out, length, synth_args, effects=(), channels=1):
    """A single synth call: synth_args is the synth argument list after the length."""
    _sox(["-r", RATE, "-c", channels, "-n", "-c", 1, "-C", 96, out, "synth", "%.3f" % length] + list(synth_args)
         + (["remix", "-"] if channels > 1 else []) + list(effects) + ["gain", "-n", "-3"])


def _n(s):
    return midi(s)


def effects():
    """name -> function(path) writing that effect."""
    E = {}

    def add(name, fn):
        E[name] = fn

    add("button", lambda p: tone(p, 0.09, ["sine", "1400-700"], ["fade", "0", "0.09", "0.06"]))
    add("dialog", lambda p: jingle(p, [_n("G5"), _n("D6")], 0.07, 0.25))
    add("Popout", lambda p: tone(p, 0.14, ["sine", "320-1100"], ["fade", "0.005", "0.14", "0.06"]))
    add("UI_buttonstart", lambda p: jingle(p, [_n("C5"), _n("E5"), _n("G5"), [_n("C6"), _n("E6")]], 0.07, 0.5))
    add("TimeFly", lambda p: tone(p, 0.5, ["pinknoise"], ["sinc", "800-3000", "fade", "q", "0.15", "0.5", "0.3"]))
    add("LotteryGet", lambda p: jingle(p, [_n("E6"), _n("G6"), _n("C7"), _n("E7"), [_n("C7"), _n("G7")]], 0.06, 0.7))
    add("Readygo", lambda p: jingle(p, [_n("C5"), None, _n("C5"), None, [_n("G5"), _n("C6")]], 0.18, 0.5, timbre="square"))
    add("Clouddisappear", lambda p: tone(p, 0.7, ["pinknoise"], ["sinc", "300-2500", "fade", "q", "0.05", "0.7", "0.5", "vol", "0.7"]))
    add("ShowTime", lambda p: jingle(p, [_n("G4"), _n("C5"), _n("E5"), [_n("G5"), _n("C6"), _n("E6")]], 0.1, 0.7, timbre="square"))
    add("EliminateSelcet", lambda p: tone(p, 0.07, ["sine", "880-1320"], ["fade", "0", "0.07", "0.04"]))
    add("FalseMove", lambda p: jingle(p, [_n("E3"), _n("C3")], 0.12, 0.12, timbre="triangle", reverb=False))
    add("HighLight", lambda p: tone(p, 0.4, ["triangle", "1500-2600", "triangle", "2000-3200"], ["fade", "0.01", "0.4", "0.3"], channels=2))
    add("ReArrange", lambda p: jingle(p, [_n("C5"), _n("E5"), _n("G5"), _n("C6"), _n("G5"), _n("E5"), _n("C5")], 0.05, 0.3))
    add("getEliminate", lambda p: jingle(p, [[_n("C6"), _n("G6")]], 0.05, 0.35))
    add("Buff_Shizi", lambda p: tone(p, 0.45, ["sine", "2200-200", "brownnoise"], ["fade", "0", "0.45", "0.3"], channels=2))
    add("fubenzhadan", lambda p: tone(p, 0.6, ["brownnoise", "sine", "90-40"], ["fade", "0", "0.6", "0.5"], channels=2))
    add("fuben_10s", lambda p: jingle(p, [_n("A5"), None, _n("A5"), None, _n("A5")], 0.12, 0.1, timbre="square", reverb=False))
    add("TimeOver", lambda p: jingle(p, [_n("G5"), _n("E5"), _n("C5")], 0.16, 0.5, timbre="square"))
    add("In_a_rowError", lambda p: tone(p, 0.3, ["square", "180", "square", "190"], ["fade", "0", "0.3", "0.1", "vol", "0.6"], channels=2))
    combo = {"Combo_Good": ["C5", "E5"], "Combo_Cool": ["C5", "E5", "G5"], "Combo_Prefect": ["C5", "E5", "G5", "C6"],
             "Combo_Incredible": ["D5", "F#5", "A5", "D6", "F#6"], "Combo_Unbelievable": ["E5", "G#5", "B5", "E6", "G#6", "B6"]}
    for name, ns in combo.items():
        add(name, lambda p, ns=ns: jingle(p, [_n(x) for x in ns[:-1]] + [[_n(ns[-1]), _n(ns[0]) + 12]], 0.06, 0.6))
    for i in (1, 2, 3):
        base = ["C6", "E6", "G6"][i - 1]
        add("charm_star_impacts%d" % i, lambda p, base=base: jingle(p, [[_n(base), _n(base) - 12]], 0.05, 0.6))
    add("charm_star_burst", lambda p: jingle(p, [_n("C6"), _n("E6"), _n("G6"), _n("C7"), [_n("E7"), _n("G7"), _n("C7")]], 0.04, 0.9))
    add("scene_born", lambda p: tone(p, 0.9, ["sine", "400-1600", "triangle", "800-3200"], ["tremolo", "12", "40", "fade", "0.05", "0.9", "0.5"], channels=2))
    add("First_haoqi", lambda p: tone(p, 0.45, ["sine", "600-1100"], ["fade", "0.02", "0.45", "0.15"]))
    for i in range(1, 5):
        root = [_n("C5"), _n("E5"), _n("G5"), _n("C6")][i - 1]
        add("A_combo%d" % i, lambda p, root=root: jingle(p, [root, [root + 7, root + 12]], 0.05, 0.35))
    add("SpecialBorn", lambda p: jingle(p, [_n("G5"), _n("B5"), _n("D6"), [_n("G6"), _n("D7")]], 0.05, 0.6))
    add("Buff_Hengzong", lambda p: tone(p, 0.35, ["sine", "2600-300", "square", "1300-150"], ["fade", "0", "0.35", "0.2", "vol", "0.8"], channels=2))
    scale = [0, 2, 4, 7, 9]
    for i in range(1, 12):
        m = _n("C5") + 12 * ((i - 1) // 5) + scale[(i - 1) % 5]
        add("In_a_row%d" % i, lambda p, m=m: jingle(p, [[m, m + 12]], 0.05, 0.3))
    add("SkillUp", lambda p: jingle(p, [_n("C5"), _n("G5"), _n("C6"), _n("E6"), [_n("G6"), _n("C7")]], 0.05, 0.6))
    return E


def all_music():
    """name -> function(path)."""
    pent = [0, 2, 4, 7, 9, 12]
    return {
        "mainmusic": lambda p: music(p, 120, _n("C4"), ["C", "Am", "F", "G"], 16, 101, pent, [0, None, 2, None, 1, None, 2, None]),
        "fightmusic": lambda p: music(p, 136, _n("F4") - 12, ["F", "Dm", "Bb", "C"], 18, 202, pent, [0, 2, None, 2, 1, 2, None, 2]),
        "pkmusic": lambda p: music(p, 144, _n("A3"), ["Am", "F", "C", "E"], 18, 303, [0, 3, 5, 7, 10, 12], [0, None, 0, 2, None, 2, 1, None]),
        "FightWin": lambda p: jingle(p, [_n("C5"), _n("E5"), _n("G5"), None, _n("E5"), _n("G5"), [_n("C6"), _n("E6"), _n("G6")]], 0.13, 1.4, timbre="square"),
        "FightFail": lambda p: jingle(p, [_n("G4"), _n("F#4"), _n("F4"), [_n("E4"), _n("C4")]], 0.3, 1.2, timbre="triangle"),
    }
