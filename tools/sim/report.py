"""The HTML report of a simulation: one self-contained page, plots drawn as inline SVG."""
import html

STYLE = """
body{font:14px/1.4 sans-serif;margin:24px;color:#222;background:#fafafa}
h1{font-size:22px}h2{font-size:18px;margin-top:28px}
table{border-collapse:collapse;background:#fff}
td,th{border:1px solid #ddd;padding:4px 8px;text-align:right}th{background:#f0f0f0}
td.l,th.l{text-align:left}
.card{background:#fff;border:1px solid #ddd;padding:12px;margin:12px 0}
.plots{display:flex;flex-wrap:wrap;gap:16px}
.note{color:#666}
svg text{font:11px sans-serif;fill:#333}
"""


def fmt(value, digits=0, suffix=""):
    if value is None:
        return "–"
    return f"{value:.{digits}f}{suffix}"


def pct(value, digits=0):
    return fmt(None if value is None else value * 100, digits, "&nbsp;%")


def short(value, step):
    """Axis labels: 12k rather than 12000, with as many digits as the bins' width needs."""
    if abs(value) < 10000 or step < 100:
        return f"{value:.0f}"
    return f"{value / 1000:.0f}k" if step >= 1000 else f"{value / 1000:.1f}k"


def bars(values, labels, width=260, height=140, colour="#4a90d9", title="", marks=None):
    """A bar chart; `marks` are (x index as float, label) lines drawn over it."""
    top = max(values) if values and max(values) > 0 else 1
    n = max(len(values), 1)
    left, bottom = 30, 24
    inner_w, inner_h = width - left - 6, height - bottom - 18
    step = inner_w / n
    parts = [f'<svg width="{width}" height="{height}" viewBox="0 0 {width} {height}" role="img">',
             f'<text x="{left}" y="12">{html.escape(title)}</text>']
    for i, value in enumerate(values):
        h = inner_h * value / top
        x = left + i * step
        parts.append(f'<rect x="{x + 1:.1f}" y="{18 + inner_h - h:.1f}" width="{max(step - 2, 1):.1f}" '
                     f'height="{h:.1f}" fill="{colour}"><title>{html.escape(str(labels[i]))}: {value}</title></rect>')
    label_every = max(1, (n + 3) // 4)
    for i, label in enumerate(labels):
        if i % label_every == 0 or n <= 6:
            parts.append(f'<text x="{left + i * step + step / 2:.1f}" y="{height - 8}" '
                         f'text-anchor="middle">{html.escape(str(label))}</text>')
    parts.append(f'<text x="{left - 4}" y="22" text-anchor="end">{top:g}</text>')
    parts.append(f'<line x1="{left}" y1="{18 + inner_h}" x2="{width - 6}" y2="{18 + inner_h}" stroke="#999"/>')
    for position, label in marks or []:
        x = left + position * step
        parts.append(f'<line x1="{x:.1f}" y1="18" x2="{x:.1f}" y2="{18 + inner_h}" stroke="#d0021b" '
                     f'stroke-dasharray="3,2"/><text x="{x + 2:.1f}" y="28" fill="#d0021b">{html.escape(label)}</text>')
    parts.append("</svg>")
    return "".join(parts)


def histogram(values, bins=16):
    if not values:
        return [], [], (0, 1)
    low, high = min(values), max(values)
    if high == low:
        high = low + 1
    width = (high - low) / bins
    counts = [0] * bins
    for v in values:
        counts[min(int((v - low) / width), bins - 1)] += 1
    labels = [short(low + i * width, width) for i in range(bins)]
    return counts, labels, (low, width)


def score_plot(summary):
    scores = [g["score"] for g in summary["games"]]
    counts, labels, scale = histogram(scores)
    marks = []
    if scores:
        low, width = scale
        for k, threshold in enumerate(summary["star_scores"], start=1):
            if threshold > 0 and low <= threshold <= low + width * 16:
                marks.append(((threshold - low) / width, f"{k}★"))
    return bars(counts, labels, title="score (stars dashed)", marks=marks)


def moves_plot(summary):
    won = [g.get("moves_left", 0) for g in summary["games"] if g["result"] == "won"]
    if not won:
        return bars([], [], title="moves left (no run won)")
    high = max(won)
    counts = [sum(1 for v in won if v == k) for k in range(high + 1)]
    return bars(counts, list(range(high + 1)), colour="#7ed321", title="moves left in won runs")


def stars_plot(summary):
    counts = [summary["stars"].get(str(k), 0) for k in range(4)]
    return bars(counts, ["0★", "1★", "2★", "3★"], width=180, colour="#f5a623", title="stars")


def overview_plot(summaries):
    step = 48 if len(summaries) <= 20 else 26
    width, height = 60 + step * len(summaries), 220
    left, bottom, top = 40, 28, 20
    inner_h = height - bottom - top
    parts = [f'<svg width="{width}" height="{height}" viewBox="0 0 {width} {height}" role="img">']
    for tick in (0, 0.5, 1):
        y = top + inner_h * (1 - tick)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - 10}" y2="{y:.1f}" stroke="#eee"/>'
                     f'<text x="{left - 4}" y="{y + 4:.1f}" text-anchor="end">{tick * 100:.0f} %</text>')
    for i, s in enumerate(summaries):
        x = left + 10 + i * step
        h = inner_h * s["pass_rate"]
        lo, hi = s["pass_interval"]
        parts.append(f'<rect x="{x}" y="{top + inner_h - h:.1f}" width="{step - 18}" height="{h:.1f}" fill="#4a90d9">'
                     f'<title>level {s["level"]}: {s["pass_rate"] * 100:.1f} %</title></rect>')
        mid = x + (step - 18) / 2
        parts.append(f'<line x1="{mid}" y1="{top + inner_h * (1 - hi):.1f}" x2="{mid}" '
                     f'y2="{top + inner_h * (1 - lo):.1f}" stroke="#333"/>')
        parts.append(f'<text x="{mid}" y="{height - 10}" text-anchor="middle">{s["level"]}</text>')
        three = s["stars"].get("3", 0) / s["runs"] if s["runs"] else 0
        parts.append(f'<circle cx="{mid}" cy="{top + inner_h * (1 - three):.1f}" r="4" fill="#f5a623">'
                     f'<title>level {s["level"]}: 3 stars {three * 100:.1f} %</title></circle>')
    parts.append(f'<text x="{left}" y="{top - 2}">pass rate (bars, 95 % interval) and three-star rate (dots) '
                 'along the level chain</text>')
    parts.append("</svg>")
    return "".join(parts)


