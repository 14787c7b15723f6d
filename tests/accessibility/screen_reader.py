#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The window as a screen reader meets it, over the real accessibility bus (AT-SPI).

Starts a virtual X server and the accessibility bus inside the D-Bus session this runs in
(CTest starts it under dbus-run-session), then the program. Like a blind user it finds the twelve
fields by their spoken names, types the worked example into them, presses Calculate through the
button's accessible action and reads the thirteen results, each of which must be announced with
its caption. Exit is pressed the same way, and the program must end with exit code 0.

    dbus-run-session -- screen_reader.py PATH/TO/ormiza
"""
import locale
import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# The spoken names of the twelve fields, top to bottom, with what the user types into each. The
# three degree rows speak the degree sign that the window draws as a raised "o".
FIELDS = [
    ("Амплитуда пульсации первой гармоники на входе фильтра, Uo1max, В", "1.2"),
    ("Амплитуда пульсации первой гармоники на выходе фильтра, Uo1mвых, В", "0.015"),
    ("Минимальное напряжение коллектор-эмиттер VT1, Uкэ, В", "2.2"),
    ("Максимальная окружающая температура, tокр.max, °C", "45"),
    ("Напряжение на выходе фильтра, Uo, В", "9"),
    ("Ток нагрузки, Io, A", "0.35"),
    ("Частота пульсации, fп, Гц", "100"),
    ("h21э транзистора VT1, раз", "60"),
    ("h11б транзистора VT1, Ом", "0.8"),
    ("Максимальная температура перегрева транзистора VT1, tпер.max, °C", "125"),
    ("Rт.переход-среда, °С/Вт", "70"),
    ("h22э транзистора VT1, Cm", "0.0002"),
]

# The thirteen results of the worked example with their captions, top to bottom.
RESULTS = [
    ("Заданный коэффициент сглаживания, qз, ед.", "80.0"),
    ("Напряжение на входе фильтра, Uв, В", "12.4"),
    ("Допустимое напряжение коллектор-эмиттер транзистора VT1, Uкэ, В", "16"),
    ("Допустимый ток коллектора транзистора VT1, Iк, А", "0.70"),
    ("Pкmax на коллекторе транзистора VT1, Вт", "1.14"),
    ("Мощность, рассеиваемая коллектором транзистора VT1, Рк, Вт", "1.19"),
    ("Ток базы транзистора VT1, Iб, мА", "5.83"),
    ("Сопротивление резистора Rб, кОм", "0.79"),
    ("Ёмкость конденсатора Cб, мкФ", "323"),
    ("h11э транзистора VT1, Ом", "48.80"),
    ("Рассчитанный коэффициент сглаживания, q, ед", "116.1"),
    ("Выходное сопротивление фильтра, Rвых, Ом", "0.80"),
    ("КПД фильтра, %", "72.6"),
]

TIMEOUT = 30.0  # seconds for each thing awaited; sanitizer builds are slow


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while True:
        # What the bus announced meanwhile (new applications, changed names) arrives here.
        while context.pending():
            context.iteration(False)
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.1)


def decimal_separator():
    # The program writes numbers with the user's separator; the test types them the same way.
    lang = os.environ.get("LC_ALL") or os.environ.get("LC_NUMERIC") or os.environ.get("LANG", "")
    return "," if lang.startswith(("ru", "de")) else "."


def local(text):
    return text.replace(".", decimal_separator())


def start_x_server():
    read, write = os.pipe()
    server = subprocess.Popen(
        # -noreset: the server would otherwise reset when the bus launcher, its first client,
        # disconnects, and refuse the program meanwhile.
        ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as display:
        number = display.readline().strip()
    if not number:
        raise Failure("Xvfb did not start")
    return server, ":" + number


def start_accessibility_bus(display):
    # The launcher owns org.a11y.Bus once the bus is up; without waiting, the first question to
    # the bus would have D-Bus start a second launcher of its own.
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                env=dict(os.environ, DISPLAY=display))
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def owned():
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameHasOwner",
                                  GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                                  Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    wait_for("the accessibility bus", owned)
    return launcher


def descendants(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()  # the list of applications as it is now
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_process_id() == pid:
            # Every question goes to the program itself, never to a copy made earlier.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def by_role_and_name(app, roles):
    found = {}
    for node in descendants(app):
        if node.get_role() in roles:
            found.setdefault(node.get_name(), []).append(node)
    return found


def text_of(node):
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def focused(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def press(button):
    for index in range(Atspi.Action.get_n_actions(button)):
        with warnings.catch_warnings():  # deprecated for a name this version lacks
            warnings.simplefilter("ignore", DeprecationWarning)
            name = Atspi.Action.get_action_name(button, index)
        if name == "Press":
            Atspi.Action.do_action(button, index)
            return
    raise Failure("the button %r has no Press action" % button.get_name())


def labelled_by(node):
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return names


def run(program):
    def started():
        if program.poll() is not None:
            raise Failure("the program ended with exit code %d" % program.returncode)
        return find_application(program.pid)

    app = wait_for("the program on the accessibility bus", started)

    entries = by_role_and_name(app, {Atspi.Role.TEXT, Atspi.Role.ENTRY})
    fields = []
    for name, _ in FIELDS:
        if len(entries.get(name, [])) != 1:
            raise Failure("no single field named %r; fields: %r" % (name, sorted(entries)))
        fields.append(entries[name][0])
    for degree_row in (3, 9, 10):
        print("field announced:", repr(fields[degree_row].get_name()))

    # A user moves to each field (which selects its text) and types over it.
    for field, (name, value) in zip(fields, FIELDS):
        Atspi.Component.grab_focus(field)
        wait_for("focus in %r" % name, lambda: focused(field))
        Atspi.generate_keyboard_event(0, local(value), Atspi.KeySynthType.STRING)
        wait_for("%r to read %r" % (name, local(value)), lambda: text_of(field) == local(value))

    buttons = by_role_and_name(app, {Atspi.Role.PUSH_BUTTON})
    press(buttons["Рассчитать"][0])

    def announced():
        labels = by_role_and_name(app, {Atspi.Role.LABEL})
        heard = [labels.get("%s: %s" % (caption, local(value))) for caption, value in RESULTS]
        return heard if all(heard) else None

    try:
        heard = wait_for("the thirteen results with their captions", announced)
    except Failure:
        labels = by_role_and_name(app, {Atspi.Role.LABEL})
        raise Failure("labels on the bus: %r" % sorted(labels))
    for (caption, value), nodes in zip(RESULTS, heard):
        if len(nodes) != 1:
            raise Failure("%d labels announce %r" % (len(nodes), caption))
        if labelled_by(nodes[0]) != [caption]:
            raise Failure("%r is labelled by %r" % (caption, labelled_by(nodes[0])))
        print("result announced:", repr(nodes[0].get_name()))

    press(buttons["Выход"][0])
    code = program.wait(TIMEOUT)
    if code != 0:
        raise Failure("exit code %d" % code)


def main():
    # The program may come after an emulator and its arguments (a cross build's tests).
    if len(sys.argv) < 2:
        sys.exit("usage: dbus-run-session -- screen_reader.py [EMULATOR...] PATH/TO/ormiza")
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        sys.exit("no D-Bus session: run this under dbus-run-session")
    locale.setlocale(locale.LC_ALL, "C.UTF-8")
    server, display = start_x_server()
    bus = None
    program = None
    try:
        bus = start_accessibility_bus(display)
        environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        environment.pop("WAYLAND_DISPLAY", None)
        program = subprocess.Popen(sys.argv[1:], env=environment)
        run(program)
        print("screen reader: 12 fields typed, 13 results announced with their captions")
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        sys.exit(1)
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        if bus is not None:
            bus.terminate()
            bus.wait()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
