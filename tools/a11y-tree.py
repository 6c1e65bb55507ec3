#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's whole accessibility tree as assistive technology reads it over AT-SPI,
# written as text that two runs of the same build write alike, for tools/compare-states.sh.
#
#   tools/a11y-tree.py dump PID FILE   writes the tree of the program with that PID to FILE
#   tools/a11y-tree.py serve PID       the same, for one request a line on stdin:
#                                        dump FILE   writes the tree to FILE, answers "ok"
#                                        centre NAME answers "X Y", the middle on the screen
#                                                    of the first showing object of that
#                                                    accessible name, or "none"
#
# One line an object, indented two spaces a level, in the order AT-SPI gives the children:
# its role, then name, description, states (sorted), extents on the screen (x, y, width,
# height), its actions, its relations (to the role and name of each target), a text
# object's text and caret, a value object's value and range, each as key=value with
# strings JSON-quoted. After a tab come what names the object for a program rather than
# for a person, its accessible id and attributes, where AT-SPI gives them (Qt 6.4 gives
# neither); JSON quotes any tab in a value, so "cut -f1" leaves out just those.
# Needs python3-pyatspi, and DBUS_SESSION_BUS_ADDRESS of the session the program is on.
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402


def quoted(text):
    return json.dumps(text if text is not None else "", ensure_ascii=False)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def ask(what, default=None):
    try:
        return what()
    except Exception:  # an object that does not have it, or has gone
        return default


def describe(obj):
    role = obj.getRoleName()
    fields = [role.replace(" ", "-")]
    name = obj.name
    description = obj.description
    if role == "application":
        # The application's description is the path it was started from, which differs from
        # build to build; its file name is what is the same.
        description = description.rsplit("/", 1)[-1]
    fields.append("name=" + quoted(name))
    fields.append("description=" + quoted(description))
    states = sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())
    fields.append("states=[" + ",".join(s.replace(" ", "-") for s in states) + "]")
    component = ask(obj.queryComponent)
    if component is not None:
        box = ask(lambda: component.getExtents(pyatspi.DESKTOP_COORDS))
        if box is not None:
            fields.append("at=(%d,%d,%d,%d)" % (box.x, box.y, box.width, box.height))
    action = ask(obj.queryAction)
    if action is not None:
        names = [ask(lambda i=i: action.getName(i), "?") for i in range(action.nActions)]
        fields.append("actions=[" + ",".join(names) + "]")
    relations = []
    for relation in ask(obj.getRelationSet, []) or []:
        kind = pyatspi.relationToString(relation.getRelationType()) if hasattr(
            pyatspi, "relationToString") else str(relation.getRelationType())
        for t in range(relation.getNTargets()):
            target = relation.getTarget(t)
            relations.append(
                "%s:%s/%s" % (kind, target.getRoleName() if target else "?",
                              quoted(target.name if target else "")))
    if relations:
        fields.append("relations=[" + ",".join(sorted(relations)) + "]")
    text = ask(obj.queryText)
    if text is not None:
        fields.append("text=" + quoted(ask(lambda: text.getText(0, -1), "")))
        fields.append("caret=%d" % ask(lambda: text.caretOffset, -1))
    value = ask(obj.queryValue)
    if value is not None:
        fields.append("value=%g[%g..%g]" % (ask(lambda: value.currentValue, 0),
                                            ask(lambda: value.minimumValue, 0),
                                            ask(lambda: value.maximumValue, 0)))
    naming = []
    accessible_id = ask(obj.get_accessible_id)
    if accessible_id:
        naming.append("id=" + quoted(accessible_id))
    attributes = ask(obj.get_attributes, {}) or {}
    if attributes:
        naming.append("attributes={" + ",".join(
            quoted(k) + ":" + quoted(attributes[k]) for k in sorted(attributes)) + "}")
    return " ".join(fields) + ("\t" + " ".join(naming) if naming else "")


def lines(obj, depth, out):
    out.append("  " * depth + describe(obj))
    for i in range(obj.childCount):
        child = ask(lambda i=i: obj.getChildAtIndex(i))
        if child is None:
            out.append("  " * (depth + 1) + "(gone)")
        else:
            lines(child, depth + 1, out)


def tree(pid):
    app = application(pid)
    if app is None:
        return "(no application with process %d on the accessibility bus)\n" % pid
    # What libatspi remembers of each object is brought up to date only by events, which
    # nothing here waits for: every dump asks the program afresh.
    app.clear_cache()
    out = []
    lines(app, 0, out)
    return "\n".join(out) + "\n"


def centre(pid, name):
    app = application(pid)
    if app is None:
        return "none"
    app.clear_cache()

    def look(obj):
        states = obj.getState()
        if obj.name == name and states.contains(pyatspi.STATE_SHOWING):
            box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return "%d %d" % (box.x + box.width // 2, box.y + box.height // 2)
        for i in range(obj.childCount):
            child = ask(lambda i=i: obj.getChildAtIndex(i))
            found = child is not None and look(child)
            if found:
                return found
        return None

    return look(app) or "none"


def main(argv):
    if len(argv) == 4 and argv[1] == "dump":
        with open(argv[3], "w", encoding="utf-8") as f:
            f.write(tree(int(argv[2])))
        return 0
    if len(argv) == 3 and argv[1] == "serve":
        pid = int(argv[2])
        for request in sys.stdin:
            verb, _, rest = request.rstrip("\n").partition(" ")
            if verb == "dump":
                with open(rest, "w", encoding="utf-8") as f:
                    f.write(tree(pid))
                print("ok", flush=True)
            elif verb == "centre":
                print(centre(pid, rest), flush=True)
            else:
                print("unknown request", flush=True)
        return 0
    print("usage: %s dump PID FILE | serve PID" % argv[0], file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
