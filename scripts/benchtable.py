"""Prints the medians of a benchmark run as figures beside their floors."""
import json
import sys

# measure, figure, floor, the largest ratio we accept
RATIOS = [
    ("Wizardry VI Initialize (183 files, upper-case) vs cat of its files", "BM_BaneInitialize", "BM_BaneCat", 1.2),
    ("Wizardry VI Initialize vs reading its files in process", "BM_BaneInitialize", "BM_BaneRead", 10),
    ("start to first paint, Wizardry VI vs one Qt window", "BM_FirstPaint/Bane", "BM_MinimalWindow", 1.5),
    ("start to first paint, Wizardry 8 (500 MB) vs one Qt window", "BM_FirstPaint/W8", "BM_MinimalWindow", 2),
    ("Wizardry 8 Initialize + string files vs reading the same ranges", "BM_W8Initialize", "BM_W8Read", 3),
    ("SLF directory of 2000 entries vs its bytes into a map of names", "BM_SlfDirectory", "BM_SlfDirectoryRead", 1.5),
    ("Wizardry VI saveAllData vs temp file + fdatasync + rename", "BM_Save/Bane", "BM_SaveWrite/Bane", 1.2),
    ("Wizardry 8 loose save of 11 files vs the same", "BM_Save/W8Loose", "BM_SaveWrite/W8Loose", 1.2),
    ("map: whole level drawn vs its cell pictures blitted", "BM_RenderWholeLevel", "BM_BlitCellPictures", None),
    ("map: every level loaded and stored vs its blocks copied", "BM_LoadAndStoreEveryLevel",
     "BM_CopyEveryLevelsBlocks", None),
    ("location of 2000 monsters and 2000 items stepped through vs read", "BM_LocationEntries", "BM_LocationIndex",
     2),
]
# measure, benchmark, counter, goal, whether the goal is a floor
COUNTERS = [
    ("text decode of a whole database, M characters/s", "BM_TextDecode", "items_per_second", 100, True, 1e-6),
    ("Wizardry 8 heap kept per byte read", "BM_W8Initialize", "heap_per_byte_read", 1.5, False, 1),
]


def medians(path):
    with open(path) as file:
        run = json.load(file)
    found = {}
    for bench in run["benchmarks"]:
        if bench.get("aggregate_name", "median") == "median" and not bench.get("error_occurred"):
            found[bench["run_name"]] = bench
    return found


def main():
    found = medians(sys.argv[1])
    failed = 0
    print(f"{'measure':66} {'figure':>10} {'floor':>10} {'ratio':>7} {'goal':>7}")
    for measure, figure, floor, goal in RATIOS:
        if figure not in found or floor not in found:
            continue
        a, b = found[figure], found[floor]
        ratio = a["real_time"] / b["real_time"]
        verdict = "" if goal is None else ("ok" if ratio <= goal else "MISSED")
        failed += verdict == "MISSED"
        goal_text = "" if goal is None else f"<={goal:g}x"
        print(f"{measure:66} {a['real_time']:8.3f}{a['time_unit']:>2} {b['real_time']:8.3f}{b['time_unit']:>2}"
              f" {ratio:6.2f}x {goal_text:>7} {verdict}")
    for measure, bench, counter, goal, at_least, scale in COUNTERS:
        if bench not in found or counter not in found[bench]:
            continue
        value = found[bench][counter] * scale
        met = value >= goal if at_least else value <= goal
        failed += not met
        goal_text = f"{'>=' if at_least else '<='}{goal:g}"
        print(f"{measure:66} {value:10.2f} {'':10} {'':7} {goal_text:>7} {'ok' if met else 'MISSED'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
