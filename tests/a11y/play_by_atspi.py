#!/usr/bin/python3
"""Plays one forest game of Zubbo through the accessibility tree alone.

Started by tests/a11y/atspi.sh, which provides the X server, the window manager
and the accessibility bus. The player starts the game with the picture's
action, types the name through the text interface, chooses answers through the
answer labels' actions and presses the buttons through theirs, as a screen
reader user would. On every screen it reads the window's announcement (its
accessible description) and checks that it says all that the screen shows, and
at every step it checks that no hidden node of the tree gives anything away.

With ZUBBO_ORCA_LOG set (tests/a11y/atspi.sh --orca), the Orca screen reader
runs beside the game, and on every screen the player waits until Orca has said
all that the screen holds before acting, as a child who only listens would; it
then checks that Orca said each of the screen's texts once, no more.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

NAME = "Ada"
# Which answer is best and which is good, entry by entry, for the forest topic:
# the player needs the key to aim at each outcome, since the game shows none.
FOREST_KEY = {
    38: (2, 1), 39: (1, 3), 40: (3, 2), 41: (2, 1), 42: (3, 1), 43: (2, 3),
    44: (1, 2), 45: (3, 2), 46: (2, 1), 47: (3, 1), 48: (1, 2), 49: (3, 1),
}
# What the child aims at, entry by entry: every outcome screen comes up.
PLAN = {
    38: ["best"], 39: ["good"], 40: ["wrong", "best"], 41: ["wrong", "good"],
    42: ["wrong", "wrong"], 43: ["best"], 44: ["good"], 45: ["best"],
    46: ["best"], 47: ["wrong", "wrong"], 48: ["good"], 49: ["best"],
}
POINTS = {  # (outcome, attempt) -> (child, host)
    ("best", 1): (10, 0), ("best", 2): (7, 0),
    ("good", 1): (5, 10), ("good", 2): (3, 7),
}
STEP_SECONDS = 10.0
# How long Orca may take to say a screen, and the silence after which it is
# taken to have said all it says of it.
ORCA_SECONDS = 30.0
ORCA_DONE_SECONDS = 1.5

failures = []
step = "start"


def fail(message):
    failures.append(f"{step}: {message}")
    print(f"FAIL  {step}: {message}", flush=True)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


def norm(text):
    """A text as it is heard: its words, in lower case, without punctuation
    (a pause or a dash is not a word, and capitals are not spelt)."""
    return " ".join(re.findall(r"\w+", text.lower()))


def states(node):
    return node.getState().getStates()


def showing(node):
    return pyatspi.STATE_SHOWING in states(node)


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def text_of(node):
    """What a node says: a label's name is its text; others may carry text too."""
    try:
        text = node.queryText()
    except NotImplementedError:
        return node.name if node.getRoleName() == "label" else ""
    return text.getText(0, -1)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(node, name):
    if orca is not None:
        orca.next_screen()
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return True
    fail(f"{node.getRoleName()} {node.name!r} offers no {name!r} (it offers {actions(node)})")
    return False


def application():
    deadline = time.monotonic() + STEP_SECONDS
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "zubbo":
                return app
        time.sleep(0.1)
    raise SystemExit("the game never appeared on the accessibility bus")


def window(app, name_matches, what):
    """Waits for the one shown window whose name matches, and that is on top.

    It waits for the window to be active too, as a person would see it in
    front before using it: the focus moves within a window only while it is
    active, and under load the window manager may activate it late. A window
    that is shown but never becomes active is taken at the deadline."""
    deadline = time.monotonic() + STEP_SECONDS
    found = []
    while time.monotonic() < deadline:
        try:
            found = [w for w in children(app) if w is not None and showing(w)
                     and name_matches(w.name)]
            active = [w for w in found if pyatspi.STATE_ACTIVE in states(w)]
        except Exception:  # a window that went while we looked
            found, active = [], []
        if len(active) == 1:
            return active[0]
        time.sleep(0.05)
    if len(found) == 1:
        return found[0]
    names = [w.name for w in children(app) if w is not None and showing(w)]
    raise SystemExit(f"{step}: no window {what} (shown: {names})")


def named(name):
    return lambda n: n == name


def find(win, role, name=None):
    for node in walk(win):
        if node.getRoleName() == role and showing(node) and (name is None or node.name == name):
            return node
    raise SystemExit(f"{step}: no {role} {name!r} on {win.name!r}")


def labels(win):
    return [node for node in walk(win)
            if node.getRoleName() == "label" and showing(node)]


