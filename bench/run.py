"""Runs the benchmark on Xvfb with openbox and writes bench/results/: start-up, memory, idle cost
and the refresh path of the program beside a bare Xlib window and a plain Qt window with the same
widgets, then the rules alone. Started by bench/run.sh, which builds what it runs."""

import argparse
import concurrent.futures
import json
import math
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop"))
from desktop import Desktop, wait_for  # noqa: E402
from lumorka import Lumorka  # noqa: E402

QUIET_MS = 500  # the screen is settled after this long without any change
IDLE_SECONDS = int(os.environ.get("LUMORKA_BENCH_IDLE_SECONDS", "120"))
RUNS = int(os.environ.get("LUMORKA_BENCH_RUNS", "20"))
CLICKS = int(os.environ.get("LUMORKA_BENCH_CLICKS", "30"))
SOAK_CLICKS = int(os.environ.get("LUMORKA_BENCH_SOAK_CLICKS", "50000"))
# Calls that wait; each return is a wakeup. restart_syscall is a wait that was going on when
# tracing began, resumed under the tracer.
BLOCKING = ("poll", "ppoll", "epoll_wait", "epoll_pwait", "select", "pselect6", "futex",
            "nanosleep", "clock_nanosleep", "restart_syscall")


def bench_desktop(accessibility=False):
    """Xvfb with openbox and a session bus, as every desktop session has one: the accessibility
    bridge of a Qt program finds it, instead of looking for one along PATH (dbus-launch). With
    `accessibility`, the accessibility bus too, as GNOME, KDE and XFCE start it with every
    session."""
    desktop = Desktop(1024, 768)
    desktop.start_session_bus(accessibility=accessibility)
    return desktop


def summary(values):
    ordered = sorted(values)
    return {"min": ordered[0], "median": statistics.median(ordered), "max": ordered[-1],
            "runs": len(ordered)}


def measure_startups(build, programs, accessibility=False):
    """Each program started RUNS times, taking turns, one warm-up each first."""
    desktop = bench_desktop(accessibility)
    samples = {name: [] for name in programs}
    try:
        for round_ in range(RUNS + 1):
            for name, command in programs.items():
                out = subprocess.run([os.path.join(build, "bench", "screenwatch"), "start",
                                      str(QUIET_MS), "--", *command], env=desktop.env,
                                     capture_output=True, timeout=60, check=True).stdout
                if round_ > 0:
                    samples[name].append(json.loads(out))
    finally:
        desktop.close()
    return {name: {"startup_ms": summary([s["startup_ms"] for s in runs]),
                   "peak_rss_mib": summary([s["peak_rss_kib"] / 1024 for s in runs]),
                   "idle_rss_mib": summary([s["rss_kib"] / 1024 for s in runs]),
                   "screen_changes": summary([s["changes"] for s in runs]),
                   "startup_samples_ms": [s["startup_ms"] for s in runs],
                   "peak_rss_samples_mib": [s["peak_rss_kib"] / 1024 for s in runs]}
            for name, runs in samples.items()}


def idle_cost(name, command, focus_button, out_dir, accessibility=False):
    """System calls and wakeups of every thread over IDLE_SECONDS after start-up settled."""
    desktop = bench_desktop(accessibility)
    try:
        process = desktop.spawn(command)
        # All three name their window "Lumorka"; the bare X window carries no process id.
        window = int(wait_for(f"{name}'s window", lambda: desktop.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Lumorka$"], check=False).split(),
            15)[0])
        if focus_button:
            wait_for("the window to be active", lambda: desktop.active_window() == window)
            desktop.key("Tab")  # from the decimal box to the button
        time.sleep(2)  # let start-up finish before counting
        trace = os.path.join(out_dir, f"idle-{name}.strace")
        subprocess.run(["timeout", "-s", "INT", str(IDLE_SECONDS), "strace", "-f", "-qq", "-tt",
                        "-p", str(process.pid), "-o", trace], check=False)
        calls, wakeups, names = 0, 0, {}
        with open(trace, encoding="utf-8", errors="replace") as log:
            for line in log:
                match = re.match(r"\d+\s+[\d:.]+\s+(?:<\.\.\. )?(\w+)", line)
                # A call in progress when tracing began or ended is no wakeup.
                if not match or "<unfinished" in line or "<detached" in line:
                    continue
                call = match.group(1)
                calls += 1
                names[call] = names.get(call, 0) + 1
                if call in BLOCKING:
                    wakeups += 1
        return {"seconds": IDLE_SECONDS, "syscalls": calls, "wakeups": wakeups, "by_call": names,
                "trace": [line.rstrip() for line in open(trace, encoding="utf-8",
                                                         errors="replace")][:20]}
    finally:
        desktop.close()


