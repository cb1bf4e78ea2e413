"""Every file the art tool writes: (path under content/, what it is for, how it is made)."""
from artlib import board, fonts, fx, icons, pieces, scenes, ui, sounds
from artlib.paint import rgb

UI = "UIImage/"
IC = "Icon/"
RES = "res/"
FN = "fonts/"
MU = "Music/"


def entries():
    E = []

    def add(path, what, fn, *args):
        E.append((path, what, fn, args))

    # pieces and board art
    names = {1: "red round sweet", 2: "yellow star", 3: "brown chocolate square", 4: "blue diamond",
             5: "green hexagon", 6: "purple heart"}
    for v, (stem, _) in pieces.COLOURS.items():
        add(UI + "UI_xiaochu_%s.png" % stem, "piece %d, %s (68, also the condition icon)" % (v, names[v]), pieces.piece, v)
    add(UI + "UI_xiaochu_qiqiu.png", "balloon (value 7; piece art and condition icon)", pieces.balloon)
    add(UI + "UI_xiaochu_binggan_hp2.png", "wooden box with 2 hit points", pieces.wooden_box, 2)
    add(UI + "UI_xiaochu_binggan_hp1.png", "wooden box with 1 hit point (cracked)", pieces.wooden_box, 1)
    for lv, what in ((1, "ice, 1 layer, laid over the piece"), (2, "ice, 2 layers, laid over the piece"),
                     (3, "ice, 3 layers, laid over the piece (also the condition icon)")):
        add(UI + "UI_xiaochu_bingkuai_hp%d.png" % lv, what, pieces.ice, lv)
    add(UI + "UI_xiaochu_suo.png", "lock frame laid over the piece", pieces.lock_frame)
    for hp, what in ((1, "grid cover under the piece, 1 hit point left (also the condition icon)"),
                     (2, "grid cover under the piece, 2 hit points left"), (3, "grid cover under the piece, 3 hit points left")):
        add(UI + "UI_xiaochu_buding_hp%d.png" % hp, what, pieces.grid_cover, hp)
    add(UI + "UI_xiaochu_hengxiao.png", "row-special mark laid over a piece", pieces.mark, "row")
    add(UI + "UI_xiaochu_zongxiao.png", "column-special mark laid over a piece", pieces.mark, "col")
    add(UI + "UI_xiaochu_shizi.png", "cross-special mark laid over a piece", pieces.mark, "cross")
    add(UI + "UI_xiaochu_baozha_guang.png", "bomb halo (96, drawn behind the piece)", pieces.bomb_glow, 96, False)
    add(UI + "UI_xiaochu_dabaozha_guang.png", "big-bomb halo (96, drawn behind the piece)", pieces.bomb_glow, 96, True)
    add(UI + "UI_xiaochu_tesu.png", "colour bomb: a ball of many colours (68)", pieces.colour_bomb)
    add(UI + "UI_xiaochu_xuanzhong.png", "ring over the selected piece", pieces.piece_select)
    add(UI + "UI_xiaochu_tishi.png", "soft glow under a hinted piece", pieces.piece_hint)
    add(UI + "UI_xiaochu_xialuodian.png", "balloon exit mark (68 x 30, centred on the cell's bottom edge)", pieces.balloon_exit)
    add(UI + "UI_xiaochu_jinbiqu.png", "bonus (add-effect) cell frame", pieces.bonus_cell)
    add(UI + "UI_xiaochu_chuansong_down.png", "transfer gate entry (68 x 26, on the cell's lower edge)", pieces.gate, True)
    add(UI + "UI_xiaochu_chuansong_up.png", "transfer gate exit (68 x 26, on the cell's upper edge)", pieces.gate, False)
    add(UI + "TeXiao_guangshu.png", "row sweep beam (612 x 44; turn 90 degrees for columns)", pieces.beam, 612, 44)
    add(UI + "whitepoint.png", "light-trail dot for motion streaks (32)", pieces.whitepoint)
    add(UI + "NewGuid_ShouShi.png", "guide hand, finger tip at the upper left", pieces.guide_hand)
    fuben_cols = {1: "hong", 2: "huang", 3: "kafei", 4: "lan", 5: "lv"}
    for v, stem in fuben_cols.items():
        for lv in (1, 2, 3):
            add(UI + "UI_dianji_libao_%s%d.png" % (stem, lv), "Fuben gift piece, colour %d, reward level %d" % (v, lv), pieces.gift_box, v, lv)
    add(UI + "UI_dianji_zhadan.png", "Fuben bomb piece", pieces.fuben_bomb)

    # board sheet and effect sheets
    add(RES + "board", "sheet: board tiles and frame pieces (see the frame geometry)", "sheet_board")
    for name in sorted(fx.SHEETS):
        add(RES + name, "effect sheet: frames %s_01.png .." % name, "sheet_fx", name)
    add(RES + "level_tiles.png", "tileset picture for level maps: 84 tiles of 68, 12 per row, gid 1 at the top left", "level_tiles")

    # currency and title-bar icons
    add(IC + "UI_top_jinbi.png", "gold icon (64)", icons.coin, 64)
    add(IC + "UI_top_zhuangshi.png", "diamond icon (64)", icons.diamond, 64)
    add(IC + "UI_top_zuanshi.png", "diamond icon (64), same picture under the title-bar name", icons.diamond, 64)
    add(IC + "UI_top_tili.png", "stamina icon (64)", icons.stamina, 64)
    for gid in icons.GOODS_IDS:
        add(IC + "Goods_%d.png" % gid, "goods %d: %s (96)" % (gid, icons.GOODS_WHAT[gid]), icons.goods, gid)

    # menu icons
    for name, what, fn, args in [
        ("icon_setting", "settings gear", icons.gear, (64,)), ("icon_shop", "shop bag", icons.shop, (72,)),
        ("icon_bag", "backpack (bag window)", icons.backpack, (72,)), ("icon_lottery", "lottery wheel", icons.wheel, (72,)),
        ("icon_task", "daily tasks / liveness", icons.clipboard, (72,)), ("icon_activity", "activity centre gift", icons.gift, (72,)),
        ("icon_stargift", "star gift", icons.star_badge, (72,)), ("icon_pk", "PK battles", icons.versus, (72,)),
        ("icon_fuben", "Fuben bonus stage", icons.chest, (72,)), ("icon_warscore", "war score", icons.trophy, (72,)),
        ("icon_lock", "padlock", icons.lock, (64,)), ("icon_key", "golden key", icons.key, (64,)),
        ("icon_ok", "green tick", icons.tick, (64,)), ("icon_cancel", "red cross", icons.cross, (64,)),
        ("icon_new", "red notice dot", icons.red_dot, (32,)),
        ("icon_count", "red disc under a count (tools bar)", icons.count_badge, (64,)), ("icon_plus", "green plus (buy more)", icons.plus, (56,)),
        ("icon_music", "music note", icons.music_note, (64,)), ("icon_sound", "speaker (effects)", icons.speaker, (64,)),
        ("icon_clock", "clock", icons.clock, (64,)), ("icon_privacy", "shield (privacy)", icons.shield, (64,)),
        ("icon_info", "info (about)", icons.info, (64,)), ("icon_moregame", "more games", icons.grid4, (64,)),
        ("icon_video", "video", icons.film, (64,)), ("icon_home", "home", icons.home, (64,)),
        ("icon_arrow_right", "arrow right", icons.arrow, (64, "right")), ("icon_arrow_left", "arrow left", icons.arrow, (64, "left")),
        ("loading_spinner", "loading ring of sweets (96)", icons.loading_spinner, (96,)),
    ]:
        add(UI + name + ".png", what, fn, *args)

    # map
    add(UI + "UI_ditu_ludian1.png", "way point, open (84)", icons.waypoint, "open")
    add(UI + "UI_ditu_ludian2.png", "way point, locked (84)", icons.waypoint, "locked")
    add(UI + "UI_ditu_ludian3.png", "way point with its key target reached (84)", icons.waypoint, "key")
    add(UI + "map_marker.png", "the player's marker on the map (88)", icons.marker)
    add(UI + "map_path_dot.png", "dot of the road between way points (22)", icons.path_dot)
    add(UI + "map_cloud.png", "cloud over a locked section (400 x 220)", scenes.cloud, 400, 220, 3)
    add(UI + "map_cloud_small.png", "small drifting cloud (220 x 120)", scenes.cloud, 220, 120, 4)

    # buttons
    for colour in ("green", "orange", "blue", "red", "purple", "yellow", "grey"):
        add(UI + "btn_%s_n.png" % colour, "%s button 240 x 88, normal" % colour, ui.button, colour, 240, 88, False)
        add(UI + "btn_%s_p.png" % colour, "%s button 240 x 88, pressed" % colour, ui.button, colour, 240, 88, True)
        add(UI + "btn_%s_s_n.png" % colour, "%s small button 168 x 70, normal" % colour, ui.button, colour, 168, 70, False)
        add(UI + "btn_%s_s_p.png" % colour, "%s small button 168 x 70, pressed" % colour, ui.button, colour, 168, 70, True)
    for colour in ("green", "orange", "blue", "red", "purple"):
        add(UI + "btn_round_%s_n.png" % colour, "round %s button 96 (put an icon on it), normal" % colour, ui.round_button, colour, 96, False)
        add(UI + "btn_round_%s_p.png" % colour, "round %s button 96, pressed" % colour, ui.round_button, colour, 96, True)
    for colour in ("orange", "blue", "purple", "green"):
        add(UI + "btn_%s_t_n.png" % colour, "%s tall button 140 x 120 (lottery draws), normal" % colour, ui.button, colour, 140, 120, False)
        add(UI + "btn_%s_t_p.png" % colour, "%s tall button 140 x 120, pressed" % colour, ui.button, colour, 140, 120, True)
    add(UI + "btn_close_n.png", "close button 68, normal", ui.close_button, False)
    add(UI + "btn_close_p.png", "close button 68, pressed", ui.close_button, True)
    add(UI + "btn_back_n.png", "back button 76, normal", ui.back_button, False)
    add(UI + "btn_back_p.png", "back button 76, pressed", ui.back_button, True)
    add(UI + "btn_pause_n.png", "pause button 72, normal", ui.pause_button, False)
    add(UI + "btn_pause_p.png", "pause button 72, pressed", ui.pause_button, True)
    add(UI + "tab_n.png", "tab 160 x 66, not selected", ui.tab, False)
    add(UI + "tab_p.png", "tab 160 x 66, selected", ui.tab, True)

    # panels
    add(UI + "panel_popup_l.png", "pop-up background 600 x 800", ui.panel, 600, 800, "popup")
    add(UI + "panel_popup_m.png", "pop-up background 580 x 560", ui.panel, 580, 560, "popup")
    add(UI + "panel_popup_s.png", "pop-up background 520 x 360", ui.panel, 520, 360, "popup")
    add(UI + "panel_inner_l.png", "inset area 520 x 420 inside a pop-up", ui.panel, 520, 420, "inner")
    add(UI + "panel_inner_s.png", "inset area 480 x 220 inside a pop-up", ui.panel, 480, 220, "inner")
    add(UI + "panel_item.png", "list item background 540 x 120", ui.panel, 540, 120, "item")
    add(UI + "panel_hud_top.png", "fight HUD top bar 640 x 180", ui.panel, 640, 180, "hud")
    add(UI + "panel_tools_bar.png", "in-fight tools bar 640 x 132", ui.panel, 640, 132, "hud")
    add(UI + "panel_dark.png", "translucent dark square 64 (stretch it for shields)", ui.flat_panel, 64, 64, (20, 10, 40), 0.6, 0)
    add(UI + "panel_white.png", "translucent white rounded square 64", ui.flat_panel, 64, 64, (255, 255, 255), 0.85, 14)
    add(UI + "title_ribbon.png", "title ribbon 460 x 100 for pop-up titles", ui.title_ribbon)
    add(UI + "speech_bubble.png", "tip bubble 360 x 150, tail at the lower left", ui.speech_bubble)
    add(UI + "divider.png", "thin divider 480 x 8", ui.divider)
    add(UI + "slot.png", "item slot 112", ui.slot, 112, False)
    add(UI + "slot_bright.png", "highlighted item slot 112 (lottery light)", ui.slot, 112, True)
    add(UI + "slot_small.png", "item slot 84", ui.slot, 84, False)
    add(UI + "lottery_board.png", "lottery board 560 behind the prize slots", ui.panel, 560, 560, "hud")
    add(UI + "lottery_screen.png", "lottery screen 220 in the middle of the board", ui.panel, 220, 220, "item")
    add(UI + "lottery_screen_glow.png", "glow 244 behind the lottery screen (a prize won)", ui.screen_glow, 244)
    for big in (True, False):
        tag = "big" if big else "small"
        add(UI + "lottery_lamps_%s_on.png" % tag, "lottery board lamps 560, %s ones, lit" % tag, ui.lamp_ring, 560, big, True)
        add(UI + "lottery_lamps_%s_off.png" % tag, "lottery board lamps 560, %s ones, dark" % tag, ui.lamp_ring, 560, big, False)

    # bars, slider, check box, stars
    for (tag, w, h) in (("l", 440, 34), ("s", 260, 22)):
        add(UI + "bar_bg_%s.png" % tag, "bar track %d x %d" % (w, h), ui.bar, w, h, "bg")
        for colour, col in (("green", rgb("3cd850")), ("orange", rgb("ffa020")), ("pink", rgb("ff5aa8")), ("blue", rgb("30a8ff"))):
            add(UI + "bar_fill_%s_%s.png" % (colour, tag), "%s bar fill %d x %d (same size as the track)" % (colour, w, h), ui.bar, w, h, "fill", col)
    add(UI + "slider_track.png", "slider track 420 x 22", ui.bar, 420, 22, "bg")
    add(UI + "slider_fill.png", "slider fill 420 x 22", ui.bar, 420, 22, "fill", rgb("ffb020"))
    add(UI + "slider_thumb.png", "slider thumb 48", ui.slider_thumb)
    add(UI + "checkbox_off.png", "check box 60, off", ui.checkbox, False)
    add(UI + "checkbox_on.png", "check box 60, on", ui.checkbox, True)
    for (tag, size) in (("l", 120), ("m", 64), ("s", 36)):
        add(UI + "star_full_%s.png" % tag, "star %d, earned" % size, ui.star, size, True)
        add(UI + "star_empty_%s.png" % tag, "star %d, not earned" % size, ui.star, size, False)
    add(UI + "sparkle.png", "four-point sparkle 48", scenes.sparkle_star)

    # backgrounds
    add(UI + "UI_com_beijing.jpg", "main screen background 640 x 1136", scenes.background, "main")
    add(UI + "bg_login.jpg", "start (login) screen background", scenes.background, "login")
    add(UI + "bg_loading.jpg", "loading screen background", scenes.background, "loading")
    add(UI + "bg_fight.jpg", "level and PK fight background", scenes.background, "fight")
    add(UI + "bg_fuben.jpg", "Fuben fight background", scenes.background, "fuben")
    for theme, what in (("tangguo", "candy"), ("bingqilin", "ice cream"), ("qiaokeli", "chocolate"),
                        ("shuiguo", "fruit"), ("xiaowucha", "afternoon tea"), ("xuegao", "ice lolly")):
        add(UI + "map_%s.jpg" % theme, "map section background: %s land" % what, scenes.background, theme)
    add(UI + "logo.png", "game title 560 x 300", scenes.logo)

    # characters
    add(UI + "xiaowanzi_idle.png", "mascot, calm (200 x 220)", scenes.xiaowanzi, "idle")
    add(UI + "xiaowanzi_happy.png", "mascot, happy", scenes.xiaowanzi, "happy")
    add(UI + "xiaowanzi_sad.png", "mascot, sad", scenes.xiaowanzi, "sad")
    add(UI + "tutu_stand.png", "bunny friend, whole (220 x 300)", scenes.tutu, False)
    add(UI + "tutu_half.png", "bunny friend, head and shoulders", scenes.tutu, True)

    # word art
    white, gold, pink = rgb("ffffff"), rgb("ffd23a"), rgb("ff6ab0")
    for name, text, size, top, bottom, outline in [
        ("PK_lundaoni0", "轮到你了！", 56, rgb("fff6b0"), rgb("ffb020"), rgb("8a3a10")),
        ("PK_dengdaiduishou0", "等待对手…", 56, rgb("e0f4ff"), rgb("60b0ff"), rgb("1a3a8a")),
        ("PK_huodelianji0", "获得连击！", 56, rgb("ffe0f0"), rgb("ff5aa8"), rgb("7a1a4a")),
        ("word_good", "Good!", 72, rgb("d8ffb0"), rgb("40c840"), rgb("1a5a1a")),
        ("word_cool", "Cool!", 76, rgb("d8f4ff"), rgb("30a0ff"), rgb("10306a")),
        ("word_perfect", "Perfect!", 80, rgb("fff6b0"), rgb("ffa820"), rgb("7a3a10")),
        ("word_incredible", "Incredible!", 80, rgb("ffe0f0"), rgb("ff4a9a"), rgb("6a1040")),
        ("word_unbelievable", "Unbelievable!", 80, rgb("f0e0ff"), rgb("a050f0"), rgb("3a106a")),
        ("banner_success", "过关啦！", 96, rgb("fff6b0"), rgb("ffa820"), rgb("8a3a10")),
        ("banner_fail", "步数用完了", 80, rgb("e0e8ff"), rgb("8a9ad8"), rgb("2a2a5a")),
        ("banner_showtime", "奖励时间！", 88, rgb("ffe0f0"), rgb("ff5aa8"), rgb("7a1a4a")),
        ("banner_readygo", "准备，开始！", 80, rgb("fff6b0"), rgb("ff8a20"), rgb("7a2a10")),
        ("banner_timeout", "时间到！", 88, rgb("ffe8d0"), rgb("ff6a3a"), rgb("6a1a10")),
        ("banner_reshuffle", "重新洗牌", 80, rgb("e0f4ff"), rgb("40a8ff"), rgb("10306a")),
        ("banner_pk_win", "挑战成功！", 88, rgb("fff6b0"), rgb("ffa820"), rgb("8a3a10")),
        ("banner_pk_loss", "挑战失败", 80, rgb("e0e8ff"), rgb("8a9ad8"), rgb("2a2a5a")),
    ]:
        add(UI + name + ".png", "word art \"%s\"" % text, scenes.banner, text, size, top, bottom, outline)

    # fonts
    for name in fonts.FONTS:
        add(FN + name, "bitmap font (%s): %s" % ("digits x + -" if "shuju" in name else "printable ASCII",
                                                 {"Font/shuju03": "effect counts on pieces", "num_white": "white numbers and text on colour",
                                                  "num_gold": "scores, titles, level names", "num_dark": "dark text on light panels"}[name]), "font", name)
    add(FN + "combo_atlas.png", "char map for the combo counter: digits 0-9, cells 40 x 56, first char '0'", fonts.combo_atlas)

    # sounds
    for name in sounds.all_music():
        add(MU + name + ".mp3", "music", "music", name)
    for name in sounds.effects():
        add(MU + name + ".mp3", "sound effect", "effect", name)
    return E
