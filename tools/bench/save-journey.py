#!/usr/bin/env python3
"""What the save store costs over one journey, for several builds side by side.

Each run starts a build's game on a fresh data folder with the journey's touch script of that
build's source tree (tests/app/journey/journey.touches: a new player's journey to the script's
stop, the quit included), the player bot, a fixed step and the test clock, with the counter
library (SaveFileCounter.cpp) preloaded. The runs of the builds are interleaved, round by round.

The store is a new player's (no file) or a new player's with other rows (--other-rows, about
5 000 rows: a store of about 553 KB). Only UserDefault.sqlite* in the data folder
count. A frame is one turn of the game's loop (its events, its tick, its commit); a scene change's
frame is the frame before the one whose trace first shows a new scene (the scene being the first
screen the trace lists): the switch is made after the frame's tick, in which the trace looked.
"""
import argparse
import json
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

CLOCK = 1798790400  # the journey test's clock: 2027-01-01 08:00 UTC
FRAME_CAP = 150000


def parse_args():
    p = argparse.ArgumentParser(prog="save-journey.py", description=__doc__.split("\n\n")[0])
    p.add_argument("--summarise", metavar="RECORDS",
                   help="print the figures of a records file by build and store instead of running")
    p.add_argument("--reference", default="", help="with --summarise: the build the others are set against")
    p.add_argument("--build", action="append", default=[], metavar="NAME=TREE:GAME",
                   help="a build: its name, its source tree (for the touch script) and its game program")
    p.add_argument("--counter", default="", help="the counter library (save_file_counter.so of the build)")
    p.add_argument("--store", action="append", choices=("new", "large"),
                   help="the store at the start: none (a new player) or one with other rows; both by default")
    p.add_argument("--other-rows", type=int, default=5000, help="the other rows of the large store")
    p.add_argument("--rounds", type=int, default=1, help="rounds; each round runs every build once a store")
    p.add_argument("--cores", default="", help="taskset's core list for the game (none: not pinned)")
    p.add_argument("--touches", default="", help="another touch script for every build (default: each tree's journey)")
    p.add_argument("--launch", action="store_true",
                   help="instead of the journey, a launch that plays one frame and quits (its own touch script)")
    p.add_argument("--out", default="", help="the records, one JSON line each (added to the file)")
    p.add_argument("--keep", action="store_true", help="keep each run's folder")
    a = p.parse_args()
    if a.summarise:
        return a
    if not a.build or not a.out:
        p.error("--build and --out are needed to run")
    builds = []
    for b in a.build:
        name, _, rest = b.partition("=")
        tree, _, game = rest.partition(":")
        if not name or not tree or not game or not os.access(game, os.X_OK):
            p.error("--build %s: NAME=TREE:GAME with an executable GAME" % b)
        builds.append((name, os.path.abspath(tree), os.path.abspath(game)))
    if not os.path.isfile(a.counter):
        p.error("--counter %s: no such file" % a.counter)
    a.counter = os.path.abspath(a.counter)
    if a.rounds < 1 or a.other_rows < 1:
        p.error("--rounds and --other-rows are positive")
    a.builds = builds
    a.store = a.store or ["new", "large"]
    return a


def seed_large(folder, rows):
    """A new player's store (none of the game's keys) with `rows` other rows of 57-byte values:
    549 KB for 5 000 rows, about 553 KB once the journey's own rows are in."""
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "UserDefault.sqlite"))
    db.execute("CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")
    db.executemany("INSERT INTO entries VALUES (?, 3, ?)",
                   [("benchrow_%05d" % i, (("%05d" % i) * 12)[:57]) for i in range(rows)])
    db.commit()
    db.close()
    return os.path.getsize(os.path.join(folder, "UserDefault.sqlite"))


def top_scene(classes):
    depth = 0
    for i, c in enumerate(classes):
        if c == "[":
            depth += 1
        elif c == "]":
            depth -= 1
        elif c == "," and depth == 0:
            return classes[:i]
    return classes.split("[")[0]