def measure_idle(build, programs, out_dir):
    cases = [("lumorka, focus in a code box", programs["lumorka"], False, False),
             ("lumorka, focus on the button", programs["lumorka"], True, False),
             ("Qt floor", programs["Qt floor"], False, False),
             ("Xlib floor", programs["Xlib floor"], False, False),
             ("lumorka, accessibility bus", programs["lumorka"], False, True),
             ("Qt floor, accessibility bus", programs["Qt floor"], False, True)]
    with concurrent.futures.ThreadPoolExecutor(len(cases)) as pool:
        futures = {label: pool.submit(idle_cost, re.sub(r"\W+", "-", label), command, button,
                                      out_dir, accessible)
                   for label, command, button, accessible in cases}
        return {label: future.result() for label, future in futures.items()}


def instructions(command):
    """Instructions executed from exec until the window is up and idle (callgrind counts
    instructions, so this does not depend on what else the machine is doing)."""
    desktop = bench_desktop()
    out = os.path.join(desktop.home, "callgrind.out")
    try:
        process = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                                    *command], env=desktop.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        # Under valgrind everything is some 50 times slower: wait for the window, then for quiet.
        wait_for("the window under valgrind", lambda: desktop.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Lumorka$"], check=False).split(), 60)
        time.sleep(5)
        subprocess.run(["callgrind_control", "--dump", str(process.pid)], capture_output=True,
                       check=True)
        dumped = wait_for("the dump", lambda: [f for f in os.listdir(desktop.home)
                                                if f.startswith("callgrind.out.")], 30)
        with open(os.path.join(desktop.home, dumped[0]), encoding="utf-8") as dump:
            totals = next(line for line in dump if line.startswith("summary:") or
                          line.startswith("totals:"))
        process.kill()
        process.wait()
        return int(totals.split()[1])
    finally:
        desktop.close()


def measure_clicks(build, binary):
    """Click to updated pixels on the real X server: a cell, and the clear."""
    desktop = bench_desktop()
    watch = os.path.join(build, "bench", "screenwatch")

    def click(x, y):
        out = subprocess.run([watch, "click", "300", str(x), str(y)], env=desktop.env,
                             capture_output=True, timeout=60, check=True).stdout
        return json.loads(out)

    try:
        app = Lumorka(desktop, binary)
        cells, clears = [], []
        for _ in range(CLICKS):
            cells.append(click(*app.at("Label1")))
            click(*app.at("Panel3"))
            clears.append(click(*app.at("Button1")))
        return {"cell": {"ms": summary([c["click_to_pixels_ms"] for c in cells]),
                         "screen_changes": summary([c["changes"] for c in cells])},
                "clear": {"ms": summary([c["click_to_pixels_ms"] for c in clears]),
                          "screen_changes": summary([c["changes"] for c in clears])}}
    finally:
        desktop.close()


def measure_soak(build, binary):
    """Resident memory over many clicks, by turns on two cells: growth after the first 1,000
    would be a leak."""
    desktop = bench_desktop()
    try:
        app = Lumorka(desktop, binary)
        (x1, y1), (x2, y2) = app.at("Label1"), app.at("Label8")
        out = subprocess.run([os.path.join(build, "bench", "screenwatch"), "soak", "20",
                              str(app.pid), str(SOAK_CLICKS), str(x1), str(y1), str(x2), str(y2)],
                             env=desktop.env, capture_output=True, timeout=3600, check=True).stdout
        return json.loads(out)
    finally:
        desktop.close()


def nice_step(rough):
    """1, 2 or 5 times a power of ten, the first at least `rough`."""
    power = 10 ** math.floor(math.log10(rough))
    return next(m * power for m in (1, 2, 5, 10) if m * power >= rough)


def chart_svg(startups):
    """Strip charts of the start-up times and peak memory, one row per program."""
    names = list(startups)
    width, row, left = 760, 34, 120
    panels = [("Start-up, exec to last pixel (ms)", "startup_samples_ms"),
              ("Peak resident memory (MiB)", "peak_rss_samples_mib")]
    height = 40 + len(panels) * (len(names) * row + 70)
    colours = {"lumorka": "#1b7f1b", "Qt floor": "#2255aa", "Xlib floor": "#888888"}
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="DejaVu Sans" font-size="12">',
             f'<rect width="{width}" height="{height}" fill="white"/>']
    top = 20
    for title, key in panels:
        values = [v for n in names for v in startups[n][key]]
        high = max(values) * 1.1
        scale = (width - left - 30) / high
        parts.append(f'<text x="10" y="{top + 12}" font-weight="bold">{title}</text>')
        axis_y = top + 24 + len(names) * row
        for i, name in enumerate(names):
            y = top + 24 + i * row + row / 2
            parts.append(f'<text x="10" y="{y + 4}">{name}</text>')
            for v in startups[name][key]:
                parts.append(f'<circle cx="{left + v * scale:.1f}" cy="{y:.1f}" r="3.5" '
                             f'fill="{colours.get(name, "black")}" fill-opacity="0.6"/>')
            median = statistics.median(startups[name][key])
            parts.append(f'<line x1="{left + median * scale:.1f}" x2="{left + median * scale:.1f}" '
                         f'y1="{y - 11:.1f}" y2="{y + 11:.1f}" stroke="black" stroke-width="2"/>')
        parts.append(f'<line x1="{left}" x2="{width - 30}" y1="{axis_y}" y2="{axis_y}" '
                     f'stroke="black"/>')
        step = nice_step(high / 5)
        for k in range(int(high / step) + 1):
            value = k * step
            x = left + value * scale
            parts.append(f'<line x1="{x:.1f}" x2="{x:.1f}" y1="{axis_y}" y2="{axis_y + 5}" '
                         f'stroke="black"/>')
            parts.append(f'<text x="{x:.1f}" y="{axis_y + 18}" text-anchor="middle">'
                         f'{value:.0f}</text>')
        top = axis_y + 46
    parts.append("</svg>")
    return "\n".join(parts)


