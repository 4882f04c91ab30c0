#!/usr/bin/env python3
"""Runs every benchmark of a folder and sums up the figures a person feels, one line each:
"measure: value (goal)", marked "goal not met" where it is not.

  run_benchmarks.py FOLDER [--quick] [--summary FILE]

--quick runs every benchmark once and briefly: a check that they all still run, not a measurement.
--summary writes the summary (and the benchmarks that failed) to FILE instead of printing it, for the
benchmark command to print last, after its fuzzing.
Programs are Google benchmarks (their results are read from their JSON output); a *.sh benchmark prints
lines "figure: name=value" beside its own output.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

FRAME_PERIOD_MS = 46.44
# Two frames shown on successive ticks are one period apart give or take how much longer the second took to
# show than the first, and the report's whole milliseconds alternate 46 and 47: a gap says a frame was
# dropped only past one and a half periods, where a frame on its tick can no longer have been shown.
DROPPED_FRAME_GAP_MS = 1.5 * FRAME_PERIOD_MS
# The score overview books a run in its entry frame, which draws nothing, and keeps the running schedule: its
# page shows on the second tick after the test's last frame, and a booking that held it longer dropped a frame.
OVERVIEW_STEP_MS = 2.5 * FRAME_PERIOD_MS

# measure, goal text, where the figure comes from (benchmark program, benchmark name, field), limit,
# and a scale from the field's unit to the unit shown.
# The source "figure" reads a line "figure: name=value" of a *.sh benchmark.
TABLE = [
    ("exec to the first drawn user-management frame", "under 1800 ms, waits included",
     ("startup_bench.sh", "figure", "startup_ms"), 1800.0, "ms"),
    ("process CPU until then", "no goal",
     ("startup_bench.sh", "figure", "startup_cpu_ms"), None, "ms"),
    ("each loading step of the initialisation, slowest", "under 23 ms",
     ("bench_screens", "BM_InitialisationToUserManagement", "slowest_step_ms"), 23.0, "ms"),
    ("exercise options frame, wall", "under 4.6 ms",
     ("bench_screens", "BM_DisplayExerciseOptions", "real_time"), 4.6, "ms"),
    ("exercise options frame, process CPU", "under 10 ms",
     ("bench_screens", "BM_DisplayExerciseOptions", "cpu_time"), 10.0, "ms"),
    ("test answer page at the finest grid, wall", "under 3 ms",
     ("bench_test", "BM_AnswerPageAtFinestGrid", "real_time"), 3.0, "ms"),
    ("test answer page at the finest grid, process CPU", "under 10 ms",
     ("bench_test", "BM_AnswerPageAtFinestGrid", "cpu_time"), 10.0, "ms"),
    ("lesson choice frame, wall", "under 3 ms",
     ("bench_screens", "BM_DisplayLessonChoice", "real_time"), 3.0, "ms"),
    ("lesson choice frame, process CPU", "no goal",
     ("bench_screens", "BM_DisplayLessonChoice", "cpu_time"), None, "ms"),
    ("score overview frame, wall", "no goal",
     ("bench_screens", "BM_DisplayScoreOverview", "real_time"), None, "ms"),
    ("statistics frame, wall", "no goal",
     ("bench_screens", "BM_DisplayStatistics", "real_time"), None, "ms"),
    ("longest frame of a run (the first question, from the test's entry)", f"under {FRAME_PERIOD_MS} ms",
     ("bench_test", "BM_SlowestFrameOfTheFirstQuestion", "slowest_ms"), FRAME_PERIOD_MS, "ms"),
    ("entering the lesson choice", f"under {FRAME_PERIOD_MS} ms",
     ("bench_screens", "BM_EnterLessonChoice", "real_time"), FRAME_PERIOD_MS, "ms"),
    ("entering the test (its slowest preparation frame)", f"under {FRAME_PERIOD_MS} ms",
     ("bench_test", "BM_SlowestFrameOfTheFirstQuestion", "entry_slowest_ms"), FRAME_PERIOD_MS, "ms"),
    ("the hand-over: the initialisation's last frame to the user management's first", f"under {FRAME_PERIOD_MS} ms",
     ("road_bench.sh", "figure", "handover_gap_ms"), FRAME_PERIOD_MS, "ms"),
    ("longest gap between two frames, entering the test and its first three questions",
     f"under {DROPPED_FRAME_GAP_MS:.2f} ms: no frame dropped", ("road_bench.sh", "figure", "test_longest_gap_ms"),
     DROPPED_FRAME_GAP_MS, "ms"),
    ("slowest frame's display, entering the test and its first three questions",
     f"under {FRAME_PERIOD_MS} ms", ("road_bench.sh", "figure", "test_frame_ms"), FRAME_PERIOD_MS, "ms"),
    ("the step from the test's last frame to the score overview's first, which books the run",
     f"under {OVERVIEW_STEP_MS:.2f} ms: no frame dropped", ("road_bench.sh", "figure", "score_overview_step_ms"),
     OVERVIEW_STEP_MS, "ms"),
    ("the introduction's longest gap between two loading frames, and into topic 1",
     f"under {DROPPED_FRAME_GAP_MS:.2f} ms: no frame dropped", ("road_bench.sh", "figure", "intro_loading_slowest_ms"),
     DROPPED_FRAME_GAP_MS, "ms"),
    ("the introduction's slowest loading frame's display", f"under {FRAME_PERIOD_MS} ms",
     ("road_bench.sh", "figure", "intro_loading_frame_ms"), FRAME_PERIOD_MS, "ms"),
    ("the introduction's longest gap between two topic frames",
     f"under {DROPPED_FRAME_GAP_MS:.2f} ms: no frame dropped", ("road_bench.sh", "figure", "intro_topic_slowest_ms"),
     DROPPED_FRAME_GAP_MS, "ms"),
    ("the introduction's slowest topic frame's display", f"under {FRAME_PERIOD_MS} ms",
     ("road_bench.sh", "figure", "intro_topic_frame_ms"), FRAME_PERIOD_MS, "ms"),
    ("recording a new training day on a full timeline", "under 10 ms",
     ("bench_users", "BM_RecordTrainingDayNewDay", "real_time"), 10.0, "ms"),
    ("adding a user", "under 10 ms",
     ("bench_users", "BM_AddUser", "real_time"), 10.0, "ms"),
    ("written per training-day save", "under 64 KB",
     ("bench_users", "BM_RecordTrainingDayNewDay", "written_KB"), 64.0, "KB"),
    ("resident memory on the lesson choice (the program)", "under 200 MB",
     ("startup_bench.sh", "figure", "lesson_choice_resident_mb"), 200.0, "MB"),
    ("resident memory inside the introduction, highest (the program)", "under 300 MB",
     ("road_bench.sh", "figure", "intro_resident_mb"), 300.0, "MB"),
    ("resident memory back on the lesson choice after the introduction, over the first visit's", "within 10 %",
     ("road_bench.sh", "figure", "after_intro_growth_percent"), 10.0, "%"),
    ("resident memory, peak until the lesson choice (the program)", "under 250 MB",
     ("startup_bench.sh", "figure", "lesson_choice_peak_resident_mb"), 250.0, "MB"),
    ("resident memory, peak of a run (the test's benchmark process)", "under 250 MB",
     ("bench_test", "BM_PeakResidentMemory", "peak_resident_mb"), 250.0, "MB"),
    ("narration's word error rate (speech recogniser, 40 clips over the lesson)", "no goal",
     ("narration_bench.sh", "figure", "narration_wer_percent"), None, "%"),
    ("the same sentences by flite's own slt command", "no goal",
     ("narration_bench.sh", "figure", "flite_wer_percent"), None, "%"),
    ("narration's word error rate over flite's own", "within 1.3 times",
     ("narration_bench.sh", "figure", "narration_wer_ratio"), 1.3, "times"),
    ("narration clips' end from the teacher's last talking frame, mean", "no goal",
     ("narration_bench.sh", "figure", "lip_sync_distance_frames"), None, "frames"),
    ("narration clips sounding on after the teacher's mouth stops (over 5 frames)", "no goal",
     ("narration_bench.sh", "figure", "lip_sync_outlasting_clips"), None, "clips"),
]

# The short check runs these programs' named benchmarks only: the others take long and check nothing more
# of the command (the data generator has its own tests).
QUICK_FILTERS = {
    "tools_bench": "BM_DrawAllPictures",
}

TIME_UNITS_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

# The machine's 1-minute load is read this often while the benchmarks run: one reading at the end told only of the
# run's last minute.
LOAD_READING_SECONDS = 5.0

# Debian builds the Google Benchmark library without NDEBUG, and each program says so as it starts. The summary
# says once what it means instead.
LIBRARY_BUILD_WARNING = "***WARNING*** Library was built as DEBUG"
LIBRARY_BUILD_NOTE = (
    "the timing library's \"Library was built as DEBUG\" is left out above: Debian builds it optimised but without "
    "NDEBUG, so only its own checks run; the figures time the program's code, built optimised with NDEBUG")


def shown(lines, notes):
    """A program's output lines as they come, all but the library's build warning, which adds its note."""
    for line in lines:
        if line.startswith(LIBRARY_BUILD_WARNING):
            notes.add(LIBRARY_BUILD_NOTE)
        else:
            yield line


def run_program(path, quick, results, notes):
    """Runs one Google benchmark and keeps its results by benchmark name (the first run of each name)."""
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
        out_path = out.name
    command = [path, f"--benchmark_out={out_path}", "--benchmark_out_format=json"]
    env = dict(os.environ)
    if quick:
        command.append("--benchmark_min_time=0.001")
        name = os.path.basename(path)
        if name in QUICK_FILTERS:
            command.append(f"--benchmark_filter={QUICK_FILTERS[name]}")
        env["PELMORA_BENCH_QUICK"] = "1"
    # The library writes its context, the build warning among it, to standard error; the table goes straight out.
    process = subprocess.Popen(command, env=env, stderr=subprocess.PIPE, text=True)
    for line in shown(process.stderr, notes):
        sys.stderr.write(line)
        sys.stderr.flush()
    status = process.wait()
    try:
        with open(out_path) as f:
            report = json.load(f)
    except (OSError, ValueError):
        report = {"benchmarks": []}
    finally:
        os.unlink(out_path)
    table = results.setdefault(os.path.basename(path), {})
    for row in report.get("benchmarks", []):
        name = row.get("run_name", row.get("name", ""))
        if row.get("error_occurred"):
            # A benchmark that cannot run is a failure of the command, not a figure.
            print(f"{name}: {row.get('error_message', 'error')}")
            status = status or 1
            continue
        table.setdefault(name.split("/")[0], row)
    return status


def run_script(path, quick, results, notes):
    """Runs one *.sh benchmark, echoing its output, and keeps its "figure:" lines."""
    env = dict(os.environ)
    if quick:
        env["PELMORA_BENCH_QUICK"] = "1"
    process = subprocess.Popen(["bash", path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    figures = results.setdefault(os.path.basename(path), {}).setdefault("figure", {})
    for line in shown(process.stdout, notes):
        sys.stdout.write(line)
        match = re.match(r"figure: (\w+)=([-0-9.]+)", line)
        if match:
            figures[match.group(1)] = float(match.group(2))
    return process.wait()


def read_load(readings, stop):
    """Appends the 1-minute load to readings now and every LOAD_READING_SECONDS until stop is set."""
    readings.append(os.getloadavg()[0])
    while not stop.wait(LOAD_READING_SECONDS):
        readings.append(os.getloadavg()[0])


def load_line(readings):
    """The machine's load while measuring, beside the cores the run may use (taskset may allow fewer than all)."""
    cores = len(os.sched_getaffinity(0))
    mean = sum(readings) / len(readings)
    return (f"machine load while measuring: 1-minute load {mean:.1f} on average, {max(readings):.1f} at most "
            f"({len(readings)} readings), on the {cores} core{'' if cores == 1 else 's'} the run may use; "
            "the goals hold for a quiet machine")


