#!/usr/bin/env python3
"""Reads the running program as a screen reader does, over AT-SPI.

Started by screen-reader.sh inside its own X server and session bus with the program
already running. Fills code 901 in "Vyplňovačka" and hears the confirmation on the code
field, opens "Zobraz" > "Výpis výkazu" and reads the summary line by line through its text
interface (the new total among the lines), then opens "Údaje o ordinaci..." and reads the
names of its text fields, and last opens "Podrobný výkaz" > "Náhled" and reads the detailed
statement on the preview's pages line by line (its total among them). Exit status 0 when
everything was read, 1 with a line naming what was missing.
"""
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The bindings' names of this Debian release are marked deprecated in newer ones.
warnings.simplefilter("ignore", DeprecationWarning)

TIMEOUT = 30.0


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def walk(obj, depth=0):
    if obj is None or depth > 40:
        return
    yield obj
    try:
        count = obj.get_child_count()
    except Exception:
        return
    for i in range(count):
        try:
            child = obj.get_child_at_index(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def wait_for(what, find):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        # Events a listener waits for arrive through the main loop.
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        time.sleep(0.2)
    fail("not found: " + what)


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == name:
            return app
    return None


def first(root, predicate):
    for obj in walk(root):
        try:
            if predicate(obj):
                return obj
        except Exception:
            continue
    return None


def role_name(obj):
    return obj.get_role_name()


def press(obj):
    for i in range(obj.get_n_actions()):
        if obj.get_action_name(i) in ("press", "click", "activate", "Press", "showMenu", "toggle"):
            obj.do_action(i)
            return
    if obj.get_n_actions() > 0:
        obj.do_action(0)
        return
    fail("no action on " + obj.get_name())


def choose_menu(app, menu, item, opens_dialog=False):
    bar_item = wait_for("menu " + menu, lambda: first(
        app, lambda o: o.get_name().replace("&", "") == menu and role_name(o) in ("menu", "menu item")))
    press(bar_item)
    entry = wait_for("menu item " + item, lambda: first(
        app, lambda o: o.get_name().replace("&", "").startswith(item) and role_name(o) == "menu item"))
    if not opens_dialog:
        press(entry)
        return
    # A modal dialog answers the action only when it closes: the call is let go after a
    # moment and the dialog read meanwhile.
    Atspi.set_timeout(2000, 15000)
    try:
        press(entry)
    except GLib.Error:
        pass
    Atspi.set_timeout(-1, -1)


def read_lines(obj):
    """The lines of a text object as a screen reader's "next line" reads them."""
    count = Atspi.Text.get_character_count(obj)
    offset = 0
    spoken = []
    while offset < count:
        # The line boundary call Qt's bridge answers (GetTextAtOffset).
        line = Atspi.Text.get_text_at_offset(obj, offset, Atspi.TextBoundaryType.LINE_START)
        spoken.append(line.content.rstrip("\n"))
        if line.end_offset <= offset:
            break
        offset = line.end_offset
    return spoken


def main():
    app = wait_for("the program on the accessibility bus", lambda: application("mekaro"))
    print("application:", app.get_name(), flush=True)

    # The list of the standard table is named after it.
    table = wait_for("the standard list", lambda: first(
        app, lambda o: o.get_name() == "Standardní výkony" and role_name(o) in ("tree table", "table", "tree")))
    print("list:", table.get_name(), "(" + role_name(table) + ")", flush=True)

    # Filling: code 901 typed and confirmed; the code field then says the confirmed line and
    # the new total, as a screen reader speaks it.
    choose_menu(app, "Položky", "Vyplňovat", opens_dialog=True)
    fill = wait_for("the filling dialog", lambda: first(
        app, lambda o: o.get_name() == "Vyplňovačka" and role_name(o) == "dialog"))
    code = wait_for("the code field", lambda: first(
        fill, lambda o: o.get_name() == "kód" and role_name(o) in ("text", "entry")))
    Atspi.EditableText.set_text_contents(code, "901")
    confirm = wait_for("the confirm button", lambda: first(
        fill, lambda o: role_name(o) == "push button" and o.get_name().replace("&", "").startswith("Potvr")))
    # A screen reader speaks on the event that the focused field's description changed.
    heard = []

    def on_description(event):
        if "celkem" in (event.source.get_description() or ""):
            heard.append(event.source.get_description())

    listener = Atspi.EventListener.new(on_description)
    listener.register("object:property-change:accessible-description")
    press(confirm)
    said = wait_for("the description-change event of the code field", lambda: heard[-1] if heard else None)
    listener.deregister("object:property-change:accessible-description")
    print("filling said:", said, flush=True)
    if not said.startswith("901") or "480.00" not in said:
        fail("the confirmation was not said: %r" % said)
    close = first(fill, lambda o: role_name(o) == "push button" and o.get_name() in ("Cancel", "Zrušit"))
    if close is not None:
        press(close)

    # The summary, as text, line by line.
    choose_menu(app, "Zobraz", "Výpis výkazu")
    report = wait_for("the summary's text", lambda: first(
        app, lambda o: o.get_name() == "Výpis výkazu" and role_name(o) not in ("menu item", "menu", "frame",
                                                                              "internal frame")
        and o.get_text_iface() is not None))
    print("summary object:", role_name(report), flush=True)
    spoken = read_lines(report)
    if len(spoken) < 5:
        fail("the summary reads as %d lines" % len(spoken))
    for line in spoken:
        print("summary:", line, flush=True)
    if not any("celkem" in line and "480.00" in line for line in spoken):
        fail("the filled total is not among the summary's lines")

    # A dialog's field names.
    choose_menu(app, "Soubor", "Údaje o ordinaci", opens_dialog=True)
    dialog = wait_for("the practice dialog", lambda: first(
        app, lambda o: o.get_name() == "Údaje o ordinaci" and role_name(o) == "dialog"))
    fields = [o for o in walk(dialog) if role_name(o) in ("text", "entry", "spin button", "combo box")]
    names = [o.get_name() for o in fields]
    for name in names:
        print("field:", name, flush=True)
    if not fields or any(not name.strip() for name in names):
        fail("a field of the practice dialog has no name: %r" % names)
    cancel = first(dialog, lambda o: role_name(o) == "push button" and o.get_name() in ("Zrušit", "Cancel"))
    if cancel is not None:
        press(cancel)

    # The detailed statement's preview: its pages are pictures, their text is read line by
    # line on the view that shows them. Left open: the program ends with the test.
    file_menu = wait_for("menu Soubor", lambda: first(
        app, lambda o: o.get_name().replace("&", "") == "Soubor" and role_name(o) in ("menu", "menu item")))
    press(file_menu)
    detailed = wait_for("menu Podrobný výkaz", lambda: first(
        app, lambda o: o.get_name().replace("&", "") == "Podrobný výkaz" and role_name(o) in ("menu", "menu item")))
    press(detailed)
    preview_item = wait_for("menu item Náhled of Podrobný výkaz", lambda: first(
        detailed, lambda o: o.get_name().replace("&", "").startswith("Náhled") and role_name(o) == "menu item"))
    Atspi.set_timeout(2000, 15000)
    try:
        press(preview_item)
    except GLib.Error:
        pass
    Atspi.set_timeout(-1, -1)
    pages = wait_for("the detailed statement's text on the preview", lambda: first(
        app, lambda o: role_name(o) not in ("menu item", "menu") and o.get_text_iface() is not None
        and "Celkem za výkaz" in Atspi.Text.get_text(o, 0, Atspi.Text.get_character_count(o))))
    detailed_lines = read_lines(pages)
    for line in detailed_lines:
        print("detailed:", line, flush=True)
    if len(detailed_lines) < 3 or not any(line.startswith("Celkem za výkaz") and "480" in line
                                          for line in detailed_lines):
        fail("the detailed statement's total is not among its lines: %r" % detailed_lines)
    print("OK: summary, field names and the detailed statement read", flush=True)


if __name__ == "__main__":
    main()
