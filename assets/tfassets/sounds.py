"""Sound effects (sox), voices and laughs (espeak-ng) and music loops, encoded as MP3 by lame."""
import math
import struct
import subprocess
import wave
import io

RATE = 22050
PACKAGES = {"sox": "sox", "lame": "lame", "espeak-ng": "espeak-ng"}

# sox synth chains by kind of effect; {d} is the length in seconds, {f} the pitch in Hz,
# {f2} a second pitch. Every chain ends in a fade so the effect never clicks.
RECIPES = {
    "click": "synth {d} sine {f} fade q 0.002 {d} {d9}",
    "pop": "synth {d} sine {f}:{f2} fade q 0.005 {d} {d9}",
    "tone": "synth {d} sine {f} fade h 0.02 {d} {d5}",
    "sweep": "synth {d} sine {f}:{f2} fade h 0.02 {d} {d3}",
    "whoosh": "synth {d} pinknoise band {f} {f2} fade h {d3} {d} {d5}",
    "splash": "synth {d} brownnoise highpass {f} fade q 0.01 {d} {d9}",
    "rub": "synth {d} pinknoise lowpass {f} tremolo 11 70 fade h 0.05 {d} 0.1",
    "alarm": "synth {d} square {f} tremolo 7 100 lowpass 3000 vol 0.5 fade h 0.01 {d} 0.05",
    "chime": "synth {d} pluck {f} fade q 0.001 {d} {d5}",
    "sparkle": "synth {d} sine {f}:{f2} tremolo 24 90 fade q 0.01 {d} {d5}",
    "engine": "synth {d} sawtooth {f} tremolo 23 50 lowpass 700 vol 0.8 fade h 0.1 {d} 0.2",
    "horn": "synth {d} square {f} lowpass 1400 vol 0.5 fade h 0.02 {d} 0.08",
    "pour": "synth {d} pinknoise lowpass {f} tremolo 7 45 fade h 0.1 {d} 0.2",
    "fire": "synth {d} brownnoise lowpass {f} tremolo 3 55 fade h 0.2 {d} 0.3",
    "knock": "synth {d} brownnoise lowpass {f} fade q 0 {d} {d9}",
    "thud": "synth {d} sine {f}:{f2} fade q 0 {d} {d9}",
    "hiss": "synth {d} whitenoise highpass {f} vol 0.6 fade h 0.03 {d} {d3}",
    "shatter": "synth {d} whitenoise highpass {f} tremolo 31 80 fade q 0 {d} {d9}",
    "snore": "synth {d} brownnoise lowpass {f} tremolo 0.7 100 fade h 0.2 {d} 0.3",
    "clap": "synth 0.04 whitenoise band {f} 900 fade q 0 0.04 0.035 pad 0 0.16 repeat {n}",
    "tap": "synth 0.05 brownnoise lowpass {f} fade q 0 0.05 0.045 pad 0 0.12 repeat {n}",
    "wobble": "synth {d} triangle {f} tremolo 9 60 fade h 0.02 {d} {d3}",
    "rattle": "synth {d} pinknoise band {f} {f2} tremolo 14 85 fade h 0.05 {d} 0.25",
}
# Notes of the short tunes (MIDI numbers, 0 = rest), one beat each.
NOTE_TABLES = {
    "fanfare": [72, 76, 79, 84],
    "sad": [67, 63, 60, 55],
    "jingle": [84, 88, 91, 96, 91, 96],
}


def _encode(wav_bytes, bitrate):
    command = ["lame", "--quiet", "--noreplaygain", "-t", "--cbr", "-b", str(bitrate),
               "-m", "m", "--resample", "22.05", "-", "-"]
    return subprocess.run(command, input=wav_bytes, capture_output=True, check=True).stdout


def _sox(entry):
    d = float(entry.get("dur", 0.3))
    chain = RECIPES[entry["kind"]].format(
        d=d, d3=round(d / 3, 3), d5=round(d / 2, 3), d9=round(d * 0.9, 3),
        f=entry.get("freq", 800), f2=entry.get("freq2", 400), n=entry.get("repeat", 1))
    command = ["sox", "-R", "-D", "-n", "-r", str(RATE), "-c", "1", "-b", "16", "-t", "wav", "-"]
    command += chain.split() + ["gain", "-n", str(entry.get("gain", -3))]
    return subprocess.run(command, capture_output=True, check=True).stdout


def _espeak(entry):
    command = ["espeak-ng", "-v", entry.get("voice", "en-us+m3"), "-s", str(entry.get("speed", 150)),
               "-p", str(entry.get("pitch", 70)), "--stdout", entry["text"]]
    raw = subprocess.run(command, capture_output=True, check=True).stdout
    trim = ["sox", "-R", "-D", "-t", "wav", "-", "-r", str(RATE), "-c", "1", "-b", "16", "-t", "wav", "-",
            "silence", "1", "0.02", "1%", "reverse", "silence", "1", "0.02", "1%", "reverse",
            "gain", "-n", "-2"]
    return subprocess.run(trim, input=raw, capture_output=True, check=True).stdout


def _wav(samples):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))
    return buffer.getvalue()


def _tone(samples, start, length, midi, gain, shape):
    freq = 440.0 * 2 ** ((midi - 69) / 12)
    count = int(length * RATE)
    first = int(start * RATE)
    for i in range(count):
        if first + i >= len(samples):
            break
        x = i / RATE
        envelope = min(1.0, x / 0.01) * math.exp(-3.0 * x / length)
        wave_value = math.sin(2 * math.pi * freq * x)
        if shape == "bell":
            wave_value += 0.3 * math.sin(4 * math.pi * freq * x)
        samples[first + i] += gain * envelope * wave_value


def _melody(entry):
    """A loop of melody over a bass line; the last beat rings into the first without a gap."""
    beat = 60.0 / entry["tempo"]
    melody, bass = entry["melody"], entry["bass"]
    samples = [0.0] * int(len(melody) * beat * RATE)
    for i, note in enumerate(melody):
        if note:
            _tone(samples, i * beat, beat * 0.95, note, 0.32, "bell")
    bar = len(melody) // len(bass)
    for i, note in enumerate(bass):
        _tone(samples, i * bar * beat, bar * beat, note, 0.22, "sine")
    return _wav(samples)


def _notes(entry):
    notes = NOTE_TABLES[entry["tune"]]
    beat = entry.get("beat", 0.12)
    samples = [0.0] * int((len(notes) * beat + 0.4) * RATE)
    for i, note in enumerate(notes):
        _tone(samples, i * beat, beat + 0.4, note, 0.45, "bell")
    return _wav(samples)


MAKERS = {"voice": _espeak, "music": _melody, "notes": _notes}


def make(entry):
    maker = MAKERS.get(entry["kind"], _sox)
    return {entry["name"]: _encode(maker(entry), entry.get("bitrate", 48))}