def grouped(skipped):
    """[(13, why), (14, why), (16, why)] -> [("13–14, 16", why)], one entry per reason."""
    by_reason = {}
    for level, why in skipped:
        by_reason.setdefault(why, []).append(level)
    out = []
    for why, levels in by_reason.items():
        spans, start, last = [], None, None
        for level in sorted(levels):
            if start is None:
                start = last = level
            elif level == last + 1:
                last = level
            else:
                spans.append((start, last))
                start = last = level
        spans.append((start, last))
        out.append((", ".join(str(a) if a == b else f"{a}–{b}" for a, b in spans), why))
    return out


def pk_section(pk):
    if not pk:
        return ""
    rows = "".join(
        f'<tr><td class="l">{p["level"]}</td><td>{p["stake"]}</td><td>{p["runs"]}</td><td>{p["rounds"]}</td>'
        f'<td>{p["target"]}</td><td>{pct(p["win_rate"])} ({pct(p["win_interval"][0])}–{pct(p["win_interval"][1])})</td>'
        f'<td>{fmt(p["score"]["q05"])} / {fmt(p["score"]["q50"])} / {fmt(p["score"]["q95"])}</td>'
        f'<td>{fmt(p["enemy_score"]["q05"])} / {fmt(p["enemy_score"]["q50"])} / {fmt(p["enemy_score"]["q95"])}</td>'
        f'<td>{fmt(p["margin"]["q05"])} / {fmt(p["margin"]["q50"])} / {fmt(p["margin"]["q95"])}</td>'
        f'<td>{p["reached_target"]}</td></tr>' for p in pk)
    return ("<h2>PK battles</h2><p class=\"note\">The bot plays the player's side against the computer "
            "opponent, whose skill the stake sets; cells painted are the scores (5 % / median / 95 %). "
            "A tie at the end goes to the player.</p>"
            '<table><tr><th class="l">fight</th><th>stake</th><th>runs</th><th>rounds</th><th>target</th>'
            "<th>won (95 % interval)</th><th>player cells</th><th>opponent cells</th><th>margin</th>"
            f"<th>ended at the target</th></tr>{rows}</table>")


