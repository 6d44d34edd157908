#!/usr/bin/env python3
"""Formats the records of the benchmark programs ("@kind key=value ...", one a line; other
lines are ignored) into the table scripts/bench prints.

Usage: scripts/bench-table.py RECORDS_FILE
"""
import math
import sys
from collections import defaultdict


def read_records(path):
    out = defaultdict(list)
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if not line.startswith("@"):
                continue
            kind, *fields = line[1:].split()
            rec = {}
            for field in fields:
                key, _, value = field.partition("=")
                try:
                    rec[key] = float(value)
                except ValueError:
                    rec[key] = value
            out[kind].append(rec)
    return out


def ms(v):
    if v is None:
        return "-"
    if v >= 1000:
        return "%.2f s" % (v / 1000)
    if v >= 10:
        return "%.1f ms" % v
    if v >= 1:
        return "%.2f ms" % v
    return "%.3f ms" % v


def ratio(v):
    if v is None:
        return "-"
    return "%.0f" % v if v >= 100 else "%.1f" % v if v >= 10 else "%.2f" % v


def growth(prev, cur):
    """Time factor per tenfold N between two (n, ms) points."""
    if not prev or not cur or prev[1] is None or cur[1] is None:
        return "-"
    steps = math.log10(cur[0] / prev[0])
    return "%.1f" % ((cur[1] / prev[1]) ** (1 / steps))


def ini_section(recs, lines):
    ops = [("fill", "list fill"), ("delete", "delete+renumber"),
           ("settings-load", "settings load"), ("settings-save", "settings save")]
    by = {(r["plat"], r["op"], int(r["n"])): r for r in recs}
    sizes = sorted({int(r["n"]) for r in recs if r["n"] > 0})
    wine = any(r["plat"] == "wine" for r in recs)
    native = any(r["plat"] == "native" for r in recs)
    lines.append("INI engine: the program's algorithms through TVnIni, against the same algorithms over")
    lines.append("GetPrivateProfileStringA/WritePrivateProfileStringA under Wine (\"profile\") and one plain")
    lines.append("read of the file (\"read\"). Growth: time factor per tenfold N (1 ~ 10: linear, 100: quadratic).")
    head = "%-16s %7s %9s" % ("operation", "entries", "file KB")
    if wine:
        head += " | %10s %10s %8s %11s %9s %6s %7s" % (
            "Wine:read", "TVnIni", "/read", "profile", "prof/ours", "growth", "prof")
    if native:
        head += " | %10s %10s %7s %6s" % ("Linux:read", "TVnIni", "/read", "growth")
    lines.append(head)
    lines.append("-" * len(head))
    for op, label in ops:
        ns = [0] if op.startswith("settings") else sizes
        prev = {}
        for n in ns:
            any_rec = by.get(("wine", op, n)) or by.get(("native", op, n))
            if not any_rec:
                continue
            row = "%-16s %7s %9.1f" % (label, "{:,}".format(n) if n else "-",
                                       any_rec["bytes"] / 1024)
            if wine:
                r = by.get(("wine", op, n))
                if r:
                    prof = r.get("profile")
                    if prof == "skip":
                        prof_text = "skip %.0fs" % (r["est"] / 1000)
                        prof_ms = None
                    else:
                        prof_ms = prof
                        prof_text = ms(prof_ms)
                    row += " | %10s %10s %8s %11s %9s %6s %7s" % (
                        ms(r["read"]), ms(r["ours"]), ratio(r["ours"] / r["read"]), prof_text,
                        ratio(prof_ms / r["ours"]) if prof_ms else "-",
                        growth(prev.get("wo"), (n, r["ours"])) if n else "-",
                        growth(prev.get("wp"), (n, prof_ms)) if n else "-")
                    prev["wo"] = (n, r["ours"])
                    prev["wp"] = (n, prof_ms)
                else:
                    row += " | " + " " * 68
            if native:
                r = by.get(("native", op, n))
                if r:
                    row += " | %10s %10s %7s %6s" % (
                        ms(r["read"]), ms(r["ours"]), ratio(r["ours"] / r["read"]),
                        growth(prev.get("no"), (n, r["ours"])) if n else "-")
                    prev["no"] = (n, r["ours"])
            lines.append(row)
    skipped = [r for r in recs if r.get("profile") == "skip"]
    if skipped:
        lines.append("skip N s: the profile run was skipped; N s is its time estimated from the smaller lists.")


