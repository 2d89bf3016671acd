#!/usr/bin/python3
"""A client on the accessibility bus that plays one hand of the program by keyboard, as a
blind player would, and checks what a screen reader hears and where the focus goes.

Usage: screen_reader_client.py PID   (the program's process, already on the bus)
Every wait has a deadline; the first failed check ends the run with status 1."""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
# Seconds to wait before each action, as a listener would let the screen reader finish
# (SCREEN_READER_PACE; none in the test).
PACE = float(os.environ.get("SCREEN_READER_PACE", "0"))
context = GLib.MainContext.default()
heard = []  # every sentence the notifications said, in order
focused = [None]


def fail(why):
    print("FAIL:", why)
    try:
        print("focus on: %s %r" % (focused[0].getRoleName(), focused[0].name) if focused[0] else "focus on: nothing")
    except Exception:
        print("focus on: gone")
    print("heard:", *heard[-12:], sep="\n  ")
    sys.exit(1)


def ours(acc):
    try:
        return acc is not None and acc.get_process_id() == PID
    except Exception:
        return False


# What a reader is told between two tricks' results beyond the words: enablings, and the
# descriptions of the hand's cards. A reader flooded at once with a whole screen's changes
# (Orca past 50) drops the notifications that carry the words.
told = {"sensitive": 0, "places": 0}
told_by_trick = []


def on_showing(e):
    if e.detail1 and ours(e.source) and e.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        for s in re.split(r"(?<=[.!?]) ", e.source.name):
            if s:
                heard.append(s)
            if re.match(r"Player [1-4] takes the trick", s):
                told_by_trick.append(dict(told))
                told.update(sensitive=0, places=0)


def on_sensitive(e):
    if ours(e.source):
        told["sensitive"] += 1


def on_description(e):
    if ours(e.source) and role_of(e.source) == pyatspi.ROLE_PUSH_BUTTON:
        told["places"] += 1


def on_focus(e):
    if e.detail1 and ours(e.source):
        focused[0] = e.source


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_sensitive, "object:state-changed:sensitive")
pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")


def pump(seconds):
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(cond, what, seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.02)
        value = cond()
        if value:
            return value
    fail("no %s within %d s" % (what, seconds))


def key(name):
    try:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)
    except subprocess.TimeoutExpired:
        fail("the key %s was not sent within 10 s" % name)
    pump(0.1)


def name_of(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def role_of(acc):
    try:
        return acc.getRole()
    except Exception:
        return None


def in_box(acc):
    """Whether the focus stands in a message box (a window of its own, not one of the
    display's small windows, which are dialogs inside it)."""
    try:
        while acc is not None:
            if acc.getRole() == pyatspi.ROLE_ALERT:
                return True
            if acc.getRole() == pyatspi.ROLE_DIALOG and acc.parent.getRole() == pyatspi.ROLE_APPLICATION:
                return True
            acc = acc.parent
    except Exception:
        pass
    return False


def shown_all_the_way(acc):
    """The focused control and every window around it are on screen."""
    try:
        while acc is not None and acc.getRole() != pyatspi.ROLE_APPLICATION:
            if not acc.getState().contains(pyatspi.STATE_SHOWING):
                return False
            acc = acc.parent
        return True
    except Exception:
        return False


def answer_boxes():
    if in_box(focused[0]):
        key("Return")
        pump(0.3)
        return True
    return False


def tab_to(matches, what):
    for _ in range(80):
        answer_boxes()
        if focused[0] is not None and matches(focused[0]):
            return focused[0]
        key("Tab")
    fail("Tab never reached " + what)


def first_index(pattern, after=-1):
    for i in range(after + 1, len(heard)):
        if re.search(pattern, heard[i]):
            return i
    return None


def descendants(acc, depth=0):
    if depth > 14:
        return
    try:
        children = list(acc)
    except Exception:
        return
    for c in children:
        if c is None:
            continue
        yield c
        yield from descendants(c, depth + 1)


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if ours(a):
            return a
    return None


def check_focus_after_close(what):
    pump(0.5)
    wait_for(lambda: shown_all_the_way(focused[0]), "focus in a visible window after " + what + " closed", 10)
    print("focus after %s closed: %s" % (what, name_of(focused[0])))


CARD = r"(Ace|Ten|King|Queen|Jack) of (Clubs|Hearts|Spades|Diamonds)"
wait_for(app, "program on the bus")
def game_selection():
    for c in descendants(app()):
        if role_of(c) == pyatspi.ROLE_ALERT:  # a box at start-up (no sound device ...)
            key("Return")
        elif name_of(c) == "Start New Game" and c.getState().contains(pyatspi.STATE_SHOWING):
            return True
    return False


wait_for(game_selection, "game selection screen", 40)
tab_to(lambda a: name_of(a) == "Start New Game", "Start New Game")
key("Return")

# The hand: act on the latest thing the game asked for, until its last line is heard.
suits = ["Clubs", "Hearts", "Spades", "Diamonds"]
done, table_card_named, read = False, False, 0
deadline = time.time() + 200
while not done:
    if time.time() > deadline:
        fail("the hand did not end within 200 s")
    pump(0.1)
    if answer_boxes():
        continue
    action = None
    for s in heard[read:]:
        if s.startswith("Your turn to bid"):
            action = "pass"
        elif s.startswith("You have won the Bid") or s.startswith("Please select a suit"):
            action = "trump"
        elif s.startswith("Select the Meld Screen"):
            action = "meld"
        elif s.startswith("Select the Play Screen"):
            action = "play"
        elif s.startswith("Your turn"):
            action = "card"
        elif re.match(r"Players [0-9] and [0-9] bid [0-9]+", s):
            done = True
    read = len(heard)
    if done or action is None:
        continue
    pump(PACE)
    if action == "pass":
        tab_to(lambda a: name_of(a) == "Pass", "Pass")
        key("Return")
    elif action == "trump":
        suit = suits.pop(0)
        tab_to(lambda a: name_of(a) == suit, suit)
        key("Return")
    elif action == "meld":
        key("alt+m")
    elif action == "play":
        key("alt+p")
    elif action == "card":
        if not table_card_named and heard[-1].startswith("Your turn: Player"):
            names = [name_of(c) for c in descendants(app()) if role_of(c) in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_PUSH_BUTTON)]
            seat = [n for n in names if re.match(r"Player [234]: " + CARD + r"(, led)?(, winning)?$", n)]
            if not seat:
                fail("no card on the table named with its seat: " + ", ".join(n for n in names if " of " in n))
            print("a card on the table:", seat[0])
            table_card_named = True
        card = wait_for(lambda: focused[0] if re.search(CARD, name_of(focused[0])) else None, "a card of the hand in focus", 10)
        key("Return")

