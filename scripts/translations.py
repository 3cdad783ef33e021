#!/usr/bin/env python3
"""The interface catalogues (qml/i18n/<module>/ru_RU.ts), kept by Qt's lupdate.

  translations.py update LUPDATE   rewrite every catalogue from the sources (obsolete entries dropped)
  translations.py check LUPDATE    fail, naming file and text, when a message of the sources is
                                   unfinished or missing, when an entry is obsolete, or when a
                                   catalogue is not as `update` writes it

The check runs lupdate over temporary copies only: the catalogues are never touched.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Each module's catalogue and the folders its texts come from (QML and C++).
MODULES = {
    "voder": ["qml/voder", "src/ui"],
    "common": ["qml/tolvane_common", "src/uicommon"],
    "qt_common_gui": ["qml/qt_common"],
}


def catalogue(module):
    return os.path.join(ROOT, "qml", "i18n", module, "ru_RU.ts")


def run_lupdate(lupdate, module, ts, *options):
    # -I src: the C++ files include their headers from there, and lupdate needs the classes'
    # namespaces to name a tr() context as the meta-object does.
    command = [lupdate, "-silent", "-I", os.path.join(ROOT, "src"), *options]
    command += [os.path.join(ROOT, folder) for folder in MODULES[module]]
    command += ["-ts", ts]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"lupdate failed for {module}:\n{done.stdout}{done.stderr}")


def update(lupdate):
    for module in MODULES:
        run_lupdate(lupdate, module, catalogue(module), "-no-obsolete", "-locations", "none")
        print(f"updated {os.path.relpath(catalogue(module), ROOT)}")


def messages(ts):
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name", "")
        for message in context.iter("message"):
            yield name, message


def key(context, message):
    return context, message.findtext("source", ""), message.findtext("comment", "")


def where(ts, message):
    # lupdate writes a location relative to the catalogue's folder.
    location = message.find("location")
    if location is None:
        return "?"
    path = os.path.normpath(os.path.join(os.path.dirname(ts), location.get("filename", "?")))
    return f"{os.path.relpath(path, ROOT)}:{location.get('line', '?')}"


def check(lupdate):
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for module in MODULES:
            mine = catalogue(module)
            known = {key(c, m) for c, m in messages(mine)}
            located = os.path.join(folder, module + ".located.ts")
            shutil.copyfile(mine, located)
            run_lupdate(lupdate, module, located, "-locations", "absolute")
            for context, message in messages(located):
                kind = message.find("translation").get("type", "")
                text = message.findtext("source", "")
                if kind in ("vanished", "obsolete"):
                    problems.append(f"{os.path.relpath(mine, ROOT)}: obsolete [{context}] \"{text}\"")
                elif kind == "unfinished" or not message.findtext("translation"):
                    what = "unfinished" if key(context, message) in known else "missing"
                    problems.append(f"{where(located, message)}: {what} [{context}] \"{text}\"")
            rewritten = os.path.join(folder, module + ".ts")
            shutil.copyfile(mine, rewritten)
            run_lupdate(lupdate, module, rewritten, "-no-obsolete", "-locations", "none")
            with open(mine, "rb") as a, open(rewritten, "rb") as b:
                if a.read() != b.read():
                    problems.append(f"{os.path.relpath(mine, ROOT)}: not as lupdate writes it "
                                    "(build the target update_translations)")
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(f"{len(problems)} translation problem(s)")
    print("every interface text has its finished Russian translation")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("update", "check"):
        sys.exit(__doc__)
    {"update": update, "check": check}[sys.argv[1]](sys.argv[2])
