"""Talks to a running program over AT-SPI, as a screen reader does, and prints what it finds as
JSON. Runs under Debian's own python3 (it has PyGObject and the Atspi typelib); the desktop tests
start it with the desktop's session bus in its environment, one call per question:

    python3 atspi_probe.py '{"pid": 1234, "steps": [{"op": "tree"}, ...]}'

Steps:
  {"op": "tree"}                      every node: path, role, name, states, interfaces, text,
                                      actions, relations
  {"op": "action", "name": N, "action": A}   does action A ("press", "toggle"...) on the node
                                      named N
  {"op": "set_text", "name": N, "text": T}   tries to write T through EditableText
  {"op": "listen"}                    from now on, collects events (while the steps that
                                      follow run), and says "listening" on standard error
  {"op": "wait", "seconds": S}        runs the event loop for S seconds
  {"op": "find", "seconds": S}        waits up to S seconds for the application to appear
"""

import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENTS = ["object:state-changed:checked", "object:property-change:accessible-name",
          "object:text-changed:insert", "object:text-changed:delete", "window:activate",
          "object:state-changed:showing", "object:state-changed:focused", "window:create"]


def application(pid):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def states(node):
    found = node.get_state_set().get_states()
    return sorted(Atspi.StateType(s).value_nick for s in found)


def describe(node, path):
    entry = {"path": path, "role": node.get_role_name(), "name": node.get_name() or "",
             "states": states(node), "interfaces": sorted(node.get_interfaces())}
    text = node.get_text_iface()
    if text is not None:
        count = text.get_character_count()
        entry["text"] = text.get_text(0, count)
        # The attribute run at every offset, as a screen reader splits a line into runs.
        entry["runs"] = sorted({tuple(text.get_attribute_run(offset, False)[1:])
                                for offset in range(count)})
    action = node.get_action_iface()
    if action is not None:
        entry["actions"] = [action.get_action_name(i) for i in range(action.get_n_actions())]
    entry["relations"] = [
        {"type": r.get_relation_type().value_nick,
         "targets": [r.get_target(i).get_name() for i in range(r.get_n_targets())]}
        for r in node.get_relation_set()]
    return entry


def walk(node, path, out):
    out.append(describe(node, path))
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            walk(child, f"{path}/{index}", out)


def named(app, name):
    found = []
    walk(app, "", found)

    def search(node):
        if (node.get_name() or "") == name:
            return node
        for index in range(node.get_child_count()):
            child = node.get_child_at_index(index)
            hit = search(child) if child is not None else None
            if hit is not None:
                return hit
        return None

    return search(app)


def pump(seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        context.iteration(False)
        time.sleep(0.005)


def main():
    request = json.loads(sys.argv[1])
    pid = request["pid"]
    results, events, listeners = [], [], []
    app = None
    for step in request["steps"]:
        op = step["op"]
        if op == "find":
            deadline = time.monotonic() + step["seconds"]
            while app is None and time.monotonic() < deadline:
                app = application(pid)
                if app is None:
                    pump(0.1)
            results.append({"op": op, "found": app is not None})
            continue
        if app is None:
            app = application(pid)
        if app is None:
            results.append({"op": op, "error": "no such application on the desktop"})
            continue
        if op == "tree":
            out = []
            walk(app, "", out)
            results.append({"op": op, "nodes": out})
        elif op == "action":
            node = named(app, step["name"])
            if node is None or node.get_action_iface() is None:
                results.append({"op": op, "error": f"nothing to act on named {step['name']!r}"})
                continue
            action = node.get_action_iface()
            names = [action.get_action_name(i) for i in range(action.get_n_actions())]
            done = step["action"] in names and action.do_action(names.index(step["action"]))
            results.append({"op": op, "done": bool(done), "actions": names})
        elif op == "set_text":
            node = named(app, step["name"])
            editable = node.get_editable_text_iface() if node is not None else None
            written = False
            if editable is not None:
                try:
                    written = editable.set_text_contents(step["text"])
                except GLib.Error as error:
                    written = f"refused: {error.message}"
            results.append({"op": op, "editable_text": editable is not None, "written": written})
        elif op == "listen":
            def record(event):
                source = event.source
                entry = {"type": event.type, "name": source.get_name() if source else "",
                         "role": source.get_role_name() if source else "",
                         "detail1": event.detail1}
                # A pop-up menu is no child of the application: what it holds is read from the
                # event that shows it.
                if source is not None and "menu" in entry["role"]:
                    entry["items"] = [source.get_child_at_index(i).get_name()
                                      for i in range(source.get_child_count())]
                events.append(entry)
            listener = Atspi.EventListener.new(record)
            for kind in EVENTS:
                listener.register(kind)
            listeners.append(listener)
            results.append({"op": op})
            print("listening", file=sys.stderr, flush=True)  # the caller may act now
        elif op == "wait":
            pump(step["seconds"])
            results.append({"op": op})
    print(json.dumps({"results": results, "events": events}, ensure_ascii=False))


if __name__ == "__main__":
    main()
