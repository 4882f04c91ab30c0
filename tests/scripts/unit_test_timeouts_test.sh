#!/usr/bin/env bash
# Every unit test of the build has a time limit: one that hangs fails by its name instead of holding the test
# command until CI's own limit.
set -u
status=0
fail() { echo "FAIL: $*"; status=1; }

tests=$(ctest --test-dir "$PELMORA_BUILD" --show-only=json-v1) || fail "ctest cannot list the build's tests"
# Prints the unit tests' count, then each one without a TIMEOUT.
report=$(python3 -c '
import json, sys
units = []
for test in json.load(sys.stdin)["tests"]:
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    if "unit" in properties.get("LABELS", []):
        units.append((test["name"], properties.get("TIMEOUT", 0)))
print(len(units))
for name, timeout in units:
    if not timeout > 0:
        print(name)
' <<<"$tests") || fail "the list of tests cannot be read"
count=$(head -n 1 <<<"$report")
[ "${count:-0}" -gt 0 ] || fail "the build has no unit tests"
without=$(tail -n +2 <<<"$report")
[ -z "$without" ] || fail "unit tests without a time limit: $(tr '\n' ' ' <<<"$without")"

[ $status -eq 0 ] && echo "unit test time limits: all $count unit tests have one"
exit $status
