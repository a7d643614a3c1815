#!/usr/bin/env python3
"""Records what a watched match sounds like and says how much of it is silence.

Starts the game in a virtual display with --play-match --computer-both-sides (the computer plays
both sides and answers the boxes) and its sound sent to a WAV file by the audio library's file
writer instead of a sound card, lets it play for the given minutes, then measures the recording
with sox: its length, its level, and the share of 50 ms stretches that are digital silence
(below -70 dBFS).

    tests/window/record_sound.py BUILD/app/korvalen OUT.wav [--minutes M] [--overs N]
"""
import array
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_driver import start_xvfb  # noqa: E402

SILENT_DBFS = -70.0
WINDOW_SECONDS = 0.05


def arg(name, default):
    return type(default)(sys.argv[sys.argv.index(name) + 1]) if name in sys.argv else default


def silence_share(wav):
    """(seconds, share of silent 50 ms windows) of a recording, read through sox as 16-bit mono."""
    raw = subprocess.run(["sox", "--ignore-length", wav, "-t", "raw", "-b", "16", "-e", "signed", "-c", "1",
                          "-r", "8000", "-"], check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    samples = array.array("h", raw[: len(raw) // 2 * 2])
    n = int(8000 * WINDOW_SECONDS)
    windows = silent = 0
    floor = (10 ** (SILENT_DBFS / 20)) * 32768
    for i in range(0, len(samples) - n + 1, n):
        chunk = samples[i:i + n]
        rms = (sum(s * s for s in chunk) / n) ** 0.5
        windows += 1
        silent += rms < floor
    return len(samples) / 8000, (silent / windows if windows else 1.0)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    game, wav = sys.argv[1], os.path.abspath(sys.argv[2])
    xvfb, display = start_xvfb("auto")
    conf = tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False)
    conf.write(f"[general]\ndrivers = wave\n[wave]\nfile = {wav}\n")
    conf.close()
    env = dict(os.environ, DISPLAY=display, ALSOFT_CONF=conf.name, ALSOFT_DRIVERS="wave", KORVALEN_STORE=":memory:")
    env.pop("SDL_VIDEODRIVER", None)
    env.pop("SDL_AUDIODRIVER", None)
    with open(wav + ".log", "w") as log:
        proc = subprocess.Popen([game, "--play-match", "--computer-both-sides", "--overs", str(arg("--overs", 1))],
                                env=env, stdout=log, stderr=subprocess.STDOUT)
        try:
            proc.wait(timeout=arg("--minutes", 3.0) * 60)
        except subprocess.TimeoutExpired:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
    xvfb.terminate()
    os.unlink(conf.name)
    seconds, share = silence_share(wav)
    print(f"{wav}: {seconds:.0f} s recorded, {100 * share:.0f} % of it digital silence (50 ms windows under "
          f"{SILENT_DBFS:.0f} dBFS)", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
