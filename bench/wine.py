"""The Windows program's benchmark under Wine (started by bench/wine.sh, which builds what it runs):
lumorka.exe and a bare Win32 window started by turns on Xvfb with openbox, in one prepared Wine
prefix whose wineserver and services run throughout (as on a desktop where Wine is in use), each
timed from exec to the last change on the screen and its memory read; then the sizes of the
program and its installer. Writes OUT/wine.md and OUT/wine.json."""

import argparse
import glob
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "wine"))
from desktop import Desktop  # noqa: E402
import wine_run  # noqa: E402

QUIET_MS = 500  # the screen is settled after this long without any change
RUNS = int(os.environ.get("LUMORKA_BENCH_RUNS", "20"))


def summary(values):
    ordered = sorted(values)
    return {"min": ordered[0], "median": statistics.median(ordered), "max": ordered[-1],
            "runs": len(ordered)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--watch", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    programs = {"lumorka.exe": os.path.join(args.build, "app", "lumorka.exe"),
                "bare Win32 window": os.path.join(args.build, "bench", "bare_window.exe")}
    template = os.path.join(args.build, "wine-template")
    wine_run.prepare(template)
    desktop = Desktop(1024, 768)
    folder = tempfile.mkdtemp(prefix="wine-", dir=desktop.home)
    wine_run.clone(template, folder)
    env = dict(desktop.env, **wine_run.QUIET, WINEPREFIX=os.path.join(folder, "prefix"))
    quiet = dict(env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    server = subprocess.Popen([wine_run.WINESERVER, "-f", "-p"], start_new_session=True, **quiet)
    samples = {name: [] for name in programs}
    try:
        subprocess.run([wine_run.WINE, "cmd", "/c", "exit"], timeout=60, **quiet)
        for round_ in range(RUNS + 1):  # one warm-up each first
            for name, program in programs.items():
                out = subprocess.run([args.watch, "start", str(QUIET_MS), "--", wine_run.WINE, program],
                                     env=env, capture_output=True, timeout=60, check=True).stdout
                if round_ > 0:
                    samples[name].append(json.loads(out))
    finally:
        subprocess.run([wine_run.WINESERVER, "-k"], **quiet)
        server.wait(timeout=30)
        desktop.close()
    results = {name: {"startup_ms": summary([s["startup_ms"] for s in runs]),
                      "peak_rss_mib": summary([s["peak_rss_kib"] / 1024 for s in runs])}
               for name, runs in samples.items()}
    msi = sorted(glob.glob(os.path.join(args.build, "lumorka-*-x64.msi")))[-1]
    sizes = {"lumorka.exe": os.path.getsize(programs["lumorka.exe"]),
             os.path.basename(msi): os.path.getsize(msi)}
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "wine.json"), "w") as out:
        json.dump({"runs": RUNS, "results": results, "sizes": sizes}, out, indent=1)
    base = results["bare Win32 window"]
    lines = ["| program | start to painted ms min / median / max | × bare | peak RSS MiB min / median / max | × bare |",
             "|---|---|---|---|---|"]
    for name, result in results.items():
        start, memory = result["startup_ms"], result["peak_rss_mib"]
        lines.append(f"| {name} | {start['min']:.1f} / {start['median']:.1f} / {start['max']:.1f} | "
                     f"{start['median'] / base['startup_ms']['median']:.2f} | "
                     f"{memory['min']:.1f} / {memory['median']:.1f} / {memory['max']:.1f} | "
                     f"{memory['median'] / base['peak_rss_mib']['median']:.2f} |")
    lines += ["", "| file | bytes |", "|---|---|"]
    lines += [f"| {name} | {size:,} |" for name, size in sizes.items()]
    with open(os.path.join(args.out, "wine.md"), "w") as out:
        out.write("\n".join(lines) + "\n")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
