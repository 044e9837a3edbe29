#!/usr/bin/python3
"""Time from start to mapped window: runs a program on an X display and waits for the first
top-level window it maps (a MapNotify on the root window that is not override-redirect). Prints
the milliseconds, one line per run.

usage: window_start.py RUNS PROGRAM [ARGS...]   (DISPLAY must name a running server)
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
    command = sys.argv[2:]
    one_run(command)  # the first run fills the page cache; it is not counted
    for _ in range(runs):
        print(f"{one_run(command):.0f}")
        time.sleep(0.3)


if __name__ == "__main__":
    main()
