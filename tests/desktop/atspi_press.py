#!/usr/bin/python3
"""Presses a control of a running program through the desktop's accessibility
bus (AT-SPI), as a screen reader or voice control does: finds the program by
its process id, its window (frame) by title and the control by role and name
anywhere below it, then calls the control's "Press" action TIMES times.

usage: atspi_press.py PID WINDOW ROLE NAME [TIMES]
Exits 0 once every press was sent; prints what it could not find otherwise.
"""
import sys
import time

import pyatspi


def find_application(pid):
    # The program registers with the bus shortly after it starts.
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.1)
    sys.exit(f"no application with process id {pid} on the accessibility bus")


def main():
    pid, window, role, name = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    times = int(sys.argv[5]) if len(sys.argv) > 5 else 1
    app = find_application(pid)
    frame = next((f for f in app if f is not None and f.name == window), None)
    if frame is None:
        sys.exit(f"no window {window!r}; windows: {[f.name for f in app if f is not None]}")
    target = pyatspi.findDescendant(frame, lambda a: a is not None and a.getRoleName() == role and a.name == name)
    if target is None:
        sys.exit(f"no {role} {name!r} in {window!r}")
    action = target.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        sys.exit(f"{role} {name!r} has no Press action, only {names}")
    for _ in range(times):
        action.doAction(names.index("Press"))


if __name__ == "__main__":
    main()