# What was heard, in order: a bid, a card with its seat, a trick's winner and points, "Your turn".
at = -1
for what, pattern in [("a bid or a call", r"^Player [234] (bids [0-9]+|passes)\.?$"),
                      ("a card with its seat", r"^Player [234] plays the " + CARD),
                      ("a trick's winner and points", r"^Player [1-4] takes the trick: [0-9]+ points?"),
                      ("Your turn", r"^Your turn")]:
    found = first_index(pattern, at)
    if found is None:
        fail("not heard after the one before: " + what)
    print("heard %s: %s" % (what, heard[found]))
    at = found
if not table_card_named:
    fail("never asked for a card after another seat led")
# From the second trick on (the first has the screen coming up): only his cards' playability
# changes, and of their places only the one of the card he moves to.
tricks = told_by_trick[1:]
if len(tricks) < 19 or max(t["sensitive"] for t in tricks) > 40 or max(t["places"] for t in tricks) > 3:
    fail("a trick tells a reader too much: %s" % told_by_trick)
print("told between tricks at most: %d enablings, %d card places" %
      (max(t["sensitive"] for t in tricks), max(t["places"] for t in tricks)))

def showing_table(name):
    for c in descendants(app()):
        if role_of(c) == pyatspi.ROLE_TABLE and name_of(c) == name and c.getState().contains(pyatspi.STATE_SHOWING):
            return c
    return None


def read_table(name, heading):
    """The first row that holds a cell in the column named `heading`: the row's heading and
    the cell, as a screen reader reads them through the table."""
    table = wait_for(lambda: showing_table(name), "the table " + name, 20).queryTable()
    headings = [name_of(table.getColumnHeader(c)) for c in range(table.nColumns)]
    if heading not in headings:
        fail("%s has no column headed %s: %s" % (name, heading, headings))
    col = headings.index(heading)
    for row in range(table.nRows):
        cell = name_of(table.getAccessibleAt(row, col))
        if cell:
            header = table.getRowHeader(row)
            return name_of(header) if header else "", cell
    fail("nothing in the column %s of %s" % (heading, name))


# The score pad is up: read as a table through its headings, a cell of it reached by Tab and
# an arrow; Escape closes it, and the focus is back on the table.
for name, heading, pattern in [("Score Pad", "Players 1 and 3, Game Total", r"^()Players 1 and 3, Game Total: -?[0-9]+$"),
                               ("Game Statistics", "Points", r"^(Player [1-4])\1, Points: [0-9]+$")]:
    row_heading, cell = read_table(name, heading)
    if not re.match(pattern, row_heading + cell):
        fail("%s read as a table: row %r, cell %r" % (name, row_heading, cell))
    print("table %s: column %r, row %r, cell %r" % (name, heading, row_heading, cell))
pump(PACE)
tab_to(lambda a: role_of(a) == pyatspi.ROLE_TABLE and name_of(a) == "Score Pad", "the score pad's table")
pump(PACE)
key("Down")
cell = wait_for(lambda: role_of(focused[0]) == pyatspi.ROLE_TABLE_CELL and focused[0], "a cell of the score pad in focus", 10)
if not re.match(r"^Hand No: 1$", name_of(cell)):
    fail("the first arrow in the score pad came to %r" % name_of(cell))
print("a cell reached by the arrows:", name_of(cell))
key("Right")  # over the narrow empty column between the hand and the first side
cell = wait_for(lambda: name_of(focused[0]).startswith("Players 1 and 3") and focused[0], "the next cell in focus", 10)
if not re.match(r"^Players 1 and 3, Tricks Won: [0-9]+$", name_of(cell)):
    fail("Right in the score pad came to %r" % name_of(cell))
print("and the next:", name_of(cell))
pump(PACE)
key("Escape")
check_focus_after_close("the score pad")

# Options: a spin box says its value, and Up changes it; Escape closes the window.
key("alt+o")
spin = tab_to(lambda a: role_of(a) == pyatspi.ROLE_SPIN_BUTTON, "a spin box")
before = spin.queryValue().currentValue
key("Up")
after = wait_for(lambda: spin.queryValue().currentValue != before and spin.queryValue().currentValue,
                 "a new value after Up", 5)
print("spin box %s: %s after Up, %s before" % (name_of(spin), after, before))
key("Escape")
check_focus_after_close("Options")
print("PASS: %d sentences heard" % len(heard))
