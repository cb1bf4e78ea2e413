#!/usr/bin/env python3
"""Each main window, opened with --open and shot under the offscreen driver, draws a frame that
differs from the main screen's. A window not registered yet is reported and skipped."""
import os
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

WINDOWS = ["UI_Lottery", "UI_Main_Activity", "UI_Main_Setting", "UI_PK_Challenge", "UI_Main_Pack",
           "UI_Common_ShopCenter"]
FRAMES = "240"
# A pop-up over a dimmed screen changes most of it; a stray clock digit changes almost nothing.
MIN_CHANGED = 0.05


def read_png(path):
    """Pixels of an 8-bit, non-interlaced RGB or RGBA PNG as (width, height, channels, rows)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(path + ": only 8-bit RGB(A) without interlace is read")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows


def changed_share(a, b):
    wa, ha, ca, ra = a
    wb, hb, cb, rb = b
    if (wa, ha) != (wb, hb):
        return 1.0
    changed = 0
    for y in range(ha):
        for x in range(wa):
            if ra[y][x * ca:x * ca + 3] != rb[y][x * cb:x * cb + 3]:
                changed += 1
    return changed / float(wa * ha)


def shoot(game, content, work, name):
    shot = os.path.join(work, name + ".png")
    run = subprocess.run([game, "--content", content, "--writable", os.path.join(work, "save-" + name),
                          "--seed", "1", "--open", name, "--screenshot", shot, "--frames", FRAMES],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, universal_newlines=True, timeout=120)
    return name, run.returncode, run.stderr, shot


def main():
    game, content = sys.argv[1], sys.argv[2]
    env = os.environ
    env.update({"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "SDL_RENDER_DRIVER": "software"})
    with tempfile.TemporaryDirectory(prefix="sn-shots-") as work:
        with ThreadPoolExecutor(max_workers=4) as pool:
            results = list(pool.map(lambda name: shoot(game, content, work, name), ["UI_Main"] + WINDOWS))
        failures = []
        main_name, main_code, main_err, main_shot = results[0]
        if main_code != 0:
            print("the main screen could not be shot:\n" + main_err)
            return 1
        main_pixels = read_png(main_shot)
        for name, code, err, shot in results[1:]:
            if code != 0 and "no window is registered as " + name in err:
                print("[  PENDING ] %s: not registered yet, skipped" % name)
                continue
            if code != 0:
                failures.append("%s: the game failed (%d): %s" % (name, code, err.strip().splitlines()[-1:]))
                continue
            share = changed_share(main_pixels, read_png(shot))
            print("%s: %.1f%% of the frame differs from the main screen" % (name, share * 100))
            if share < MIN_CHANGED:
                failures.append("%s: its frame is the main screen's (%.2f%% differs)" % (name, share * 100))
        for failure in failures:
            print("FAIL " + failure)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