def fuben_section(fuben):
    if not fuben:
        return ""
    rows = []
    for f in fuben:
        pays = ", ".join(f"{goods}: {amount:.1f}" for goods, amount in f["pays_per_stage"].items()) or "nothing"
        rows.append(
            f'<tr><td class="l">{f["level"]}</td><td>{f["runs"]}</td><td>{fmt(f["taps"]["q50"])}</td>'
            f'<td>{fmt(f["cleared"]["q50"])}</td><td>{fmt(f["bombs"]["mean"], 1)}</td>'
            f'<td>{fmt(f["top_combo"]["q05"])} / {fmt(f["top_combo"]["q50"])} / {fmt(f["top_combo"]["q95"])}</td>'
            f'<td>{fmt(f["gifts_opened"]["q05"])} / {fmt(f["gifts_opened"]["q50"])} / {fmt(f["gifts_opened"]["q95"])}</td>'
            f'<td>{" / ".join(fmt(v, 1) for v in f["gifts_made"])}</td>'
            f'<td>{pct(f["ended_with_gifts"] / f["runs"] if f["runs"] else 0)}</td>'
            f'<td class="l">{html.escape(pays)}</td></tr>')
    return ("<h2>Fuben stages</h2><p class=\"note\">The bot taps against the 60-second clock at the pace of the "
            "animations, a moment after the input opens. Gifts opened and top combo as 5 % / median / 95 %; gifts "
            "made by reward level 1 / 2 / 3 (mean); what a stage pays is the bag's gain per stage by goods id "
            "(mean), the last hit declined.</p>"
            '<table><tr><th class="l">fight</th><th>runs</th><th>taps</th><th>pieces cleared</th><th>bombs</th>'
            "<th>top combo</th><th>gifts opened</th><th>gifts made (level 1/2/3)</th><th>ended with gifts</th>"
            f'<th class="l">pays per stage</th></tr>{"".join(rows)}</table>')


