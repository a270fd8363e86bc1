#!/usr/bin/env python3
"""Start-up, memory and CPU of the game in a window on a virtual X display.

Runs the game under Xvfb (software rendering, no GPU) with automation
scripts and reports, over interleaved runs (medians):
  - exec to first frame, exec to the world map drawn, the map frame's own cost;
  - resident memory on the map and in play (steady and peak);
  - CPU of the game and of the X server, idle on the map and playing level 4;
  - frame-time percentiles in play and the longest frame as a screen opens;
  - the headless start-up (wait 0.72, screenshot, quit).
Frozen Bubble and XBubble are measured beside it when installed (Debian
packages frozen-bubble and xbubble): exec to window shown, memory and idle CPU.

The timings come from the game's frame log (BUBBLESEA_FRAME_LOG); CPU is
read from /proc as time used, which stays meaningful on a loaded machine.

usage: bench/desktop_bench.py [--game build/bubblesea] [--runs 5] [--idle 20] [--play 20]
                              [--renderer auto|gpu|software] [--no-others] [--json FILE]
"""
import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

CLK = os.sysconf("SC_CLK_TCK")
PAGE = os.sysconf("SC_PAGE_SIZE")


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            parts = f.read().rsplit(")", 1)[1].split()
        return (int(parts[11]) + int(parts[12])) / CLK  # utime + stime
    except OSError:
        return float("nan")


