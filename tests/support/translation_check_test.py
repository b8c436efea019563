"""The translation check against a small translation of its own: each kind of gap is found, none is invented.

Usage: translation_check_test.py <lupdate> <check_translation.py>
"""
import os
import subprocess
import sys
import tempfile

SOURCE = """#include <QCoreApplication>
QString Texts(int n) {
  switch (n) {
    case 0: return QCoreApplication::translate("Fixture", "訳あり");
    case 1: return QCoreApplication::translate("Fixture", "訳なし");
    case 2: return QCoreApplication::translate("Fixture", "途中");
    default: return QCoreApplication::translate("Fixture", "空");
  }
}
"""

TS = """<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Fixture</name>
    <message><source>訳あり</source><translation>Translated</translation></message>
    <message><source>途中</source><translation type="unfinished">Half</translation></message>
    <message><source>空</source><translation> </translation></message>
    <message><source>古い</source><translation>Old</translation></message>
</context>
</TS>
"""

EXPECTED = [
    'Fixture: "訳なし" has no translation',
    'Fixture: "途中" is unfinished ("Half")',
    'Fixture: "空" has an empty translation',
    'Fixture: no source has "古い" any more',
]


def run(lupdate, check, folder, ts):
    source = os.path.join(folder, "fixture.cpp")
    with open(os.path.join(folder, ts), "w", encoding="utf-8") as out:
        out.write(TS)
    result = subprocess.run([sys.executable, check, "--lupdate", lupdate, "--ts", os.path.join(folder, ts), "--",
                             "-locations", "none", "-silent", source], capture_output=True, text=True)
    return result.returncode, result.stdout.splitlines()


def main(argv):
    lupdate, check = argv[1], argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "fixture.cpp"), "w", encoding="utf-8") as out:
            out.write(SOURCE)
        status, lines = run(lupdate, check, folder, "fixture_en.ts")
        if status != 1:
            failures.append(f"exit status {status} for a translation with gaps, not 1")
        for line in EXPECTED:
            if line not in lines:
                failures.append(f"not reported: {line}")
        found = [line for line in lines if line.startswith("Fixture:")]
        if len(found) != len(EXPECTED):
            failures.append(f"{len(found)} gaps reported, {len(EXPECTED)} there: {found}")
        with open(os.path.join(folder, "fixture_en.ts"), encoding="utf-8") as kept:
            if kept.read() != TS:
                failures.append("the checked .ts was changed")
    for failure in failures:
        print("translation check test: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
