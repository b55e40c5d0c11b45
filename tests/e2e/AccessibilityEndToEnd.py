#!/usr/bin/python3
"""The real program seen through the desktop's accessibility bus.

Run inside a D-Bus session of its own on a virtual X screen (the test's
command line sets both up): starts a window manager and the program with the
stand-in drive preloaded, then, as a screen reader would, finds the program
on the bus, lists its buttons by name and role, watches the focus move when
Tab is pressed, invokes the "CD  OUT" button's action and reads the drive
command it sent, opens the About box through the "About" button's action,
plays the credits through "Credits Run" and reads the picture's name,
closes the box through "O K", then opens it again and closes it with Escape.
With a third argument, the accessible trees of both windows are written to
that file.

Usage: AccessibilityEndToEnd.py TRAYVO FAKE_DRIVE [TREE_FILE]
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20.0


def pump():
    """Handles the bus's events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, check):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        pump()
        found = check()
        if found:
            return found
        time.sleep(0.1)
    raise AssertionError(f"gave up waiting for {what}")


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def describe(accessible, depth=0):
    """One line per accessible, indented by depth: role "name" (line breaks
    as \\n) [states] (x,y width x height) "description" actions."""
    states = " ".join(sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates()))
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        bounds = f"({box.x},{box.y} {box.width}x{box.height})"
    except NotImplementedError:
        bounds = "(no bounds)"
    try:
        action = accessible.queryAction()
        actions = " actions: " + ", ".join(action.getName(i) for i in range(action.nActions))
    except NotImplementedError:
        actions = ""
    name = accessible.name.replace("\n", "\\n")
    line = f'{"  " * depth}{accessible.getRoleName()} "{name}" [{states}] {bounds}'
    if accessible.description:
        line += f' description "{accessible.description}"'
    lines = [line + actions]
    for child in children(accessible):
        lines += describe(child, depth + 1)
    return lines


def press(accessible, name):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert name in names, f'{accessible.name} offers {names}, not "{name}"'
    assert action.doAction(names.index(name)), f'{accessible.name} refused "{name}"'


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main():
    trayvo, fake_drive = sys.argv[1], sys.argv[2]
    tree_file = sys.argv[3] if len(sys.argv) > 3 else None
    folder = tempfile.mkdtemp(prefix="trayvo-a11y-")
    processes = []
    try:
        program = os.path.join(folder, "trayvo")
        shutil.copy(trayvo, program)
        drive_log = os.path.join(folder, "drive.log")
        os.makedirs(os.path.join(folder, "run"), mode=0o700)
        env = dict(os.environ,
                   QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   LD_PRELOAD=fake_drive,
                   TRAYVO_E2E_DRIVE_LOG=drive_log,
                   HOME=folder,
                   XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_RUNTIME_DIR=os.path.join(folder, "run"),
                   ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=0")
        processes.append(subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        # A window mapped before the window manager runs is not managed, and
        # so never activated.
        wait_for("the window manager", lambda: subprocess.run(
            ["wmctrl", "-m"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0)
        focused = []

        def on_focus(event):
            if event.detail1 == 1:
                focused.append(event.source.name)

        # The program sends only the events someone listens to. Listening
        # before it starts, it learns of the listener as it joins the bus,
        # instead of at some moment after, which nothing here could see.
        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        processes.append(subprocess.Popen([program], env=env))

        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program on the bus",
                       lambda: next((a for a in children(desktop) if a and a.name == "trayvo"), None))
        main_window = wait_for("the main window", lambda: next(
            (w for w in children(app) if w.name.startswith("Trayvo")), None))

        buttons = [(b.name, b.getRoleName()) for b in children(main_window)]
        check(buttons == [("CD  OUT", "push button"), ("CD  IN", "push button"), ("About", "push button")],
              f"the main window's buttons in tab order: {buttons}")
        out_button, in_button, about_button = children(main_window)
        wait_for('"CD  OUT" focused at start',
                 lambda: out_button.getState().contains(pyatspi.STATE_FOCUSED))

        subprocess.run(["xdotool", "search", "--sync", "--name", "^Trayvo", "windowactivate", "--sync"],
                       env=env, check=True, stdout=subprocess.DEVNULL)
        wait_for("the main window active", lambda: main_window.getState().contains(pyatspi.STATE_ACTIVE))
        subprocess.run(["xdotool", "key", "Tab"], env=env, check=True)
        wait_for('the focus event of "CD  IN" after Tab', lambda: "CD  IN" in focused)
        check(in_button.getState().contains(pyatspi.STATE_FOCUSED), '"CD  IN" is focused after Tab')
        subprocess.run(["xdotool", "key", "Tab"], env=env, check=True)
        wait_for('the focus event of "About" after a second Tab', lambda: focused[-1:] == ["About"])

        press(out_button, "Press")
        wait_for("the eject command of the stand-in drive",
                 lambda: os.path.exists(drive_log) and "eject" in open(drive_log).read().split())
        wait_for('the focus moved to "CD  IN" by the press, as by a click', lambda: focused[-1:] == ["CD  IN"])
        trees = describe(main_window)

        press(about_button, "Press")
        about_box = wait_for("the About box", lambda: next(
            (w for w in children(app) if w.name == "About this program"
             and w.getState().contains(pyatspi.STATE_SHOWING)), None))
        check(about_box.getRoleName() == "dialog", f"the About box is a {about_box.getRoleName()}")
        parts = [(c.getRoleName(), c.name) for c in children(about_box)]
        check([role for role, _ in parts] == ["panel", "link", "link", "push button", "push button"]
              and [name for _, name in parts[3:]] == ["Credits Run", "O K"],
              f"the About box's parts as the screen shows them: {parts}")
        screen = children(about_box)[0]
        check([c.getRoleName() for c in children(screen)] == ["image"], "the screen holds the credits picture")
        credits_run = next(c for c in children(about_box) if c.name == "Credits Run")
        press(credits_run, "Press")
        picture = children(screen)[0]
        wait_for("the credits picture named by the four lines it shows at the end of the run",
                 lambda: len(picture.name.split("\n")) == 4 and picture.name.startswith("Trayvo ver"))
        trees += describe(about_box)
        ok_button = next(c for c in children(about_box) if c.name == "O K")
        press(ok_button, "Press")

        def about_box_shown():
            return next((w for w in children(app) if w.name == "About this program"
                         and w.getState().contains(pyatspi.STATE_SHOWING)), None)

        wait_for("the About box closed", lambda: not about_box_shown())
        press(about_button, "Press")
        wait_for("the About box again", about_box_shown)
        subprocess.run(["xdotool", "search", "--sync", "--name", "^About this program$", "windowactivate", "--sync"],
                       env=env, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["xdotool", "key", "Escape"], env=env, check=True)
        wait_for("the About box closed by Escape", lambda: not about_box_shown())

        if tree_file:
            with open(tree_file, "w") as out:
                out.write("\n".join(trees) + "\n")
        print("\n".join(trees))
        pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    finally:
        for process in reversed(processes):
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
