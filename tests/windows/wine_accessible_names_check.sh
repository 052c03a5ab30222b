#!/bin/bash
# mitoka.exe under Wine as a screen reader reads it: the name and
# description of the window and of every control, read through Active
# Accessibility by accessible_names_text.exe in a process of its own,
# against the form the layout is generated from (src/app/Unit2.ui), and the
# visible text of each control inside its name.
#
# Usage: wine_accessible_names_check.sh path/to/mitoka.exe helpers/ path/to/Unit2.ui
# Exits 77 (skipped) when Wine, Xvfb, openbox, xdotool or xclip is missing.
set -u

usage="usage: $0 path/to/mitoka.exe helpers/ path/to/Unit2.ui"
mitoka=${1:?$usage}
helpers=${2:?$usage}
form=${3:?$usage}
python=/usr/bin/python3
[ -x "$python" ] || python=python3
source "$(dirname "$0")/wine_desktop.sh"

start_mitoka

# The window answers once its message loop runs.
wait_for 20 "$wine" "$helpers/accessible_names_text.exe" >/dev/null 2>&1
"$wine" "$helpers/accessible_names_text.exe" >"$wine_work/names" 2>"$wine_work/names.log" ||
    fail "the names could not be read: $(cat "$wine_work/names" "$wine_work/names.log")"
cat "$wine_work/names"

# The controls' ids are 100 + their place in the form (the window first),
# as the window creates them.
"$python" - "$form" "$wine_work/names" <<'PYTHON' || fail "names differ from the form"
import sys
import xml.etree.ElementTree as ET

form = ET.parse(sys.argv[1]).getroot()
expected = {}
for index, widget in enumerate(form.iter("widget")):
    props = {}
    for prop in widget.findall("property"):
        value = prop.find("string")
        props[prop.get("name")] = (value.text or "") if value is not None else ""
    control_id = 0 if index == 0 else 100 + index
    if index and widget.get("class") in ("QStackedWidget", "QWidget"):
        continue  # the notebook and its page have no window of their own
    visible = props.get("text", props.get("windowTitle", ""))
    expected[control_id] = (widget.get("name"), props.get("accessibleName", ""),
                            props.get("accessibleDescription", ""), visible)

read = {}
with open(sys.argv[2], encoding="utf-8") as lines:
    for line in lines:
        fields = line.rstrip("\n").split("\t")
        read[int(fields[0])] = fields[1:]

bad = False
for control_id, (name, accessible, description, visible) in expected.items():
    got = read.get(control_id)
    if got is None:
        print(f"{name}: not read")
        bad = True
        continue
    if not accessible or got[0] != accessible or got[1] != description:
        print(f"{name}: read {got[0]!r} / {got[1]!r}, the form says {accessible!r} / {description!r}")
        bad = True
    elif visible not in got[0]:
        print(f"{name}: its name {got[0]!r} lacks its visible text {visible!r}")
        bad = True
    else:
        print(f"ok: {name} is {got[0]!r}")
if set(read) - set(expected):
    print(f"controls the form does not have: {sorted(set(read) - set(expected))}")
    bad = True
sys.exit(1 if bad else 0)
PYTHON
echo "ok: every name and description as the form gives it"