def probe_section(recs, lines):
    lines.append("Probe: TNetBasic Connect+Disconnect against a bare loop of the same platform calls")
    lines.append("(reverse lookup, socket, options, connect, shutdown, close) to one loopback listener.")
    head = "%-16s %8s %14s %14s %12s %14s" % (
        "platform", "checks", "probe/check", "bare/check", "probe/bare", "median rounds")
    lines.append(head)
    lines.append("-" * len(head))
    for r in recs:
        lines.append("%-16s %8d %11.1f us %11.1f us %12.3f %14.3f" % (
            "Wine (x86_64)" if r["plat"] == "wine" else "Linux native", r["checks"],
            r["probe_us"], r["bare_us"], r["ratio"], r["median"]))


def greeting_section(recs, slows, lines):
    lines.append("Greeting check: the scan worker over loopback entries whose listener greets with 220,")
    lines.append("the check on against off in the same run (target: on/off at most 1.5).")
    head = "%-16s %8s %12s %12s %14s" % ("platform", "entries", "off", "on", "on/off median")
    lines.append(head)
    lines.append("-" * len(head))
    for r in recs:
        lines.append("%-16s %8d %12s %12s %14.3f" % (
            "Wine (x86_64)" if r["plat"] == "wine" else "Linux native", r["entries"],
            ms(r["off_ms"]), ms(r["on_ms"]), r["median"]))
    if slows:
        lines.append("Slow greeters (each greets after the delay), check on, default settings, against the")
        lines.append("whole waves of the delay: entries / Parallel rounded up x delay (target: at most 1.3).")
        head = "%-16s %8s %8s %12s %12s %8s" % ("platform", "entries", "delay", "scan", "waves", "ratio")
        lines.append(head)
        lines.append("-" * len(head))
        for r in slows:
            lines.append("%-16s %8d %5d ms %12s %12s %8.3f" % (
                "Wine (x86_64)" if r["plat"] == "wine" else "Linux native", r["entries"],
                r["delay_ms"], ms(r["ms"]), ms(r["limit_ms"]), r["ratio"]))


