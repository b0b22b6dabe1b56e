#!/bin/sh
# private-build.sh DORVEL COMMAND...: runs COMMAND with, as its last argument, a copy of DORVEL in
# a folder only its owner may enter, as a checkout in a home folder is, the suppressions files the
# sanitizers' options name copied along with it.
dorvel=$1
shift
private=$(mktemp -d)
trap 'rm -rf "$private"' EXIT
chmod 700 "$private"
cp "$dorvel" "$private/dorvel" || exit 1
. "$(dirname "$0")/sanitizer-files.sh"
copy_sanitizer_files "$private" || exit 1
"$@" "$private/dorvel"
