#!/bin/sh
# expect-failure.sh TEXT COMMAND...: succeeds when COMMAND fails (exit code 1..125, so not a crash
# by a signal) and its error output contains TEXT.
text=$1
shift
err=$("$@" 2>&1 >/dev/null)
rc=$?
if [ "$rc" -eq 0 ]; then echo "expected a failure, got exit code 0"; exit 1; fi
if [ "$rc" -gt 125 ]; then echo "crashed (exit code $rc): $err"; exit 1; fi
case "$err" in
  *"$text"*) exit 0 ;;
  *) echo "exit code $rc but the message lacks \"$text\": $err"; exit 1 ;;
esac
