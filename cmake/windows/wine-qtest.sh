#!/usr/bin/env bash
# Runs a cross-built Qt Test program under wine for CTest. Its report reaches no pipe from
# wine, so the program writes it into a file, shown here afterwards.
set -u
report=$(mktemp)
wine "$@" -o "$(winepath -w "$report")",txt
code=$?
tr -d '\r' <"$report"
rm -f "$report"
exit "$code"