def table(results):
    s, idle, clicks, inside = (results["startup"], results["idle"], results["clicks"],
                               results["refresh_in_process"])
    qt, xlib = s["Qt floor"], s["Xlib floor"]
    lines = ["| program | start-up ms min / median / max | × Qt | × Xlib "
             "| peak RSS MiB min / median / max | × Qt | idle RSS MiB (median) |",
             "|---|---|---|---|---|---|---|"]
    for name, r in s.items():
        st, pk = r["startup_ms"], r["peak_rss_mib"]
        lines.append(f"| {name} | {st['min']:.1f} / {st['median']:.1f} / {st['max']:.1f} "
                     f"| {st['median'] / qt['startup_ms']['median']:.2f} "
                     f"| {st['median'] / xlib['startup_ms']['median']:.1f} "
                     f"| {pk['min']:.1f} / {pk['median']:.1f} / {pk['max']:.1f} "
                     f"| {pk['median'] / qt['peak_rss_mib']['median']:.3f} "
                     f"| {r['idle_rss_mib']['median']:.1f} |")
    accessible = results["startup_accessible"]
    qt_accessible = accessible["Qt floor"]
    lines += ["", "| with the accessibility bus too | start-up ms min / median / max | × Qt "
              "| peak RSS MiB min / median / max | × Qt |", "|---|---|---|---|---|"]
    for name, r in accessible.items():
        st, pk = r["startup_ms"], r["peak_rss_mib"]
        lines.append(f"| {name} | {st['min']:.1f} / {st['median']:.1f} / {st['max']:.1f} "
                     f"| {st['median'] / qt_accessible['startup_ms']['median']:.2f} "
                     f"| {pk['min']:.1f} / {pk['median']:.1f} / {pk['max']:.1f} "
                     f"| {pk['median'] / qt_accessible['peak_rss_mib']['median']:.3f} |")
    ins = results["instructions"]
    lines += ["", "| instructions from exec to an idle window (callgrind) | millions | × Qt |",
              "|---|---|---|"]
    for name, count in ins.items():
        lines.append(f"| {name} | {count / 1e6:.1f} | {count / ins['Qt floor']:.3f} |")
    lines += ["", f"| idle for {IDLE_SECONDS} s after start | system calls | wakeups |",
              "|---|---|---|"]
    for label, r in idle.items():
        lines.append(f"| {label} | {r['syscalls']} | {r['wakeups']} |")
    lines += ["", "| refresh path | min / median / max | screen changes (median) "
              "| client paints | refreshes | box paints | panel paints |", "|---|---|---|---|---|---|---|"]
    for kind, label in (("cell", "click"), ("clear", "clear")):
        x, p = clicks[kind], inside[label]
        lines.append(f"| {label}: to pixels on X, ms | {x['ms']['min']:.2f} / {x['ms']['median']:.2f} / "
                     f"{x['ms']['max']:.2f} | {x['screen_changes']['median']:.0f} "
                     f"| {p['paints']['client'][0]}–{p['paints']['client'][1]} | {p['refreshes']:.2f} "
                     f"| {p['paints']['box'][0]}–{p['paints']['box'][1]} "
                     f"| {p['paints']['panel'][0]}–{p['paints']['panel'][1]} |")
        lines.append(f"| {label}: in process (offscreen), µs | {p['min_us']:.0f} / {p['median_us']:.0f} / "
                     f"{p['max_us']:.0f} | | | | | |")
    lines += ["", "| rules | ns per call |", "|---|---|"]
    for bench in results["rules"]:
        lines.append(f"| {bench['name']} | {bench['real_time']:.1f} |")
    ours = s["lumorka"]
    soak = results["soak"]
    lines += ["", f"| soak: {soak['clicks']} clicks on two cells | resident KiB after 1,000 "
              "| at the end | growth after 1,000 |", "|---|---|---|---|",
              f"| lumorka | {soak['rss_after_1000_kib']} | {soak['rss_end_kib']} "
              f"| {soak['growth_after_1000_kib']:+d} KiB |"]
    ratio = ours["startup_ms"]["median"] / qt["startup_ms"]["median"]
    accessible_ratio = (accessible["lumorka"]["startup_ms"]["median"]
                        / qt_accessible["startup_ms"]["median"])
    accessible_rss = (accessible["lumorka"]["peak_rss_mib"]["median"]
                      / qt_accessible["peak_rss_mib"]["median"])
    instructions_ratio = ins["lumorka"] / ins["Qt floor"]
    rss_ratio = ours["peak_rss_mib"]["median"] / qt["peak_rss_mib"]["median"]
    met = lambda ok: "met" if ok else "not met"  # noqa: E731
    lines += ["", "Targets:",
              f"- start-up median ≤ 0.85 × Qt floor: {ratio:.2f} × ({met(ratio <= 0.85)}); "
              f"with the accessibility bus {accessible_ratio:.2f} × "
              f"({met(accessible_ratio <= 0.85)})",
              f"- instructions ≤ 0.55 × Qt floor: {instructions_ratio:.3f} × "
              f"({met(instructions_ratio <= 0.55)})",
              f"- peak RSS ≤ 1.00 × Qt floor: {rss_ratio:.3f} × ({met(rss_ratio <= 1.0)}); "
              f"with the accessibility bus {accessible_rss:.3f} × ({met(accessible_rss <= 1.0)})",
              "- zero wakeups and system calls idle: " + ", ".join(
                  f"{label}: {idle[label]['wakeups']} wakeups, {idle[label]['syscalls']} calls"
                  for label in idle if label.startswith("lumorka")),
              f"- soak growth ≤ 64 KiB after the first 1,000 clicks: "
              f"{soak['growth_after_1000_kib']:+d} KiB ({met(soak['growth_after_1000_kib'] <= 64)})",
              f"- one refresh per paint, one client paint per click: "
              f"{inside['click']['refreshes']:.2f} refreshes, client paints "
              f"{inside['click']['paints']['client']}",
              "- click to pixels within 16 ms: " + ", ".join(
                  f"{kind} median {clicks[kind]['ms']['median']:.2f} ms, max {clicks[kind]['ms']['max']:.2f} ms"
                  for kind in ("cell", "clear"))]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", default=os.path.join(HERE, "results"))
    args = parser.parse_args()
    build, out = os.path.abspath(args.build), os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    binary = os.path.join(build, "app", "lumorka")
    programs = {"lumorka": [binary], "Qt floor": [os.path.join(build, "bench", "qt_floor")],
                "Xlib floor": [os.path.join(build, "bench", "xlib_floor")]}
    results = {"machine": {"cpus": os.cpu_count(), "kernel": os.uname().release,
                           "date": time.strftime("%Y-%m-%d %H:%M")}}
    print("start-up and memory...", flush=True)
    results["startup"] = measure_startups(build, programs)
    print("start-up and memory with the accessibility bus...", flush=True)
    results["startup_accessible"] = measure_startups(
        build, {name: programs[name] for name in ("lumorka", "Qt floor")}, accessibility=True)
    print(f"idle, {IDLE_SECONDS} s...", flush=True)
    results["idle"] = measure_idle(build, programs, build)  # the traces stay in the build folder
    print("instructions to an idle window (callgrind)...", flush=True)
    results["instructions"] = {name: instructions(command) for name, command in programs.items()}
    print("clicks...", flush=True)
    results["clicks"] = measure_clicks(build, binary)
    print(f"soak, {SOAK_CLICKS} clicks...", flush=True)
    results["soak"] = measure_soak(build, binary)
    results["refresh_in_process"] = json.loads(subprocess.run(
        [os.path.join(build, "bench", "refresh_bench"), "500"], capture_output=True, check=True,
        env=dict(os.environ, QT_QPA_PLATFORM="offscreen")).stdout)
    rules = json.loads(subprocess.run(
        [os.path.join(build, "bench", "rules_bench"), "--benchmark_format=json",
         "--benchmark_min_time=0.2"], capture_output=True, check=True).stdout)
    results["rules"] = [{"name": b["name"], "real_time": b["real_time"]} for b in rules["benchmarks"]]

    text = table(results)
    print(text)
    with open(os.path.join(out, "latest.json"), "w", encoding="utf-8") as f:
        json.dump(results, f, indent=1)
    with open(os.path.join(out, "latest.md"), "w", encoding="utf-8") as f:
        f.write(f"Measured {results['machine']['date']} on {results['machine']['cpus']} cores, "
                f"Linux {results['machine']['kernel']}, Xvfb with openbox.\n\n{text}\n")
    svg = os.path.join(out, "chart.svg")
    with open(svg, "w", encoding="utf-8") as f:
        f.write(chart_svg(results["startup"]))
    subprocess.run(["rsvg-convert", "-o", os.path.join(out, "chart.png"), svg], check=True)
    os.remove(svg)
    print(f"written: {out}/latest.md, latest.json, chart.png")


if __name__ == "__main__":
    main()
