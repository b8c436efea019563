#!/usr/bin/env python3
"""Fails when a translation does not hold every text its sources have.

lupdate reads the sources into a copy of the .ts (the .ts itself is left as
it is): a text the sources have and the .ts lacks comes back unfinished, a
text the .ts has and the sources no longer do comes back vanished, and a
translation left unfinished or empty stays so. Each is listed by its context.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

def problems(ts_path):
    found = []
    root = ET.parse(ts_path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name", default="")
        for message in context.iter("message"):
            source = message.findtext("source", default="")
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "missing"
            numerus = message.get("numerus") == "yes"
            if numerus:
                text = "".join(form.text or "" for form in translation.iter("numerusform"))
            else:
                text = translation.text or "" if translation is not None else ""
            if kind in ("vanished", "obsolete"):
                found.append(f"{name}: no source has \"{source}\" any more")
            elif kind == "unfinished" and not text:
                found.append(f"{name}: \"{source}\" has no translation")
            elif kind == "unfinished":
                found.append(f"{name}: \"{source}\" is unfinished (\"{text}\")")
            elif not text.strip():
                found.append(f"{name}: \"{source}\" has an empty translation")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--ts", required=True)
    parser.add_argument("arguments", nargs="+", help="lupdate's options and the sources")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, os.path.basename(args.ts))
        shutil.copyfile(args.ts, copy)
        run = subprocess.run([args.lupdate, *args.arguments, "-ts", copy],
                             capture_output=True, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stdout + run.stderr)
            return 2
        found = problems(copy)
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} text(s) of {os.path.basename(args.ts)} to translate; "
              "update it with the target sway_update_translations and translate them")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
