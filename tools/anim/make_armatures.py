#!/usr/bin/env python3
"""Writes the armature files of the board, its cells and the level endings into
content/Animation (our ".ExportJson" format, docs/armature-format.md).

Deterministic; run again after changing a table below. Files other tools or people wrote
are never touched: only the names listed here are written.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "Animation")


def key(frame, **kw):
    k = {"frame": frame}
    k.update(kw)
    return k


def part(picture, *keys):
    return {"picture": picture, "keys": list(keys)}


def movement(name, frames, parts=(), pictures=(), loop=False, events=()):
    m = {"name": name, "duration": frames}
    if loop:
        m["loop"] = True
    if parts:
        m["parts"] = list(parts)
    if pictures:
        m["pictures"] = list(pictures)
    if events:
        m["events"] = [{"name": n, "frame": f} for n, f in events]
    return m


def still(name, picture, frames=60, loop=True):
    return movement(name, frames, [part(picture, key(0), key(frames))], loop=loop)


def sheet(prefix, count, step=3):
    return [{"frame": i * step, "picture": "%s_%02d.png" % (prefix, i + 1)} for i in range(count)]


def piece(picture):
    """A matchable piece: idle, selected, hint, clear, arrive and fall."""
    return [
        still("normal", picture),
        movement("dianji", 16, [part(picture, key(0), key(6, scaleX=1.18, scaleY=1.18), key(16, scaleX=1.05, scaleY=1.05)),
                                part("UI_xiaochu_xuanzhong.png", key(0, opacity=0), key(6), key(16))]),
        movement("tishi", 40, [part(picture, key(0), key(10, scaleX=1.12, scaleY=0.9), key(20, scaleX=0.92, scaleY=1.1), key(30), key(40)),
                               part("UI_xiaochu_tishi.png", key(0, opacity=0), key(10), key(30), key(40, opacity=0))], loop=True),
        movement("xiaoshi", 18, [part(picture, key(0), key(6, scaleX=1.25, scaleY=1.25), key(18, scaleX=0.2, scaleY=0.2, opacity=0))],
                 pictures=sheet("TeXiao_Baozha02", 6, 3)),
        movement("arrive", 10, [part(picture, key(0, scaleX=1.1, scaleY=0.85), key(5, scaleX=0.95, scaleY=1.08), key(10))]),
        movement("down", 10, [part(picture, key(0, scaleX=0.92, scaleY=1.1), key(10))]),
    ]


def fixed_levels(prefix, levels, breaking_sheet="TeXiao_Baozha"):
    """A blocker or cover that loses layers: nomalN holds layer N, xueliangN breaks to N."""
    moves = []
    for n in levels:
        moves.append(still("nomal%d" % n, "%s_hp%d.png" % (prefix, n)))
    for n in range(1, max(levels)):
        shown = n if n in levels else min(l for l in levels if l >= n)
        moves.append(movement("xueliang%d" % n, 14, [part("%s_hp%d.png" % (prefix, shown),
                                                          key(0, scaleX=1.15, scaleY=1.15), key(14))]))
    first = "%s_hp%d.png" % (prefix, min(levels))
    moves.append(movement("xueliang0", 18, [part(first, key(0), key(18, scaleX=1.3, scaleY=1.3, opacity=0))],
                          pictures=sheet(breaking_sheet, 6, 3)))
    return moves


def sweep(picture, frames=20):
    return [movement("play", frames, [part(picture, key(0, scaleX=0.3, scaleY=1, opacity=0), key(6, scaleX=1.2, scaleY=1),
                                           key(frames, scaleX=1.6, scaleY=0.6, opacity=0))])]


def banner(picture):
    return [movement("play", 90, [part(picture, key(0, scaleX=0.2, scaleY=0.2, opacity=0),
                                       key(12, scaleX=1.15, scaleY=1.15), key(20), key(70), key(90, y=40, opacity=0))])]


ARMATURES = {
    "UI_xiaochu_hong": piece("UI_xiaochu_hong.png"),
    "UI_xiaochu_huang": piece("UI_xiaochu_huang.png"),
    "UI_xiaochu_kafei": piece("UI_xiaochu_kafei.png"),
    "UI_xiaochu_lan": piece("UI_xiaochu_lan.png"),
    "UI_xiaochu_lv": piece("UI_xiaochu_lv.png"),
    "UI_xiaochu_zi": piece("UI_xiaochu_zi.png"),
    "UI_xiaochu_jiangluosan": piece("UI_xiaochu_qiqiu.png"),
    "UI_xiaochu_binggan": fixed_levels("UI_xiaochu_binggan", [1, 2]),
    "UI_xiaochu_buding": fixed_levels("UI_xiaochu_buding", [1, 2, 3]),
    "UI_xiaochu_bingkua": fixed_levels("UI_xiaochu_bingkuai", [1, 2, 3], "TeXiao_Baozha03"),
    "UI_xiaochu_suo": [still("cName", "UI_xiaochu_suo.png"),
                       movement("xueliang0", 16, [part("UI_xiaochu_suo.png", key(0), key(16, scaleX=1.4, scaleY=1.4, opacity=0))])],
    "UI_xiaochu_hengxiao2": [still("play", "UI_xiaochu_hengxiao.png")],
    "UI_xiaochu_zongxiao2": [still("play", "UI_xiaochu_zongxiao.png")],
    "UI_xiaochu_baozhaxiao": [movement("play", 40, [part("UI_xiaochu_baozha_guang.png", key(0), key(20, scaleX=1.1, scaleY=1.1, opacity=200), key(40))], loop=True)],
    "UI_xiaochu_tesu": [movement("play", 60, [part("UI_xiaochu_tesu.png", key(0), key(60, rotation=360))], loop=True)],
    "UI_xiaochu_tesu2": [movement("play", 60, [part("UI_xiaochu_tesu.png", key(0), key(60, rotation=360))], loop=True),
                         movement("xiaoshi", 20, [part("UI_xiaochu_tesu.png", key(0), key(20, scaleX=1.8, scaleY=1.8, rotation=180, opacity=0))])],
    "specialgemsEliminate": [movement("play", 24, [part("TeXiao_guangshu.png", key(0, scaleX=0.2, opacity=0), key(8, scaleX=1.2), key(24, scaleX=2, opacity=0))],
                                      pictures=sheet("TeXiao_Baozha03", 8, 3))],
    "specialBangEliminate": [movement("play", 24, pictures=sheet("TeXiao_Baozha", 8, 3))],
    "UI_xiaochu_xialuodian": [movement("tishi", 40, [part("UI_xiaochu_xialuodian.png", key(0), key(20, y=-6), key(40))], loop=True)],
    "UI_xiaochu_jinbiqu": [still("normal", "UI_xiaochu_jinbiqu.png"),
                           movement("play", 20, [part("UI_xiaochu_jinbiqu.png", key(0), key(10, scaleX=1.3, scaleY=1.3), key(20))])],
    "UI_xiaochu_chuansong_down": [movement("chuansong_down", 40, [part("UI_xiaochu_chuansong_down.png", key(0), key(20, opacity=150), key(40))], loop=True)],
    "UI_xiaochu_chuansong_up": [movement("chuansong_up", 40, [part("UI_xiaochu_chuansong_up.png", key(0), key(20, opacity=150), key(40))], loop=True)],
    # The light turning behind the opened liveness gift; the gift shows at "show".
    "TeXiao_libao_guang": [movement("play", 36, pictures=sheet("TeXiao_fuben_liheguangxiao0", 6, 6), loop=True, events=[("show", 12)])],
    "NewGuid_ShouShi": [movement("newguid_dianji", 40, [part("NewGuid_ShouShi.png", key(0), key(12, scaleX=0.85, scaleY=0.85), key(24), key(40))], loop=True)],
    "fight_success": banner("banner_success.png"),
    "fight_feild": banner("banner_fail.png"),
    "fight_showtime": banner("banner_showtime.png"),
    "TeXiao_bushujiangli_tuowei": [movement("play", 30, [part("sparkle.png", key(0), key(15, scaleX=1.3, scaleY=1.3), key(30))], loop=True),
                                   movement("dead", 12, [part("sparkle.png", key(0), key(12, scaleX=2, scaleY=2, opacity=0))])],
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, movements in sorted(ARMATURES.items()):
        doc = {"name": name, "movements": movements}
        with open(os.path.join(OUT, name + ".ExportJson"), "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False, indent=1, sort_keys=False)
            f.write("\n")
    print("wrote %d armatures to %s" % (len(ARMATURES), OUT))


if __name__ == "__main__":
    main()
