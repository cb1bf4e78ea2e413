"""Writes docs/art.md: the hand-written guide below plus the generated file catalogue."""
import os

from artlib import board

HEAD = """# Content art and sounds

Every picture, sprite sheet, bitmap font and sound under `content/UIImage`, `content/Icon`,
`content/res`, `content/fonts` and `content/Music` is made by our generator; the files are
committed, so building the game does not need it.

## Regenerating

```sh
python3 tools/art/make_art.py            # everything (about a minute; uses every core)
python3 tools/art/make_art.py --only Music/   # a subset, by path text (no clean-up, no docs)
```

- Needs Debian's `python3-pil` (Pillow) and `sox` with `libsox-fmt-mp3`; `./run setup` installs them.
  A Python from a version manager that lacks Pillow hands over to `/usr/bin/python3` by itself.
  Letters and digits are drawn from the system font of `fonts-wqy-microhei`; the font file is not
  copied into the repository.
- The output is deterministic: the same packages give byte-identical files (sox runs in its
  repeatable mode, random choices use fixed seeds).
- Files it made before and no longer makes are deleted (the list is `tools/art/outputs.txt`).
  It stops when two outputs share a file name, and warns when one of its names also exists in
  another content folder, since files are found by name alone across all folders.
- It also writes this file and `tools/art/preview/board_preview.png` (a board with holes, laid
  out with the frame rules below).

Source layout: `tools/art/catalogue.py` lists every output with its purpose (the tables below
come from it); `tools/art/artlib/` holds the drawing code (`paint` shading and text, `pieces`,
`board`, `fx` effect frames, `ui` widgets, `icons`, `scenes` backgrounds/characters/word art,
`fonts`, `sheets` packing, `sounds`).

## Conventions for layout and armature authors

- Board cells are 68 x 68 and every piece, blocker and overlay is drawn for a 68 x 68 cell
  with its centre on the cell centre (pictures of another size say so below, and are centred
  too unless stated).
- Overlays (ice, lock, special marks, selection ring) are drawn to be laid over the piece
  picture; the bomb halos (96 x 96) go behind it (z -1). Grid covers go under the piece.
- Each colour has its own shape as well as its own colour, so players who confuse colours can
  still tell them apart: 1 red round, 2 yellow star, 3 brown square, 4 blue diamond,
  5 green hexagon, 6 purple heart.
- Buttons come as `_n` (normal) and `_p` (pressed) pairs of the same size; the pressed face sits
  3 px lower. Grey buttons are for disabled states.
- Bars: a track (`bar_bg_*`) and fills of the same size, so a loading bar can clip the fill by
  percent over the track.
- Fight and map backgrounds are 640 x 1136 JPEGs. The board rectangle of the fight background
  is not drawn into the picture: the board is made of the tiles below.
- Word art is cropped tight; centre it where it should appear.
- Goods icons are named "Goods_<goodid>.png" (in `Icon`): that is the `icon` cell of each
  goods row. The title-bar and start-game currency icons keep the names the game asks for
  ("UI_top_jinbi.png", "UI_top_zhuangshi.png"; also "UI_top_zuanshi.png", "UI_top_tili.png").
- The Fuben tap pieces (armatures "UI_dianji_hong" .. "UI_dianji_lv") use the piece pictures
  "UI_xiaochu_<colour>.png"; their gift pieces have pictures of their own.
- On the PK board the player's camp is warm pink (matching the red count) and the opponent's
  blue (the blue count).

Pictures for the armatures' movements, as a guide:

| Armature | Movement | Picture |
|---|---|---|
| UI_xiaochu_<colour> | normal, dianji, tishi, xiaoshi | UI_xiaochu_<colour>.png (dianji adds UI_xiaochu_xuanzhong.png, tishi UI_xiaochu_tishi.png, xiaoshi scales it away with TeXiao_Baozha02 frames) |
| UI_xiaochu_jiangluosan | all | UI_xiaochu_qiqiu.png |
| UI_xiaochu_binggan | nomal2 / nomal1 / xueliang0 | UI_xiaochu_binggan_hp2.png / _hp1.png / TeXiao_Baozha frames |
| UI_xiaochu_bingkua | nomal1..3 | UI_xiaochu_bingkuai_hp1..3.png |
| UI_xiaochu_buding | nomal1 / nomal3 (and 2) | UI_xiaochu_buding_hp1.png / _hp3.png (_hp2.png) |
| UI_xiaochu_suo | cName, xueliang0 | UI_xiaochu_suo.png |
| UI_xiaochu_hengxiao2 / zongxiao2 | play | UI_xiaochu_hengxiao.png / UI_xiaochu_zongxiao.png |
| UI_xiaochu_baozhaxiao | play | UI_xiaochu_baozha_guang.png (behind the piece) |
| UI_xiaochu_tesu, UI_xiaochu_tesu2 | play | UI_xiaochu_tesu.png |
| specialgemsEliminate, specialBangEliminate | play | TeXiao_guangshu.png, TeXiao_Baozha03 frames |
| UI_xiaochu_xialuodian / jinbiqu | tishi / normal, play | UI_xiaochu_xialuodian.png / UI_xiaochu_jinbiqu.png |
| UI_xiaochu_chuansong_down / _up | chuansong_down / _up | UI_xiaochu_chuansong_down.png / _up.png |
| UI_dianji_libao_<colour><level>, UI_dianji_zhadan | all | the picture of the same name; TeXiao_lihe_baozha frames on xiaoshi |
| TeXiao_dianji_zhadanbaozha, TeXiao_Tongyong_Baozha | play | TeXiao_Baozha frames |
| TeXiao_fuben_liheguangxiao, TeXiao_libao_guang | play | TeXiao_fuben_liheguangxiao0 frames |
| xiaowanzi_stand | idle1, idle2 / happy / fail, sad | xiaowanzi_idle.png / _happy.png / _sad.png |
| tutu_stand / tutu_half | all | tutu_stand.png / tutu_half.png |
| guliwenzi | good .. unbelivable | word_good.png .. word_unbelievable.png |
| fight_success / fight_feild / fight_showtime | play | banner_success.png / banner_fail.png / banner_showtime.png |
| tutu_half | readygo / timeout | banner_readygo.png / banner_timeout.png over tutu_half.png |
| PK_tiaozhanchenggong | play | banner_pk_win.png |
| UI_Fight_Success_Stars | star0..star3 | star_full_l.png, star_empty_l.png, sparkle.png |
| UI_jiesuoguanka_yun, sence_yun | all | map_cloud.png, map_cloud_small.png |
| UI_guanka_biaozhi | out, normal, in | map_marker.png |
| UI_top_jinbi / _zuanshi / _tili | play | the icons of the same name |
| NewGuid_ShouShi | newguid_dianji | NewGuid_ShouShi.png |

## Board tiles and frame ("board.plist" / "board.png")

The checkerboard tiles are 68 x 68 and cover their cell fully: "board0_rect.png" for x + y even,
"board0_rect1.png" for odd; on the PK board "board0_rect_Player.png" (warm pink, the player's
camp) and "board0_rect_Enemy.png" (blue, the opponent's).

The frame is a band 10 px wide drawn just outside the cells, so it runs around the board and
around every hole. Each corner of each cell draws at most one piece, chosen by the corner rule
(side neighbour S, vertical neighbour V, diagonal D). Positions are relative to the cell centre,
y up, rotation clockwise in degrees:

| Case at the corner | Frame | Anchor | Top-right | Top-left | Bottom-right | Bottom-left |
|---|---|---|---|---|---|---|
| none of S, D, V (outer corner) | board0_outside.png (68 x 68) | centre | 0 at (34, 34) | 270 at (-34, 34) | 90 at (34, -34) | 180 at (-34, -34) |
| S only (edge along S: top or bottom side) | board0_edge.png (34 x 10) | lower-left | 0 at (0, 34) | 0 at (-34, 34) | 180 at (34, -34) | 180 at (0, -34) |
| no S, D present (inner corner) | board0_inside.png (34 x 34) | lower-left | 90 at (34, 34) | 180 at (-34, 34) | 0 at (34, -34) | 270 at (-34, -34) |
| V only (edge along V: left or right side) | board0_edge.png | lower-left | 90 at (34, 34) | 270 at (-34, 0) | 90 at (34, 0) | 270 at (-34, -34) |

How the pieces are drawn, so the table can be checked: the edge band's bottom row touches the
cell and its top row is outside (drawn for a top side); the inside piece is an L of two bands
along its left and bottom sides, its lower-left corner on the cell corner; the outside piece is
centred on the corner and holds the two half-bands of the cell's top and right sides plus the
rounded corner between them. Every exposed half-side of a cell is covered exactly once.
`tools/art/artlib/board.py` (`place`, `compose`) is a reference layout in Python. Rotated pieces
are drawn with nearest filtering (as the game does), which suits their right angles.

## Sprite sheets

A sheet is "X.plist" (JSON) beside "X.png": `{"texture": "X.png", "frames": {"name.png":
{"x", "y", "w", "h", "rotated": false, "offsetX": 0, "offsetY": 0, "sourceW", "sourceH"}}}`.
Frames are packed on shelves with 2 px padding, untrimmed (offsets 0, source size = frame
size), never rotated. Frame names are unique across all sheets.

The preloaded effect sheets hold frame-by-frame animations for armatures, frames numbered from
01, to be shown about 1/20 s each:

| Sheet | Frames | Look |
|---|---|---|
| TeXiao_Baozha | 8 x 128 | hot flash that swells and fades (common explosion) |
| TeXiao_Baozha02 | 8 x 128 | small stars flying out |
| TeXiao_Baozha03 | 8 x 160 | shock ring that widens and thins |
| TeXiao_fuben_liheguangxiao0 | 6 x 160 | turning light rays behind a gift box (loops) |
| TeXiao_lihe_baozha | 8 x 160 | gift box bursting: flash and confetti |

## Bitmap fonts

Text ".fnt" files (info, common, page, chars, char lines); the page picture sits beside the
.fnt with the name the `page` line gives (relative to the .fnt's folder). "Font/shuju03.fnt"
lives in `content/fonts/Font/` and is looked up with its sub-folder.

| Font | Size | Characters | Use |
|---|---|---|---|
| Font/shuju03.fnt | 24 | `0-9 x + -` | effect counts on pieces (white on a dark rim) |
| num_white.fnt | 34 | printable ASCII | numbers and Latin text on colour (steps, counts, prices) |
| num_gold.fnt | 44 | printable ASCII, 第 关 | scores, "第%d关", titles, rolling numbers |
| num_dark.fnt | 28 | printable ASCII, 第 关 | dark text with a light rim on cream panels |

"combo_atlas.png" is the char map of the combo counter (atlas label): digits 0-9 left to right
in cells of 40 x 56, first character '0'.

Chinese text is not in any bitmap font: text labels use the system CJK font.

## Level-map tileset

"level_tiles.png" (in `res`) is a tileset for editing level maps: 84 tiles of 68 x 68, 12 per
row; tile n (from 0, left to right, top to bottom) shows the code n + 1, coloured by layer
(board 1-4 violet, floor 8-9 pink, pieces 15-23 orange, effects 29-37 blue, gates 43-84 green).
Use it with firstgid 1.

## Sounds

mp3, 44.1 kHz mono. Music loops are 25-35 s (mainmusic 120 bpm C major, fightmusic 136 bpm F
major, pkmusic 144 bpm A minor) and end on the tonic so the loop closes; "FightWin" and
"FightFail" are short jingles played once. Effects are 0.1-1.5 s. The skill-up sound (a tool
bought or unlocked) is **"SkillUp"**.
"""


