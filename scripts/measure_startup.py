"""Start-up of the program's window against a bare Qt 6 window, side by side.

Each run starts one program on the X display given in DISPLAY (measure_startup.sh starts Xvfb),
takes as its start time the moment the X server maps the program's first top-level window, lets it
settle, reads its peak memory (VmHWM, the most resident memory it has held), and ends it. The two
programs take turns so that the machine's load falls on all alike; the medians are compared. The
same bare window showing a label and an edit box is the yardstick of the goals: any window with
text pays for Qt's font system (fontconfig and the font database) on its first start; the empty
window is measured too, for reference.

With RUN_SCRIPT (scripts/run.sh), the way a user starts the program is measured too, from the
call to the mapped window: its set-up checks with everything installed and built, then the window
(goal: within RUN_SCRIPT_GOAL_SECONDS).

Usage: python3 measure_startup.py RUNS WINDOW_PROGRAM WINDOW_FOLDER BARE_PROGRAM [RUN_SCRIPT]
"""

import os
import select
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display

TIME_GOAL = 1.15
MEMORY_GOAL = 1.30
RUN_SCRIPT_GOAL_SECONDS = 2.0
SETTLE_SECONDS = 0.5
MAP_TIMEOUT_SECONDS = 30


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmHWM for process {pid}")


def wait_for_map(connection, deadline):
    """Waits for a top-level window to be mapped; True when one was."""
    while time.perf_counter() < deadline:
        while connection.pending_events():
            if connection.next_event().type == X.MapNotify:
                return True
        select.select([connection.fileno()], [], [], 0.01)
    return False


def run_once(connection, command, folder):
    """Returns (seconds to the first mapped window, peak memory in KiB)."""
    while connection.pending_events():  # nothing left from the run before
        connection.next_event()
    started = time.perf_counter()
    program = command[0]
    process = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        if not wait_for_map(connection, started + MAP_TIMEOUT_SECONDS):
            raise RuntimeError(f"{program} showed no window within {MAP_TIMEOUT_SECONDS} s")
        mapped = time.perf_counter() - started
        time.sleep(SETTLE_SECONDS)
        if process.poll() is not None:
            raise RuntimeError(f"{program} ended by itself with status {process.returncode}")
        return mapped, peak_memory_kib(process.pid)
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        process.wait()


def main():
    runs = int(sys.argv[1])
    window, window_folder, bare = sys.argv[2], sys.argv[3], sys.argv[4]
    run_script = sys.argv[5] if len(sys.argv) > 5 else None
    programs = [("bare Qt 6 window", [bare], os.path.dirname(bare)),
                ("  with label, edit", [bare, "--text"], os.path.dirname(bare)),
                ("Kvel_KLENTORBAX", [window], window_folder)]
    if run_script:
        programs.append(("scripts/run.sh", [run_script], os.path.dirname(run_script)))

    connection = display.Display()
    connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()

    # One run each that is not counted: the first start fills the caches of fonts and libraries.
    for _, command, folder in programs:
        run_once(connection, command, folder)

    results = {name: ([], []) for name, _, _ in programs}
    for _ in range(runs):
        for name, command, folder in programs:
            seconds, kib = run_once(connection, command, folder)
            results[name][0].append(seconds)
            results[name][1].append(kib)

    print(f"{runs} runs each, medians:")
    print(f"{'program':<20}{'start (ms)':>12}{'peak memory (MiB)':>20}")
    medians = {}
    for name, (times, memories) in results.items():
        medians[name] = (statistics.median(times), statistics.median(memories))
        print(f"{name:<20}{medians[name][0] * 1000:>12.1f}{medians[name][1] / 1024:>20.1f}")
    bare_time, bare_memory = medians["  with label, edit"]
    window_time, window_memory = medians["Kvel_KLENTORBAX"]
    time_ratio = window_time / bare_time
    memory_ratio = window_memory / bare_memory
    print(f"{'ratio to label, edit':<20}{time_ratio:>11.2f}x{memory_ratio:>19.2f}x")
    print(f"{'goal':<20}{'<= %.2fx' % TIME_GOAL:>12}{'<= %.2fx' % MEMORY_GOAL:>20}")
    met = time_ratio <= TIME_GOAL and memory_ratio <= MEMORY_GOAL
    if run_script:
        run_time = medians["scripts/run.sh"][0]
        print(f"{'run.sh to the window':<20}{run_time * 1000:>12.1f} ms, goal "
              f"<= {RUN_SCRIPT_GOAL_SECONDS * 1000:.0f} ms")
        met = met and run_time <= RUN_SCRIPT_GOAL_SECONDS
    print("within the goals" if met else "OVER THE GOALS")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
