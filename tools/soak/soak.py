"""Plays the game with the built-in player for a long stretch of simulated time, headless, and
reports its memory (peak, and growth after the first world), its warnings per hour and any
stored count below 0. Exit code 1 when a goal is missed.

    python3 tools/soak/soak.py [--hours 2] [--binary build/acre] [--seed 1]
"""
import argparse, collections, json, os, re, subprocess, sys, tempfile, threading, time

GOAL_GROWTH_KB = 2048


def rss_kb(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            fields = dict(line.split(":", 1) for line in f if ":" in line)
        return int(fields["VmRSS"].split()[0]), int(fields["VmHWM"].split()[0])
    except (OSError, KeyError, ValueError):
        return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--hours", type=float, default=2.0, help="simulated hours (default 2)")
    parser.add_argument("--binary", default=os.path.join(here, "..", "..", "build", "acre"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="acre-soak-") as work:
        dump = os.path.join(work, "state.json")
        command = [args.binary, "--headless", "--autoplay", "--seed", str(args.seed), "--seconds",
                   str(args.hours * 3600), "--save-dir", os.path.join(work, "save"), "--dump-state", dump]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        started = time.time()
        game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
        warnings = collections.Counter()
        errors = []
        progress = []
        first_world_rss = [None]
        samples = []

        def read_errors():
            for line in game.stderr:
                line = line.rstrip("\n")
                if line.startswith("warning:"):
                    warnings[line] += 1
                elif line:
                    errors.append(line)

        def read_progress():
            for line in game.stdout:
                progress.append(line.rstrip("\n"))
                if first_world_rss[0] is None and " done in " in line and samples:
                    first_world_rss[0] = samples[-1][0]

        readers = [threading.Thread(target=read_errors), threading.Thread(target=read_progress)]
        for r in readers:
            r.start()
        while game.poll() is None:
            sample = rss_kb(game.pid)
            if sample:
                samples.append(sample)
            time.sleep(0.02)
        for r in readers:
            r.join()
        wall = time.time() - started

        problems = []
        if game.returncode != 0:
            problems.append("the game exited with %d" % game.returncode)
        peak = max((hwm for _, hwm in samples), default=0)
        last = samples[-1][0] if samples else 0
        growth = last - first_world_rss[0] if first_world_rss[0] is not None else None
        hours = args.hours
        negative = {}
        if os.path.exists(dump):
            with open(dump) as f:
                store = json.load(f)["store"]
            negative = {k: v for k, v in store.items() if isinstance(v, int) and v < 0}
        else:
            problems.append("no state dump was written")

        print("soak: %.2f simulated hours in %.0f s of wall time (%.0fx)" % (hours, wall, hours * 3600 / max(wall, 1e-6)))
        worlds = [l for l in progress if " done in " in l]
        for line in worlds[:6]:
            print("  " + line)
        if len(worlds) > 6:
            print("  ... %d worlds finished in all" % len(worlds))
        print("peak RSS: %.1f MB" % (peak / 1024.0))
        if growth is None:
            print("RSS growth after the first world: not measured (no world was finished)")
        else:
            print("RSS growth after the first world: %+.0f kB (%.1f MB then, %.1f MB at the end)" %
                  (growth, first_world_rss[0] / 1024.0, last / 1024.0))
            if growth > GOAL_GROWTH_KB:
                problems.append("RSS grew by more than 2 MB after the first world")
        total = sum(warnings.values())
        print("warnings: %d (%.1f per simulated hour), %d different" % (total, total / hours, len(warnings)))
        for text, n in warnings.most_common(5):
            print("  %6d x %s" % (n, text))
        # Something warned about at frame rate shows up thousands of times an hour.
        if warnings and warnings.most_common(1)[0][1] > 3600 * hours:
            problems.append("a warning is repeated about every frame")
        for e in errors[:5]:
            print("  error: " + e)
        print("stored counts below 0: %s" % (", ".join("%s=%d" % kv for kv in sorted(negative.items())) or "none"))
        if negative:
            problems.append("stored values below 0")
        for p in problems:
            print("soak: " + p)
        return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