def status_kib(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return float("nan")


class Xvfb:
    """One virtual display for one measurement, so that runs never share a server."""

    def __init__(self):
        for n in range(90, 190):
            if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
                self.display = f":{n}"
                break
        else:
            raise RuntimeError("no free X display number")
        self.proc = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{self.display[1:]}"):
                break
            time.sleep(0.05)
        time.sleep(0.2)

    def close(self):
        self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def read_frames(path):
    frames = []
    try:
        with open(path) as f:
            next(f, None)
            for line in f:
                p = line.rstrip("\n").split("\t")
                if len(p) >= 6:  # a seventh column, pixels redrawn, is newer
                    frames.append({"start": float(p[1]), "end": float(p[2]), "cpu": float(p[3]), "scene": p[4],
                                   "drawn": p[5] == "1"})
    except OSError:
        pass
    return frames


def pct(values, q):
    if not values:
        return float("nan")
    s = sorted(values)
    return s[min(len(s) - 1, int(round(q / 100 * (len(s) - 1))))]


def run_game(game, script_lines, renderer, samples, total):
    """Starts the game in a window with a script; samples (name, at seconds) are
    taken after exec. Returns the samples, the frames and the exec time."""
    xvfb = Xvfb()
    tmp = tempfile.mkdtemp(prefix="bubblesea-bench-")
    try:
        script = os.path.join(tmp, "script.txt")
        with open(script, "w") as f:
            f.write("\n".join(script_lines) + "\n")
        log = os.path.join(tmp, "frames.tsv")
        env = dict(os.environ, DISPLAY=xvfb.display, BUBBLESEA_FRAME_LOG=log, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        if renderer:
            env["BUBBLESEA_RENDERER"] = renderer
        t0 = time.time()
        proc = subprocess.Popen([game, "--save-dir", os.path.join(tmp, "save"), "--seed", "7", "--script", script],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        got = {}
        for name, at in sorted(samples, key=lambda s: s[1]):
            delay = t0 + at - time.time()
            if delay > 0:
                time.sleep(delay)
            got[name] = {"cpu": cpu_seconds(proc.pid), "xcpu": cpu_seconds(xvfb.proc.pid),
                         "rss": status_kib(proc.pid, "VmRSS") / 1024, "hwm": status_kib(proc.pid, "VmHWM") / 1024,
                         "t": time.time() - t0}
        try:
            proc.wait(max(1, t0 + total - time.time()))
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        return got, read_frames(log), t0
    finally:
        xvfb.close()
        shutil.rmtree(tmp, ignore_errors=True)


def cpu_share(a, b, key):
    return 100.0 * (b[key] - a[key]) / max(1e-9, b["t"] - a["t"])


def measure_map(game, renderer, idle):
    start, end = 3.0, 3.0 + idle
    got, frames, t0 = run_game(game, [f"wait {end + 1.5}", "quit"], renderer,
                               [("steady", start), ("end", end)], end + 10)
    r = {}
    if frames:
        r["exec_first_frame_ms"] = (frames[0]["end"] - t0) * 1000
    map_frames = [f for f in frames if f["scene"] == "map" and f["drawn"]]
    if map_frames:
        r["exec_map_ms"] = (map_frames[0]["end"] - t0) * 1000
        r["map_frame_ms"] = (map_frames[0]["end"] - map_frames[0]["start"]) * 1000
    opening = [f for f in frames if f["start"] - t0 < 2.5]
    if opening:
        r["open_max_frame_ms"] = max((f["end"] - f["start"]) * 1000 for f in opening[1:] or opening)
    if "steady" in got and "end" in got:
        r["map_rss_mib"] = got["steady"]["rss"]
        r["map_peak_mib"] = got["end"]["hwm"]
        r["map_cpu_game"] = cpu_share(got["steady"], got["end"], "cpu")
        r["map_cpu_x"] = cpu_share(got["steady"], got["end"], "xcpu")
        idle_frames = [f for f in frames if start <= f["start"] - t0 <= end]
        r["map_frames_drawn"] = sum(f["drawn"] for f in idle_frames)
    return r


def play_script(play):
    lines = ["wait 1.5", "level 4", "wait 2"]
    angles = [70, 110, 85, 95, 60, 120, 80, 100]
    for i in range(int(play)):
        lines += [f"aim {angles[i % len(angles)]}", "wait 1"]
    return lines + ["wait 2", "quit"]


def measure_play(game, renderer, play):
    start, end = 4.5, 4.5 + play
    got, frames, t0 = run_game(game, play_script(play), renderer, [("steady", start), ("end", end)], end + 15)
    r = {}
    if "steady" in got and "end" in got:
        r["play_rss_mib"] = got["end"]["rss"]
        r["play_peak_mib"] = got["end"]["hwm"]
        r["play_cpu_game"] = cpu_share(got["steady"], got["end"], "cpu")
        r["play_cpu_x"] = cpu_share(got["steady"], got["end"], "xcpu")
    inplay = [f for f in frames if start <= f["start"] - t0 <= end]
    gaps = [(b["start"] - a["start"]) * 1000 for a, b in zip(inplay, inplay[1:])]
    costs = [(f["end"] - f["start"]) * 1000 for f in inplay if f["drawn"]]
    if gaps:
        r["play_frame_gap_p50_ms"] = pct(gaps, 50)
        r["play_frame_gap_p99_ms"] = pct(gaps, 99)
        r["play_frame_gap_max_ms"] = max(gaps)
    if costs:
        r["play_frame_cost_p50_ms"] = pct(costs, 50)
        r["play_frame_cost_p99_ms"] = pct(costs, 99)
        r["play_frames_drawn_per_s"] = len(costs) / play
    # The frames around the level's opening.
    changes = [i for i in range(1, len(frames)) if frames[i]["scene"] != frames[i - 1]["scene"]]
    if changes:
        r["open_level_max_frame_ms"] = max((frames[j]["end"] - frames[j]["start"]) * 1000
                                           for i in changes for j in range(i, min(len(frames), i + 3)))
    return r


def measure_headless(game):
    tmp = tempfile.mkdtemp(prefix="bubblesea-bench-")
    try:
        script = os.path.join(tmp, "s.txt")
        with open(script, "w") as f:
            f.write(f"wait 0.72\nscreenshot {tmp}/shot.png\nquit\n")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        t0 = time.time()
        proc = subprocess.Popen([game, "--headless", "--save-dir", os.path.join(tmp, "save"), "--script", script],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, _, ru = os.wait4(proc.pid, 0)
        wall = time.time() - t0
        return {"headless_wall_ms": wall * 1000, "headless_cpu_ms": (ru.ru_utime + ru.ru_stime) * 1000,
                "headless_peak_mib": ru.ru_maxrss / 1024}
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def window_ids(display):
    try:
        out = subprocess.run(["xwininfo", "-root", "-children"], env=dict(os.environ, DISPLAY=display),
                             capture_output=True, text=True, timeout=5).stdout
    except (OSError, subprocess.TimeoutExpired):
        return set()
    return {line.split()[0] for line in out.splitlines() if line.strip().startswith("0x")}


def measure_other(cmd, idle):
    """Another game: exec to its first window, memory and idle CPU on its first screen."""
    xvfb = Xvfb()
    home = tempfile.mkdtemp(prefix="bench-other-")
    try:
        env = dict(os.environ, DISPLAY=xvfb.display, HOME=home, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        before = window_ids(xvfb.display)
        t0 = time.time()
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        r = {}
        while time.time() - t0 < 10:
            if window_ids(xvfb.display) - before:
                r["exec_window_ms"] = (time.time() - t0) * 1000
                break
            time.sleep(0.01)
        time.sleep(max(0, t0 + 3 - time.time()))
        a = {"cpu": cpu_seconds(proc.pid), "xcpu": cpu_seconds(xvfb.proc.pid), "t": time.time() - t0}
        r["map_rss_mib"] = status_kib(proc.pid, "VmRSS") / 1024
        time.sleep(idle)
        b = {"cpu": cpu_seconds(proc.pid), "xcpu": cpu_seconds(xvfb.proc.pid), "t": time.time() - t0}
        r["map_peak_mib"] = status_kib(proc.pid, "VmHWM") / 1024
        r["map_cpu_game"] = cpu_share(a, b, "cpu")
        r["map_cpu_x"] = cpu_share(a, b, "xcpu")
        os.killpg(proc.pid, signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
        return r
    finally:
        xvfb.close()
        shutil.rmtree(home, ignore_errors=True)


ROWS = [
    ("exec_first_frame_ms", "exec to first frame (ms)"),
    ("exec_window_ms", "exec to window shown (ms)"),
    ("exec_map_ms", "exec to map drawn (ms)"),
    ("map_frame_ms", "first map frame's own cost (ms)"),
    ("open_max_frame_ms", "longest frame while the map opens (ms)"),
    ("map_rss_mib", "RSS on the map / main screen, steady (MiB)"),
    ("map_peak_mib", "RSS on the map, peak (MiB)"),
    ("map_cpu_game", "CPU idle on the map, game (% of a core)"),
    ("map_cpu_x", "CPU idle on the map, X server (%)"),
    ("map_frames_drawn", "frames drawn in the idle period"),
    ("play_rss_mib", "RSS in play, steady (MiB)"),
    ("play_peak_mib", "RSS in play, peak (MiB)"),
    ("play_cpu_game", "CPU playing level 4, game (%)"),
    ("play_cpu_x", "CPU playing level 4, X server (%)"),
    ("play_frame_gap_p50_ms", "frame interval in play, p50 (ms)"),
    ("play_frame_gap_p99_ms", "frame interval in play, p99 (ms)"),
    ("play_frame_gap_max_ms", "frame interval in play, max (ms)"),
    ("play_frame_cost_p50_ms", "drawn frame's cost in play, p50 (ms)"),
    ("play_frame_cost_p99_ms", "drawn frame's cost in play, p99 (ms)"),
    ("play_frames_drawn_per_s", "frames drawn per second in play"),
    ("open_level_max_frame_ms", "longest frame as the level opens (ms)"),
    ("headless_wall_ms", "headless start-up, wall (ms)"),
    ("headless_cpu_ms", "headless start-up, CPU (ms)"),
    ("headless_peak_mib", "headless start-up, peak RSS (MiB)"),
]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--game", default=os.path.join(here, "..", "build", "bubblesea"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--idle", type=float, default=20)
    ap.add_argument("--play", type=float, default=20)
    ap.add_argument("--renderer", default=None, help="BUBBLESEA_RENDERER for the game (default: its own choice)")
    ap.add_argument("--no-others", action="store_true", help="leave out Frozen Bubble and XBubble")
    ap.add_argument("--json", help="write every run's figures to this file")
    args = ap.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("desktop_bench: Xvfb is missing (./scripts/install-deps.sh installs it)")

    others = {}
    if not args.no_others:
        for name, cmd in (("Frozen Bubble", ["/usr/games/frozen-bubble"]), ("XBubble", ["/usr/games/xbubble"])):
            if os.path.exists(cmd[0]):
                others[name] = cmd
    results = {"bubblesea": []}
    results.update({n: [] for n in others})
    for i in range(args.runs):
        r = {}
        r.update(measure_map(args.game, args.renderer, args.idle))
        r.update(measure_play(args.game, args.renderer, args.play))
        r.update(measure_headless(args.game))
        results["bubblesea"].append(r)
        for name, cmd in others.items():
            results[name].append(measure_other(cmd, args.idle))
        print(f"run {i + 1}/{args.runs} done", file=sys.stderr)

    names = list(results)
    width = max(len(label) for _, label in ROWS)
    print(f"load average: {' '.join(f'{x:.1f}' for x in os.getloadavg())}; {args.runs} interleaved runs, medians")
    print(f"{'':{width}} | " + " | ".join(f"{n:>13}" for n in names))
    for key, label in ROWS:
        cells = []
        for n in names:
            vals = [r[key] for r in results[n] if key in r and r[key] == r[key]]
            cells.append(f"{statistics.median(vals):13.1f}" if vals else f"{'':13}")
        if any(c.strip() for c in cells):
            print(f"{label:{width}} | " + " | ".join(cells))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