def run_one(args, build, store, workdir):
    name, tree, game = build
    home = tempfile.mkdtemp(prefix="save-journey-", dir=workdir)
    data = os.path.join(home, "data", "cannon-defence")
    os.makedirs(os.path.join(home, "cache"))
    size_before = seed_large(data, args.other_rows) if store == "large" else 0
    trace = os.path.join(home, "trace.jsonl")
    report = os.path.join(home, "counts.jsonl")
    touches = args.touches or os.path.join(tree, "tests", "app", "journey", "journey.touches")
    if args.launch:
        touches = os.path.join(home, "launch.touches")
        with open(touches, "w") as f:
            f.write("1 stop\n")
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               E2D_STORE_SIGNIN_SHEET="0", TZ="UTC", SDL_VIDEODRIVER="offscreen", LD_PRELOAD=args.counter,
               E2D_SAVE_COUNT_DIR=data, E2D_SAVE_COUNT_OUT=report, E2D_SAVE_COUNT_TRACE=trace)
    cmd = [game, "--fixed-step", "--unpaced", "--bot", "--clock", str(CLOCK), "--frames", str(FRAME_CAP),
           "--touches", touches, "--trace", trace]
    if args.cores:
        cmd = ["taskset", "-c", args.cores] + cmd
    began = time.time()
    with open(os.path.join(home, "err.txt"), "w") as err, open(os.path.join(home, "out.txt"), "w") as out:
        status = subprocess.call(cmd, env=env, cwd=home, stdout=out, stderr=err)
    wall = time.time() - began
    rec = figures_of_run(name, store, home, data, report, trace, size_before)
    rec.update({"run": "launch" if args.launch else ("touches" if args.touches else "journey"), "status": status,
                "wall_s": round(wall, 1)})
    if not args.keep and status == 0:
        shutil.rmtree(home, ignore_errors=True)
    else:
        rec["folder"] = home
    return rec


def figures_of_run(name, store, home, data, report, trace, size_before):
    counts, phases, by_file, frames, writes, quit = {}, {}, {}, [], [], {}
    if not os.path.isfile(report):
        sys.exit("save-journey: %s ran without the counter's report (see %s)" % (name, home))
    with open(report) as f:
        for line in f:
            r = json.loads(line)
            if r["kind"] == "save_files":
                counts[r["thread"]] = r
            elif r["kind"] == "bytes_by_file":
                for k, v in r.items():
                    if k not in ("kind", "thread"):
                        by_file[k] = by_file.get(k, 0) + v
            elif r["kind"] == "phases":
                phases[r["thread"]] = r
            elif r["kind"] == "frame":
                frames.append(r)
            elif r["kind"] == "trace_write":
                writes.append(r)
            elif r["kind"] == "quit":
                quit = r
    written_in = {}
    for w in writes:
        written_in.setdefault(w["frame"], w["loop_frame"])
    scene, changes = None, []
    with open(trace) as f:
        for line in f:
            try:
                t = json.loads(line)
            except ValueError:
                continue
            if t.get("kind") != "screen":
                continue
            top = top_scene(t.get("classes", ""))
            if scene is not None and top != scene and t["frame"] in written_in:
                index = written_in[t["frame"]] - 1
                if 0 < index < len(frames):
                    changes.append((top, frames[index]))
            scene = top
    store_size = os.path.getsize(os.path.join(data, "UserDefault.sqlite"))
    ft, ot = counts["frame_thread"], counts["other_threads"]
    change_ms = [fr["ms"] for _, fr in changes]
    change_save = [fr["save_ms"] for _, fr in changes]
    others = [fr["ms"] for fr in frames[1:]]
    return {
        "kind": "save_journey", "build": name, "store": store, "store_bytes_before": size_before,
        "store_bytes_after": store_size, "frames": len(frames),
        "renames": ft["renames"] + ot["renames"], "renames_frame_thread": ft["renames"],
        "renames_frame_thread_launch": phases["frame_thread"]["launch_renames"],
        "renames_frame_thread_quit": phases["frame_thread"]["quit_renames"],
        "renames_quit": phases["frame_thread"]["quit_renames"] + phases["other_threads"]["quit_renames"],
        "bytes_written_quit": phases["frame_thread"]["quit_bytes_written"] +
                              phases["other_threads"]["quit_bytes_written"],
        "links": ft["links"] + ot["links"],
        "bytes_written": ft["bytes_written"] + ot["bytes_written"], "bytes_written_frame_thread": ft["bytes_written"],
        "bytes_written_by_file": by_file,
        "written_over_store": round((ft["bytes_written"] + ot["bytes_written"]) / store_size, 2),
        "syncs": ft["syncs"] + ot["syncs"], "syncs_frame_thread": ft["syncs"],
        "folder_syncs": ft["folder_syncs"] + ot["folder_syncs"],
        "save_call_ms_frame_thread": ft["call_ms"], "save_call_ms_other_threads": ot["call_ms"],
        "scene_changes": len(changes),
        "scene_change_frame_ms_median": round(statistics.median(change_ms), 3) if changes else None,
        "scene_change_frame_ms_mean": round(statistics.mean(change_ms), 3) if changes else None,
        "scene_change_save_ms_mean": round(statistics.mean(change_save), 3) if changes else None,
        "scene_change_save_ms_max": round(max(change_save), 3) if changes else None,
        "scene_changes_with_renames": sum(1 for _, fr in changes if fr["renames"] > 0),
        "frames_with_renames": sum(1 for fr in frames if fr["renames"] > 0),
        "frame_ms_median": round(statistics.median(others), 3) if others else None,
        "scene_change_frames": [[top, fr["index"], fr["ms"], fr["save_ms"]] for top, fr in changes],
        "quit_ms": quit.get("quit_ms"), "quit_last_save_call_ms": quit.get("last_save_call_ms"),
        "stop_seen": quit.get("stop_seen"),
    }


