#!/bin/sh
# expect-one-line.sh TEXT COMMAND...: succeeds when COMMAND succeeds and its error output is one
# line holding TEXT (what a user sees, and nothing of the libraries beneath).
text=$1
shift
err=$("$@" 2>&1 >/dev/null)
rc=$?
if [ "$rc" -ne 0 ]; then echo "expected success, got exit code $rc: $err"; exit 1; fi
lines=$(printf '%s\n' "$err" | grep -c .)
if [ "$lines" -ne 1 ]; then echo "expected one line on stderr, got $lines:"; printf '%s\n' "$err"; exit 1; fi
case "$err" in
  *"$text"*) exit 0 ;;
  *) echo "the line lacks \"$text\": $err"; exit 1 ;;
esac