def check_announcement(win, expected):
    """The window's announcement says every expected text, in this order; so
    does Orca, when it runs, each text once."""
    said = norm(win.description)
    position = 0
    for text in expected:
        text = norm(text)
        found = said.find(text, position)
        if not check(found >= 0, f"announcement {said!r} lacks {text!r} (in order)"):
            return
        position = found + len(text)
    if orca is not None:
        orca.heard(win, expected)


class Orca:
    """What the Orca screen reader says, read from its debug output, screen by
    screen: what it said since the player came to the current screen."""

    # Orca logs each utterance as SPEECH OUTPUT: 'TEXT' followed by its voice.
    UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?(?: ?\{.*\})?\s*$")

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.said = []
        self.start = 0

    def read(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            data = log.read()
        whole = data[:data.rfind(b"\n") + 1]
        self.offset += len(whole)
        for line in whole.decode("utf-8", "replace").splitlines():
            match = self.UTTERANCE.search(line)
            if match:
                self.said.append(match.group(1))

    def screen(self):
        return self.said[self.start:]

    def heard(self, win, expected):
        """Waits until Orca has said every expected text of this screen, in this
        order, and then has fallen silent. Checks that it said the window's
        announcement once, as one utterance, and that nothing else it said of
        the screen repeats a text of it, apart from the window's name and the
        focused control's name and role."""
        deadline = time.monotonic() + ORCA_SECONDS
        last_count, last_change = -1, time.monotonic()
        while True:
            self.read()
            said = norm(" ".join(self.screen()))
            if len(self.said) != last_count:
                last_count, last_change = len(self.said), time.monotonic()
            missing = in_order(said, expected)
            if missing is None and time.monotonic() - last_change >= ORCA_DONE_SECONDS:
                break
            if time.monotonic() > deadline:
                check(missing is None, f"Orca said {self.screen()}, without {missing!r}")
                return
            time.sleep(0.1)
        announcement = norm(win.description)
        check(sum(1 for u in self.screen() if norm(u) == announcement) == 1,
              f"Orca did not say the announcement once as a whole: {self.screen()}")
        aside = {announcement, norm(win.name)}
        focused = [n for n in walk(win) if pyatspi.STATE_FOCUSED in states(n)]
        for node in focused:
            aside.add(norm(f"{node.name} {node.getRoleName()}"))
            # What Orca adds of the focused control must not read the screen again.
            check(not norm(node.description) or norm(node.description) not in announcement,
                  f"the focused {node.name!r} repeats {node.description!r} of the announcement")
        rest = " ".join(norm(u) for u in self.screen() if norm(u) not in aside)
        for text in expected:
            text = norm(text)
            check(not text or f" {text} " not in f" {rest} ",
                  f"Orca said {text!r} again, besides the announcement: {self.screen()}")

    def next_screen(self):
        """What Orca says from now on is about the screen that comes next."""
        self.read()
        self.start = len(self.said)


orca = Orca(os.environ["ZUBBO_ORCA_LOG"]) if os.environ.get("ZUBBO_ORCA_LOG") else None


def in_order(said, expected):
    """The first expected text that the words said lack, in this order; None
    when they have all."""
    position = 0
    for text in expected:
        text = norm(text)
        found = f" {said} ".find(f" {text} ", position)
        if found < 0:
            return text
        position = found + len(text) + 1
    return None


def check_nothing_hidden_is_exposed(app, working):
    """Hidden nodes expose nothing; the title screen shows no working value."""
    for win in children(app):
        if win is None:
            continue
        for node in walk(win):
            exposed = [node.name, node.description, text_of(node)]
            if not showing(node):
                check(not any(exposed),
                      f"hidden {node.getRoleName()} in {win.name!r} exposes {exposed}")
            if win.name == "Zubbo":
                for value in filter(None, working):
                    check(value not in exposed,
                          f"{node.getRoleName()} on the title screen exposes {value!r}")


def main():
    global step
    game = subprocess.Popen([sys.argv[1]])
    try:
        play(application())
        status = game.wait(timeout=STEP_SECONDS)
        check(status == 0, f"exit status {status}")
    finally:
        if game.poll() is None:
            game.kill()
            fail("the game did not end")
    print(f"{'FAILED' if failures else 'PASSED'}: "
          f"{len(failures)} failure(s) in a whole game played by accessibility actions")
    return 1 if failures else 0


def play(app):
    global step
    step = "title"
    title = window(app, named("Zubbo"), "Zubbo")
    check_announcement(title, ["Cliccare sull'immagine per iniziare"])
    picture = find(title, "image", "Zubbo lo gnomo")
    do_action(picture, "Press")

    step = "name"
    name = window(app, named("Come ti chiami?"), "for the name")
    check_announcement(name, ["Ciao, mi chiamo Zubbo,", "e tu, come ti chiami?"])
    check(actions(find(title, "image", "Zubbo lo gnomo")) == [],
          "the picture offers an action beneath the name screen")
    box = find(name, "text", "Il tuo nome")
    box.queryEditableText().setTextContents(NAME)
    do_action(find(name, "text", "Avanti"), "SetFocus")

    step = "invitation"
    invitation = window(app, named("Vuoi giocare con me?"), "of the invitation")
    check_announcement(invitation, ["Felice di conoscerti " + NAME, "Vuoi giocare con me?"])
    do_action(find(invitation, "push button", "Si"), "Press")

    step = "topic"
    topic = window(app, named("Scegli l'argomento"), "of the topics")
    check_announcement(topic, ["Ti sfido a rispondere a delle domande.",
                               "Scegli tu l'argomento:", "Gli gnomi", "Il bosco"])
    do_action(find(topic, "push button", "Il bosco"), "Press")

    child = host = 0
    for entry in range(38, 50):
        best, good = FOREST_KEY[entry]
        wrong = 6 - best - good
        for attempt, aim in enumerate(PLAN[entry], start=1):
            step = f"entry {entry}, attempt {attempt}"
            question = window(app, lambda n: n == "Domanda: Il mondo del bosco", "of a question")
            shown = [norm(text_of(label)) for label in labels(question)]
            check(len(shown) == 4, f"question shows {shown}")
            check_announcement(question, shown)
            answers = [label for label in labels(question)
                       if "Press" in actions(label)]
            if not check(len(answers) == 3, f"{len(answers)} answers offer an action"):
                return
            best_text = text_of(answers[best - 1])
            check_nothing_hidden_is_exposed(
                app, [f" {attempt}", str(good), str(best), f" {entry + 1}", best_text])
            number = {"best": best, "good": good, "wrong": wrong}[aim]
            do_action(answers[number - 1], "Press")

            step += f" ({aim})"
            outcome = window(app, named("Risultato"), "of the outcome")
            said = [norm(text_of(label)) for label in labels(outcome)]
            if aim == "wrong" and attempt == 1:
                check_announcement(outcome, ["PECCATO", "Avete sbagliato entrambi"])
            elif aim == "wrong":
                check_announcement(outcome, ["PECCATO", "La risposta giusta era:", best_text])
            else:
                points = POINTS[(aim, attempt)]
                child += points[0]
                host += points[1]
                if aim == "good":
                    check_announcement(outcome, ["BENE", NAME, "per te punti:", str(points[0]),
                                                 "ECCELLENTE", "Zubbo, perché hai risposto:",
                                                 best_text, "per te punti:", str(points[1])])
                else:
                    check_announcement(outcome, ["ECCELLENTE", NAME, "per te punti:",
                                                 str(points[0]), "PECCATO", "Zubbo, hai sbagliato:",
                                                 "per te punti:", "0"])
            check(all(text in norm(outcome.description) for text in said if text),
                  f"announcement {outcome.description!r} leaves out one of {said}")
            do_action(find(outcome, "push button", "OK"), "Press")

    step = "final"
    final = window(app, named("Fine gioco"), "of the end")
    winner, loser = (NAME, "Zubbo lo gnomo") if child >= host else ("Zubbo lo gnomo", NAME)
    check_announcement(final, ["Ed eccoci arrivati alla conclusione", "HA VINTO:", winner,
                               "con punti:", str(max(child, host)), "invece ha perso:", loser,
                               "con punti:", str(min(child, host))])
    do_action(find(final, "push button", "OK"), "Press")

    step = "back on the title screen"
    title = window(app, named("Zubbo"), "Zubbo")
    check_announcement(title, ["Cliccare sull'immagine per iniziare"])
    deadline = time.monotonic() + STEP_SECONDS
    while time.monotonic() < deadline and any(
            w is not None and showing(w) and w.name != "Zubbo" for w in children(app)):
        time.sleep(0.05)
    picture = find(title, "image", "Zubbo lo gnomo")
    check(actions(picture) == ["Press"],
          f"the picture offers {actions(picture)} once the game is over")
    do_action(find(title, "push button", "fine gioco"), "Press")


if __name__ == "__main__":
    sys.exit(main())
