#!/usr/bin/env python3
"""Prints one table of every benchmark figure with its baseline and target.

Reads the native benchmarks' JSON (Google Benchmark) and the Wine benchmark's lines
("name median p10 p90", milliseconds). Figures named below get their baseline and target;
any other benchmark is listed with its time and its label as the target, if it has one.
"""
import json
import sys


def load_native(path):
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        runs[b["name"].split("/iterations:")[0]] = b
    return runs


def load_wine(path):
    figures = {}
    try:
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) != 4 or line.startswith("#"):
                    continue  # other benchmarks' own lines are shown as they are
                try:
                    figures[parts[0]] = tuple(float(p) for p in parts[1:])
                except ValueError:
                    pass
    except OSError:
        pass
    return figures


def ms_of(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


def fmt_ms(v):
    if v is None:
        return "-"
    if v < 0.01:
        return "%.1f ns" % (v * 1e6)
    if v < 1:
        return "%.1f us" % (v * 1e3)
    return "%.2f ms" % v


def main(native_path, wine_path):
    native = load_native(native_path)
    wine = load_wine(wine_path)
    rows = []
    used = set()

    def n(name, counter=None):
        b = native.get(name)
        if b is None:
            return None
        used.add(name)
        if counter is None:
            return ms_of(b)
        return b.get(counter)

    def w(name):
        f = wine.get(name)
        return f[0] if f else None

    def spread(name):
        f = wine.get(name)
        return " (p10 %s, p90 %s)" % (fmt_ms(f[1]), fmt_ms(f[2])) if f else ""

    def row(figure, measured, baseline, target, met):
        rows.append((figure, measured, baseline, target, "-" if met is None else ("yes" if met else "NO")))

    def check(value, limit):
        return None if value is None or limit is None else value <= limit

    one_pass = n("BM_Baseline")
    base = "one pass (memcpy of 8 MB) %s" % fmt_ms(one_pass)
    row("One pass over the 8 MB text (memcpy)", fmt_ms(one_pass), "-", "-", None)

    # The text engine.
    load = n("BM_Load", "us")
    row("Load 8 MB, style the first screen", fmt_ms(load / 1e3 if load else None), base,
        "keep the lead (other component not in this run)", None)
    p99 = n("BM_RandomEdit", "p99_us")
    row("Random one-character edit, p99", fmt_ms(p99 / 1e3 if p99 else None), "-", "-", None)
    typing = n("BM_Typing", "median_us_per_char")
    row("Typing in the middle, per character", fmt_ms(typing / 1e3 if typing else None), "-", "-", None)
    if native.get("BM_UndoRedo"):
        undo = n("BM_UndoRedo", "undo_ms")
        row("Undo of 100,000 edits (median of 5)", "%s (best %s, worst %s)" % (
            fmt_ms(undo), fmt_ms(n("BM_UndoRedo", "undo_best_ms")), fmt_ms(n("BM_UndoRedo", "undo_worst_ms"))),
            base, "-", None)
    ls = n("BM_LineStartRandom")
    row("Line start of a random line (all lines)", fmt_ms(ls), "-", "<= 7 ns (other component: 7-12 ns)",
        check(ls, 7e-6))
    for name, what in [("BM_FindForwardMatchCase", "Find absent odd word, match case"),
                       ("BM_FindForwardAnyCase", "Find absent odd word, any case"),
                       ("BM_FindBackwardMatchCase", "Find absent odd word backward, match case"),
                       ("BM_FindOperandMatchCase", "Find absent 'edx, [esi+255]', match case"),
                       ("BM_FindOperandAnyCase", "Find absent 'edx, [esi+255]', any case"),
                       ("BM_FindOperandBackward", "Find absent 'edx, [esi+255]' backward"),
                       ("BM_FindEveryOperand", "Find every 'edx, [esi+252]' (45)"),
                       ("BM_FindEverySendMessage", "Find every 'sendmessage' (27,681)")]:
        us = n(name, "us")
        row(what, fmt_ms(us / 1e3 if us else None), base, "at most the other component (not in this run)", None)

    # Outline, caret procedure, Replace All and tab stops, natively.
    for name, what in [("BM_OutlineProcedures", "Outline scan 8 MB, procedures"),
                       ("BM_OutlineLabels", "Outline scan 8 MB, labels"),
                       ("BM_OutlineMacros", "Outline scan 8 MB, macros"),
                       ("BM_OutlineDataArea", "Outline scan 8 MB, data (ends at .code)")]:
        t, mbs = n(name, "ms"), n(name, "MB_per_s")
        if t is not None:
            row(what, "%s, %.0f MB/s" % (fmt_ms(t), mbs), base, "<= 50 ms, >= 500 MB/s",
                t <= 50 and mbs >= 500)
    t = n("BM_OutlineLongLine", "ms")
    row("Outline scan of a 128 KB line of many matches", fmt_ms(t), "-", "a few ms (<= 5 ms)", check(t, 5))
    full = n("BM_OutlineProcedures", "ms")
    for name, what in [("BM_OutlineRefreshAfterEnter", "Properties list refresh after Enter in 8 MB, procedures"),
                       ("BM_OutlineRefreshAfterKeystroke", "Properties list refresh after a keystroke in 8 MB"),
                       ("BM_OutlineRefreshLabelsAfterEnter", "Properties list refresh after Enter in 8 MB, labels")]:
        us = n(name, "us")
        row(what, fmt_ms(us / 1e3 if us else None), "whole scan %s" % fmt_ms(full),
            "lines near the edit + entries (<= 1/10 of the scan)",
            None if None in (us, full) else us / 1e3 <= full / 10)
    us = n("BM_CaretProcedureAfterKeystroke", "us")
    row("Caret procedure after Enter in 8 MB (map update + look-up)", fmt_ms(us / 1e3 if us else None), "-",
        "independent of file size", None)
    t, count = n("BM_ReplaceAll100k", "ms"), n("BM_ReplaceAll100k", "replacements")
    row("Replace All, %s replacements in 8 MB, one edit" % ("%d" % count if count else "?"), fmt_ms(t), base,
        "<= 200 ms", check(t, 200))
    t, tabs = n("BM_TabStopsOneMegabyte", "ms"), n("BM_TabStopsOneMegabyte", "tabs")
    row("Tab stops of 1 MB, %s tabs, one edit" % ("%d" % tabs if tabs else "?"), fmt_ms(t), "-", "< 1 s",
        check(t, 1000))

    # Under Wine, on the real main window.
    small, large, pad = w("wine_keystroke_60_bytes"), w("wine_keystroke_8_mb"), w("wine_notepad_keystroke")
    page = w("wine_keystroke_60_lines")
    row("Wine: keystroke, 60-byte source" + spread("wine_keystroke_60_bytes"), fmt_ms(small), "-", "-", None)
    row("Wine: keystroke, 60 lines filling the window" + spread("wine_keystroke_60_lines"), fmt_ms(page), "-", "-",
        None)
    row("Wine: keystroke, 8 MB source" + spread("wine_keystroke_8_mb"), fmt_ms(large),
        "60-byte %s; 60 lines %s; Wine notepad (60 lines) %s" % (fmt_ms(small), fmt_ms(page), fmt_ms(pad)),
        "<= 60-byte (+10% spread) and <= notepad",
        None if None in (small, large, pad) else (large <= small * 1.1 and large <= pad))
    gs, gl = w("wine_keystroke_growing_line_60_bytes"), w("wine_keystroke_growing_line_8_mb")
    row("Wine: keystroke at the end of the longest line, 8 MB" + spread("wine_keystroke_growing_line_8_mb"),
        fmt_ms(gl), "60-byte %s" % fmt_ms(gs), "<= 60-byte (+10% spread)",
        None if None in (gs, gl) else gl <= gs * 1.1)
    su, lu = w("wine_keystroke_unpainted_60_bytes"), w("wine_keystroke_unpainted_8_mb")
    row("Wine: keystroke without its paint, 8 MB" + spread("wine_keystroke_unpainted_8_mb"), fmt_ms(lu),
        "60-byte %s" % fmt_ms(su), "<= 60-byte (+10% spread)", None if None in (su, lu) else lu <= su * 1.1)
    row("Wine: notepad keystroke (other process)" + spread("wine_notepad_keystroke"), fmt_ms(pad),
        "cross-process round trip %s" % fmt_ms(w("wine_notepad_round_trip")), "-", None)
    # Enter repaints the lines below it: the fair baseline shows as many, the 60-line file.
    es, eg, el, ep = w("wine_enter_60_bytes"), w("wine_enter_60_lines"), w("wine_enter_8_mb"), w("wine_notepad_enter")
    row("Wine: Enter and its paint, 8 MB source" + spread("wine_enter_8_mb"), fmt_ms(el),
        "60-byte %s; 60 lines %s; Wine notepad (60 lines) %s" % (fmt_ms(es), fmt_ms(eg), fmt_ms(ep)),
        "<= 60 lines (+10% spread) and <= notepad",
        None if None in (eg, el, ep) else (el <= eg * 1.1 and el <= ep))
    for kind in ["caret_move", "click"]:
        s, l = w("wine_%s_60_bytes" % kind), w("wine_%s_8_mb" % kind)
        row("Wine: %s, 8 MB source" % kind.replace("_", " ") + spread("wine_%s_8_mb" % kind), fmt_ms(l),
            "60-byte %s" % fmt_ms(s), "<= 60-byte (+10% spread)", None if None in (s, l) else l <= s * 1.1)
    # The list's part is the refresh of the entries below the edit (their new lines); the bar
    # for a keystroke is notepad's.
    enter, plain, pad = w("wine_enter_with_list_8_mb"), w("wine_enter_8_mb"), w("wine_notepad_enter")
    row("Wine: Enter with the properties list, 8 MB" + spread("wine_enter_with_list_8_mb"),
        fmt_ms(enter), "without the list %s; notepad %s; before: 49-53 ms" % (fmt_ms(plain), fmt_ms(pad)),
        "<= notepad's Enter", None if None in (enter, pad) else enter <= pad)
    row("Wine: of that, the list refresh when nothing changed" + spread("wine_properties_refill_8_mb"),
        fmt_ms(w("wine_properties_refill_8_mb")), "-", "-", None)
    row("Wine: the scan of the whole 8 MB (category switch)" + spread("wine_properties_rescan_8_mb"),
        fmt_ms(w("wine_properties_rescan_8_mb")), "-", "-", None)
    for name, what in [("wine_enter_with_list_8_mb_index", "Enter with the list, outline from the symbol index"),
                       ("wine_properties_rescan_8_mb_index", "of that, the list refresh from the symbol index"),
                       ("wine_click_8_mb_index", "click after an edit, caret procedure from the symbol index")]:
        row("Wine: %s, 8 MB" % what + spread(name), fmt_ms(w(name)), "-", "-", None)
    o, ol = w("wine_open_8_mb"), w("wine_open_8_mb_list_shown")
    row("Wine: open 8 MB with the properties list", fmt_ms(ol), "without the list %s" % fmt_ms(o), "<= 1.2x",
        None if None in (o, ol) else ol <= 1.2 * o)
    t = w("wine_replace_all_100k")
    row("Wine: Replace All, about 100,000 replacements in 8 MB", fmt_ms(t), "before: 50 s for 950", "<= 1 s",
        check(t, 1000))
    t = w("wine_tab_stops_1mb")
    row("Wine: tab stops of 1 MB (47,660 tabs)", fmt_ms(t), "before: > 20 min", "< 1 s", check(t, 1000))
    t = w("wine_full_repaint")
    row("Wine: full repaint of a screen" + spread("wine_full_repaint"), fmt_ms(t), "-", "<= 5 ms", check(t, 5))

    # Build output: capture and parse natively, the window's answers under Wine.
    t = n("BM_ChunkOneMegabyte")
    mbs = n("BM_ChunkOneMegabyte", "bytes_per_second")
    row("Build output: 1 MB in 1,023-byte chunks (append, check, mark)",
        "%s, %.0f MB/s" % (fmt_ms(t), mbs / 1e6) if mbs else fmt_ms(t), "-", "-", None)
    mbs = n("BM_ParseTenMegabytes", "bytes_per_second")
    row("Build output: parse 10 MB of tool output", "%.0f MB/s" % (mbs / 1e6) if mbs else "-", "-", ">= 50 MB/s",
        None if mbs is None else mbs >= 50e6)
    t = w("wine_build_slowest_answer_10mb")
    row("Wine: slowest answer while a tool prints 10 MB" + spread("wine_build_slowest_answer_10mb"), fmt_ms(t),
        "before: frozen 3.3-4.2 s", "<= 100 ms", check(t, 100))
    row("Wine: a build whose tool prints 10 MB" + spread("wine_build_10mb"), fmt_ms(w("wine_build_10mb")),
        "tool and pipe alone 1.7-1.8 s", "-", None)

    # Everything else the benchmarks measure.
    for name, b in native.items():
        if name in used:
            continue
        extra = ""
        if "bytes_per_second" in b:
            extra = ", %.0f MB/s" % (b["bytes_per_second"] / 1e6)
        row(name, fmt_ms(ms_of(b)) + extra, "-", b.get("label", "-") or "-", None)

    widths = [max(len(r[i]) for r in rows + [("Figure", "Measured", "Baseline", "Target", "Met")]) for i in range(5)]
    line = lambda r: " | ".join(c.ljust(widths[i]) for i, c in enumerate(r))
    print(line(("Figure", "Measured", "Baseline", "Target", "Met")))
    print("-+-".join("-" * wd for wd in widths))
    for r in rows:
        print(line(r))
    print()
    print("Baseline 'one pass' is a single memcpy of the 8 MB file's bytes, the least any whole-text")
    print("operation costs. Wine figures are medians; the other component is not built in this run.")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "")