def scan_section(scans, parts, helds, silents, latencies, skipped, lines):
    lines.append("Scan through the real window (TFormSitelark in-process, Scan All until \"Finished\") against")
    lines.append("the bare loop of the same platform calls, both to one loopback listener, under Wine and Xvfb")
    lines.append("(medians of rounds); the scan with the default probes at once and with Parallel=1.")
    head = "%-16s %8s %12s %12s %10s %12s %10s" % (
        "", "entries", "scan", "bare loop", "scan/loop", "Parallel=1", "P1/loop")
    lines.append(head)
    lines.append("-" * len(head))
    for r in scans:
        lines.append("%-16s %8d %12s %12s %10s %12s %10s" % (
            "Wine (x86_64)", r["entries"], ms(r["scan_ms"]), ms(r["probe_ms"]),
            ratio(r["ratio"]), ms(r["single_ms"]) if r["single_ms"] > 0 else "-",
            ratio(r["single_ratio"]) if r["single_ratio"] > 0 else "-"))
        if "spread_ms" in r:
            lines.append("  against the bare loop spread over 4, 8 and 16 threads (best) %s: %sx" % (
                ms(r["spread_ms"]), ratio(r["spread_ratio"])))
        lines.append("working set before the scans %.1f MiB, largest during them %.1f MiB (%.2fx)" % (
            r["ws_before_mib"], r["ws_peak_mib"], r["ws_peak_mib"] / r["ws_before_mib"]))
        if "ws_scan_mib" in r:
            lines.append("  during the first scan with probes ahead %.1f MiB (%.2fx)" % (
                r["ws_scan_mib"], r["ws_scan_mib"] / r["ws_before_mib"]))
    by_size = {int(r["entries"]): r for r in scans}
    if 10000 in by_size and 50000 in by_size:
        small, large = by_size[10000], by_size[50000]
        lines.append("linear in the list: 50,000 entries against 10,000, scan %s against %s: %sx"
                     " (5x is linear; the bare loop %sx)" % (
                         ms(large["scan_ms"]), ms(small["scan_ms"]),
                         ratio(large["scan_ms"] / small["scan_ms"]),
                         ratio(large["probe_ms"] / small["probe_ms"])))
    for h in helds:
        lines.append("%d entries of which %d never answer (full accept queue), Parallel=%d, ConnectTimeout=%d ms:"
                     " \"Finished\" after %.2f s" % (h["entries"], h["held"], h["parallel"], h["timeout_ms"],
                                                    h["finished_s"]))
    for r in silents:
        lines.append("%d entries that never answer, Parallel=%d, ConnectTimeout=%d ms: \"Finished\" after %.2f s,"
                     " limit %d x %d ms / %d = %.2f s: %sx the limit" % (
                         r["entries"], r["parallel"], r["timeout_ms"], r["finished_s"], r["entries"],
                         r["timeout_ms"], r["parallel"], r["limit_s"], ratio(r["ratio"])))
        if "waves_s" in r:
            lines.append("  against whole waves of Parallel connects, %d x %d ms = %.2f s: %sx" % (
                -(-int(r["entries"]) // int(r["parallel"])), r["timeout_ms"], r["waves_s"],
                ratio(r["waves_ratio"])))
    for r in latencies:
        lines.append("%d entries with own names, lookups answered after %d ms, Parallel=%d: \"Finished\" after"
                     " %.2f s, whole waves %d x %d ms = %.2f s: %sx" % (
                         r["entries"], r["delay_ms"], r["parallel"], r["finished_s"],
                         -(-int(r["entries"]) // int(r["parallel"])), r["delay_ms"], r["waves_s"],
                         ratio(r["ratio"])))
    for line in skipped:
        lines.append(line)
    for p in parts:
        lines.append("window work per row, each part alone: status %.2f ms, select %.2f ms, row result %.2f ms,"
                     % (p["status"], p["select"], p["setrow"]))
        lines.append("  progress %.2f ms" % p["progress"])
        if "frame" in p:
            lines.append("  a scrolling select beyond its rows: frame and scroll bar %.2f ms, every row shown"
                         " %.2f ms" % (p["frame"], p["repaint"]))


def memory_section(mems, sizes, lines):
    lines.append("Memory and size: peak working set of the x64 release Sitelark.exe under Wine, from start")
    lines.append("until the count panel shows the list loaded; size of each release exe.")
    head = "%-40s %14s %12s" % ("", "value", "ratio")
    lines.append(head)
    lines.append("-" * len(head))
    for r in mems:
        n = int(r["entries"])
        lines.append("%-40s %10.1f MiB %12s" % ("peak working set, empty list",
                                                 r["empty_peak"] / 2**20, "1.00"))
        lines.append("%-40s %10.1f MiB %12.2f" % ("peak working set, {:,} entries".format(n),
                                                   r["peak"] / 2**20, r["peak"] / r["empty_peak"]))
        lines.append("%-40s %10.0f B   %12.2f" % (
            "  growth per entry (file bytes per entry)", (r["peak"] - r["empty_peak"]) / n,
            (r["peak"] - r["empty_peak"]) / r["file_bytes"]))
    for r in sizes:
        lines.append("%-40s %10.0f KiB %12s" % ("release exe " + r["arch"], r["bytes"] / 1024,
                                                 "%.2f MB" % (r["bytes"] / 1e6)))


def main():
    if len(sys.argv) != 2:
        print("usage: scripts/bench-table.py RECORDS_FILE", file=sys.stderr)
        return 2
    recs = read_records(sys.argv[1])
    lines = []
    sections = []
    if recs.get("ini"):
        sections.append(lambda l: ini_section(recs["ini"], l))
    if recs.get("probe"):
        sections.append(lambda l: probe_section(recs["probe"], l))
    if recs.get("greeting") or recs.get("greetingslow"):
        sections.append(lambda l: greeting_section(recs.get("greeting", []),
                                                   recs.get("greetingslow", []), l))
    if recs.get("scan") or recs.get("scanparts") or recs.get("scanheld") or recs.get("scansilent"):
        skipped = [str(r.get("why", "")).replace("_", " ")
                   for r in recs.get("skip", [])]
        sections.append(lambda l: scan_section(recs.get("scan", []), recs.get("scanparts", []),
                                               recs.get("scanheld", []), recs.get("scansilent", []),
                                               recs.get("scanlatency", []), skipped, l))
    if recs.get("mem") or recs.get("size"):
        sections.append(lambda l: memory_section(recs.get("mem", []), recs.get("size", []), l))
    for i, section in enumerate(sections):
        if i:
            lines.append("")
        section(lines)
    width = max(len(l) for l in lines) if lines else 0
    print("=" * width)
    print("\n".join(lines))
    print("=" * width)
    return 0


if __name__ == "__main__":
    sys.exit(main())