def _table(rows):
    out = ["| File | What it is |", "|---|---|"]
    for path, what in rows:
        out.append("| %s | %s |" % (path, what.replace("|", "/")))
    return "\n".join(out)


def write(path, entries):
    groups = {}
    order = []
    for rel, what, fn, args in entries:
        folder, name = rel.split("/", 1)
        if fn in ("sheet_board", "sheet_fx"):
            name = name + ".plist + .png"
        elif fn == "font":
            name = name + ".fnt + .png"
        if folder not in groups:
            groups[folder] = []
            order.append(folder)
        groups[folder].append((name, what))
    parts = [HEAD, "## Catalogue (generated)", ""]
    titles = {"UIImage": "Pictures (`content/UIImage`)", "res": "Sheets and tileset (`content/res`)",
              "Icon": "Currency and goods icons (`content/Icon`)", "fonts": "Fonts (`content/fonts`)",
              "Music": "Sounds (`content/Music`)"}
    for folder in order:
        rows = groups[folder]
        if folder == "Music":
            music = [n for n, w in rows if w == "music"]
            fx = [n for n, w in rows if w != "music"]
            parts.append("### " + titles[folder])
            parts.append("")
            parts.append("Music: " + ", ".join('"%s"' % n[:-4] for n in music) + ".")
            parts.append("")
            parts.append("Effects: " + ", ".join('"%s"' % n[:-4] for n in fx) + ".")
            parts.append("")
            continue
        parts.append("### " + titles.get(folder, folder))
        parts.append("")
        parts.append(_table(rows))
        parts.append("")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(parts))