def spread(values, digits=1):
    values = sorted(v for v in values if v is not None)
    if not values:
        return "n/a"
    lo, hi = round(values[0], digits), round(values[-1], digits)
    return ("%g" % lo) if lo == hi else "%g–%g" % (lo, hi)


def paired(rounds, ref_rounds):
    """Each scene change's frame time less the reference's same scene change, same round and
    store, paired in order while their scenes agree."""
    diffs = []
    for key, rec in rounds.items():
        ref = ref_rounds.get(key)
        if not ref:
            continue
        a, b = rec["scene_change_frames"], ref["scene_change_frames"]
        for x, y in zip(a, b):
            if x[0] != y[0]:
                break
            diffs.append(x[2] - y[2])
    return diffs


def summarise(path, reference):
    recs = []
    with open(path) as f:
        for line in f:
            r = json.loads(line)
            if r.get("kind") == "save_journey":
                recs.append(r)
    groups = {}
    for r in recs:
        groups.setdefault((r.get("run", "journey"), r["store"], r["build"]), []).append(r)
    for (run, store, build), rs in sorted(groups.items()):
        rounds = {(r["round"], r.get("series", 0)): r for r in rs}
        changes = [fr[2] for r in rs for fr in r["scene_change_frames"]]
        saves = [fr[3] for r in rs for fr in r["scene_change_frames"]]
        quits = [r["quit_ms"] for r in rs]
        line = {
            "run": run, "store": store, "build": build, "runs": len(rs), "load": spread([r.get("load") for r in rs], 0), "failed": sum(1 for r in rs if r["status"] != 0),
            "store_kb_after": spread([r["store_bytes_after"] / 1000 for r in rs], 0),
            "renames": spread([r["renames"] for r in rs], 0),
            "renames_frame_thread": spread([r["renames_frame_thread"] for r in rs], 0),
            "renames_frame_thread_launch_frames_quit": spread([r.get("renames_frame_thread_launch") for r in rs], 0) + "/" +
                spread([r["renames_frame_thread"] - r.get("renames_frame_thread_launch", 0) -
                        r.get("renames_frame_thread_quit", 0) for r in rs], 0) + "/" +
                spread([r.get("renames_frame_thread_quit") for r in rs], 0),
            "renames_quit": spread([r.get("renames_quit") for r in rs], 0),
            "written_mb": spread([r["bytes_written"] / 1e6 for r in rs], 2),
            "written_over_store": spread([r["written_over_store"] for r in rs], 1),
            "written_mb_by_file": ", ".join(
                "%s %s" % (k, spread([r["bytes_written_by_file"].get(k, 0) / 1e6 for r in rs], 2))
                for k in sorted(set(k for r in rs for k, v in r.get("bytes_written_by_file", {}).items() if v))),
            "syncs": spread([r["syncs"] for r in rs], 0),
            "scene_changes": spread([r["scene_changes"] for r in rs], 0),
            "scene_change_ms_median": round(statistics.median(changes), 2) if changes else None,
            "scene_change_ms_mean": round(statistics.mean(changes), 2) if changes else None,
            "scene_change_save_ms_mean": round(statistics.mean(saves), 2) if saves else None,
            "scene_change_save_ms_max": round(max(saves), 2) if saves else None,
            "quit_ms": spread(quits, 1), "quit_ms_median": round(statistics.median(quits), 1) if quits else None,
        }
        ref = groups.get((run, store, reference))
        if reference and ref and build != reference:
            ref_rounds = {(r["round"], r.get("series", 0)): r for r in ref}
            diffs = paired(rounds, ref_rounds)
            if diffs:
                line["scene_change_ms_less_reference_median"] = round(statistics.median(diffs), 2)
                line["scene_change_ms_less_reference_mean"] = round(statistics.mean(diffs), 2)
                line["pairs"] = len(diffs)
            ref_quits = [r["quit_ms"] for r in ref]
            line["quit_over_reference"] = round(statistics.median(quits) / statistics.median(ref_quits), 2)
        print(json.dumps(line, ensure_ascii=False))


def main():
    args = parse_args()
    if args.summarise:
        return summarise(args.summarise, args.reference)
    workdir = tempfile.mkdtemp(prefix="save-journey-runs-")
    with open(args.out, "a") as out:
        out.write(json.dumps({"kind": "machine", "date": time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime()),
                              "load": os.getloadavg(), "cores": args.cores,
                              "builds": [b[0] for b in args.builds]}) + "\n")
        for r in range(args.rounds):
            for store in args.store:
                for build in args.builds:
                    rec = run_one(args, build, store, workdir)
                    rec["round"] = r + 1
                    rec["load"] = os.getloadavg()[0]
                    out.write(json.dumps(rec) + "\n")
                    out.flush()
                    short = {k: v for k, v in rec.items() if k != "scene_change_frames"}
                    print(json.dumps(short), flush=True)
    if not args.keep:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
