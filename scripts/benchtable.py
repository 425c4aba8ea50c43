"""Prints the medians of a benchmark run as figures beside their floors."""
import json
import re
import sys

# A figure or floor: a benchmark's time, or (benchmark, base, counter): what the
# benchmark takes beyond its base (None for none), per unit of its counter.
# measure, figure, floor, the largest ratio we accept
RATIOS = [
    ("Wizardry VI first Initialize vs first read of its files, in process", "BM_Initialize/Bane", "BM_Read/Bane", 5),
    ("extra files in a VI folder: cost per file vs readdir per file",
     ("BM_Initialize/BaneCrowded", "BM_Initialize/Bane", "extra_files"), ("BM_ListFolder/BaneCrowded", None, "entries"),
     2),
    ("start to first paint, Wizardry VI vs one Qt window", "BM_FirstPaint/Bane", "BM_MinimalWindow", 1.4),
    ("start to first paint, Wizardry 8 (500 MB) vs one Qt window", "BM_FirstPaint/W8", "BM_MinimalWindow", 1.8),
    ("Wizardry 8 first Initialize + string files vs first read of the ranges", "BM_Initialize/W8", "BM_Read/W8", 3),
    ("SLF directory of 2000 entries vs an ASCII-folding map of its names", "BM_SlfDirectory", "BM_SlfDirectoryRead",
     1.2),
    ("Wizardry VI saveAllData vs temp file + fdatasync + rename", "BM_Save/Bane", "BM_SaveWrite/Bane", 1.2),
    ("Wizardry 8 loose save of 11 files vs the same", "BM_Save/W8Loose", "BM_SaveWrite/W8Loose", 1.2),
    ("map: a level opened in the view, default options, vs its cells' tiles", "BM_MapViewOpen/Default",
     "BM_BlitCellPictures", 2),
    ("map: a level opened in the view, every overlay, vs its cells' tiles", "BM_MapViewOpen/EveryOverlay",
     "BM_BlitCellPictures", 2.5),
    ("map: every level loaded and stored vs its blocks copied", "BM_LoadAndStoreEveryLevel",
     "BM_CopyEveryLevelsBlocks", None),
    ("location of 2000 monsters and 2000 items stepped through vs read", "BM_LocationEntries", "BM_LocationIndex",
     2),
    ("map: a terrain stroke of 50 cells vs drawing the quadrants it touches once", "BM_TerrainStroke",
     "BM_TerrainStrokeQuadrants", 2),
    ("picture editor: fill of a 320 x 200 screen vs a plain QImage flood fill", "BM_CanvasFill",
     "BM_QImageFloodFill", 2),
    ("picture editor: undo of that fill vs a plain QImage flood fill", "BM_CanvasUndoFill", "BM_QImageFloodFill", 2),
]
# measure, benchmark, counter, goal, whether the goal is a floor
COUNTERS = [
    ("text decode of a whole database, M characters/s", "BM_TextDecode", "items_per_second", 100, True, 1e-6),
    ("Wizardry 8 heap kept per byte read", "BM_Initialize/W8", "heap_per_byte_read", 1.5, False, 1),
]
SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}


def medians(path):
    with open(path) as file:
        run = json.load(file)
    found = {}
    for bench in run["benchmarks"]:
        if bench.get("aggregate_name", "median") == "median" and not bench.get("error_occurred"):
            # Fixed iteration counts and manual timing show in the name; the table does not name them.
            found[re.sub(r"/(iterations:\d+|manual_time)", "", bench["run_name"])] = bench
    return found


def seconds(bench):
    return bench["real_time"] * SECONDS[bench["time_unit"]]


def figure(found, spec):
    """The seconds of a figure or floor, None when a benchmark of it did not run."""
    name, base, counter = (spec, None, None) if isinstance(spec, str) else spec
    if name not in found or (base and base not in found):
        return None
    value = seconds(found[name]) - (seconds(found[base]) if base else 0)
    return value / found[name][counter] if counter else value


def shown(value):
    for unit in ("s", "ms", "us", "ns"):
        if abs(value) >= SECONDS[unit] or unit == "ns":
            return f"{value / SECONDS[unit]:8.3f}{unit:>2}"


def main():
    found = medians(sys.argv[1])
    failed = 0
    print(f"{'measure':72} {'figure':>10} {'floor':>10} {'ratio':>7} {'goal':>7}")
    for measure, figure_spec, floor_spec, goal in RATIOS:
        a, b = figure(found, figure_spec), figure(found, floor_spec)
        if a is None or b is None:
            continue
        ratio = a / b
        verdict = "" if goal is None else ("ok" if ratio <= goal else "MISSED")
        failed += verdict == "MISSED"
        goal_text = "" if goal is None else f"<={goal:g}x"
        print(f"{measure:72} {shown(a)} {shown(b)} {ratio:6.2f}x {goal_text:>7} {verdict}")
    for measure, bench, counter, goal, at_least, scale in COUNTERS:
        if bench not in found or counter not in found[bench]:
            continue
        value = found[bench][counter] * scale
        met = value >= goal if at_least else value <= goal
        failed += not met
        goal_text = f"{'>=' if at_least else '<='}{goal:g}"
        print(f"{measure:72} {value:10.2f} {'':10} {'':7} {goal_text:>7} {'ok' if met else 'MISSED'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
