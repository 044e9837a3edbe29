#!/usr/bin/python3
"""Time from start to mapped window: runs each program on an X display and waits for the first
top-level window it maps (a MapNotify on the root window that is not override-redirect). The
programs take turns, one run each per round, so that whatever else the machine does at a moment
weighs on all of them alike. Prints one line per run: the program's index (from 0) and the
milliseconds.

usage: window_start.py RUNS PROGRAM [PROGRAM...]   (DISPLAY must name a running server)
"""
import os
import select
import signal
import subprocess
import sys
import time

from Xlib import X, display


def one_run(command):
    d = display.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    mapped = None
    deadline = start + 20
    while mapped is None and time.perf_counter() < deadline:
        while d.pending_events():
            event = d.next_event()
            if event.type == X.MapNotify and not event.override:
                mapped = time.perf_counter()
                break
        if mapped is None:
            select.select([d.fileno()], [], [], 0.05)
    os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
    d.close()
    if mapped is None:
        sys.exit("no window was mapped within 20 s: " + " ".join(command))
    return (mapped - start) * 1000


def main():
    runs = int(sys.argv[1])
    programs = sys.argv[2:]
    for program in programs:
        one_run([program])  # the first run fills the page cache; it is not counted
    for _ in range(runs):
        for index, program in enumerate(programs):
            print(f"{index} {one_run([program]):.1f}", flush=True)
            time.sleep(0.3)


if __name__ == "__main__":
    main()