def render(summaries, skipped, bot, runs, pk=None, fuben=None):
    rows = []
    for s in summaries:
        if s["runs"] == 0:
            rows.append(f'<tr><td class="l">{s["level"]}</td><td>0</td><td>{s["steps"]}</td>'
                        f'<td class="l" colspan="16">no run started ({s["failed_runs"]} tried)</td></tr>')
            continue
        goal = s["unfinished_goal"]
        goal_text = "–" if not goal else "%s (%d lost runs)" % (html.escape(goal["goal"]), goal["lost_runs"])
        rows.append(
            "<tr>"
            f'<td class="l"><a href="#level{s["level"]}">{s["level"]}</a></td>'
            f"<td>{s['runs']}</td><td>{s['steps']}</td>"
            f'<td class="l">{html.escape(s.get("targets", ""))}</td>'
            f"<td>{pct(s['pass_rate'])} ({pct(s['pass_interval'][0])}–{pct(s['pass_interval'][1])})</td>"
            + "".join(f"<td>{pct(s['stars'].get(str(k), 0) / s['runs'] if s['runs'] else 0)}</td>" for k in range(4))
            + f"<td>{fmt(s['score']['q50'])}</td><td>{fmt(s['score']['best15'])}</td><td>{fmt(s['score']['best5'])}</td>"
            f"<td>{fmt(s['moves_left']['q50'])}</td><td>{fmt(s['moves_left']['best15'])}</td>"
            f"<td>{fmt(s['moves_left']['best5'])}</td>"
            f'<td class="l">{goal_text}</td>'
            f"<td>{fmt(s['reshuffles_per_game'], 2)}</td><td>{fmt(s['planted_per_game'], 2)}</td>"
            f"<td>{pct(s['luck']['score'])}</td><td>{pct(s['luck']['pass'])}</td>"
            "</tr>")
    cards = []
    for s in summaries:
        if s["runs"] == 0:
            continue
        q = s["score"]
        m = s["moves_left"]
        goal = s["unfinished_goal"]
        goal_text = "nothing" if not goal else "%s in %d lost runs, a median of %s short" % (
            html.escape(goal["goal"]), goal["lost_runs"], fmt(goal["median_left"]))
        failed = "; %d runs failed to start" % s["failed_runs"] if s["failed_runs"] else ""
        results = html.escape(", ".join("%s %s" % item for item in s["results"].items()))
        cards.append(
            f'<div class="card" id="level{s["level"]}"><h2>Level {s["level"]}</h2>'
            f'<p>{s["steps"]} steps, stars at {", ".join(str(v) for v in s["star_scores"])}, '
            f'targets: {html.escape(s.get("targets") or s["condition"] or "none")}. '
            f'Results: {results}{failed}.</p>'
            f'<p>Score: 5 % {fmt(q["q05"])}, quartiles {fmt(q["q25"])} / {fmt(q["q50"])} / {fmt(q["q75"])}, '
            f'best 15 % from {fmt(q["best15"])}, best 5 % from {fmt(q["best5"])}. '
            f'Moves left: median {fmt(m["q50"])}, best 15 % {fmt(m["best15"])}, best 5 % {fmt(m["best5"])}. '
            f'Most often unfinished: {goal_text}. '
            f'Reshuffles {fmt(s["reshuffles_per_game"], 2)} and planted moves {fmt(s["planted_per_game"], 2)} per game; '
            f'specials made {fmt(s["specials_per_game"], 1)} per game. '
            f'Luck: the seed explains {pct(s["luck"]["score"])} of the score variance and {pct(s["luck"]["pass"])} '
            f'of the pass variance ({s["luck"]["pairs"]} pairs).</p>'
            f'<div class="plots">{stars_plot(s)}{score_plot(s)}{moves_plot(s)}</div></div>')
    skipped_html = "".join(f"<li>{html.escape(ids)}: {html.escape(why)}</li>" for ids, why in grouped(skipped))
    return f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Level simulation</title><style>{STYLE}</style></head>
<body><h1>Simulation: bot {html.escape(bot)}, {runs} runs per fight</h1>
<p class="note">Every run is a whole game through the real touch path. Runs come in pairs that share the game's
seed (first board and born pieces) and differ in the bot's own draws; "luck" is the share of the variance
the seed explains (1 − within-pair variance / total variance). Moves left count only won runs' unused steps
(lost runs have none). The best 5 % and 15 % columns give the value that the best 5 % and 15 % of runs reach.</p>
{overview_plot(summaries)}
<table><tr><th class="l">level</th><th>runs</th><th>steps</th><th class="l">targets</th><th>pass (95 % interval)</th>
<th>0★</th><th>1★</th><th>2★</th><th>3★</th><th>score median</th><th>best 15 %</th><th>best 5 %</th>
<th>moves left median</th><th>best 15 %</th><th>best 5 %</th><th class="l">unfinished most often</th>
<th>reshuffles</th><th>planted</th><th>luck (score)</th><th>luck (pass)</th></tr>
{"".join(rows)}</table>
{"<p>Skipped:</p><ul>" + skipped_html + "</ul>" if skipped else ""}
{pk_section(pk)}
{fuben_section(fuben)}
{"".join(cards)}
</body></html>
"""