def figure_of(results, source):
    program, name, field = source
    row = results.get(program, {}).get(name)
    if row is None or field not in row:
        return None
    value = float(row[field])
    if field in ("real_time", "cpu_time"):
        value *= TIME_UNITS_MS[row.get("time_unit", "ns")]
    return value


def summary(results, notes, failed, loads):
    """The summary's lines: a heading, one line per figure, the machine's load, the notes and the failures."""
    lines = ["== where the program stands (measure: value (goal))"]
    for measure, goal, source, limit, unit in TABLE:
        value = figure_of(results, source)
        if value is None:
            lines.append(f"{measure}: not measured, {source[0]} gave no {source[1]} ({goal})")
            continue
        text = f"{value:.0f}" if value >= 100 else f"{value:.2f}"
        verdict = ", goal not met" if limit is not None and value >= limit else ""
        lines.append(f"{measure}: {text} {unit} ({goal}{verdict})")
    lines.append(load_line(loads))
    lines.extend(sorted(notes))
    if failed:
        lines.append("benchmarks that failed: " + ", ".join(failed))
    return lines


def main():
    parser = argparse.ArgumentParser(description="Runs every benchmark of a folder and sums up the figures.")
    parser.add_argument("folder")
    parser.add_argument("--quick", action="store_true", help="every benchmark once, briefly: no measurement")
    parser.add_argument("--summary", metavar="FILE", help="write the summary to FILE instead of printing it")
    arguments = parser.parse_args()
    results = {}
    notes = set()
    failed = []
    loads = []
    stop_reading = threading.Event()
    reader = threading.Thread(target=read_load, args=(loads, stop_reading), daemon=True)
    reader.start()
    for entry in sorted(os.listdir(arguments.folder)):
        path = os.path.join(arguments.folder, entry)
        if not os.path.isfile(path):
            continue
        if not entry.endswith(".sh") and not os.access(path, os.X_OK):
            continue
        print(f"== {entry}", flush=True)
        started = time.monotonic()
        if entry.endswith(".sh"):
            status = run_script(path, arguments.quick, results, notes)
        else:
            status = run_program(path, arguments.quick, results, notes)
        print(f"({entry}: {time.monotonic() - started:.1f} s)", flush=True)
        if status != 0:
            failed.append(entry)
    stop_reading.set()
    reader.join()
    loads.append(os.getloadavg()[0])
    text = "\n".join(summary(results, notes, failed, loads)) + "\n"
    if arguments.summary:
        with open(arguments.summary, "w") as f:
            f.write(text)
    else:
        sys.stdout.write(text)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
