#!/bin/sh
# bad-store.sh CASE DORVEL: runs the program for a few frames on a data folder of its own that
# holds what a bad disk or a careless hand leaves, and checks what it says and what it leaves.
# Prints the command's exit code, what it printed and the folder afterwards. Cases that need a
# file another user owns run the program as "nobody" when started as root (root reads any file,
# whatever its mode), else on a file of mode 000. Exit 0: as it should be; 1: not; 77: skipped.
case=$1
dorvel=$2
# A full disk is a small file system of the test's own, filled up, in a mount namespace of its
# own, so that nothing of it outlives the test.
if [ "$case" = fulldisk ] && [ -z "$BAD_STORE_NAMESPACE" ]; then
    [ "$(id -u)" = 0 ] && command -v unshare >/dev/null || exit 77
    BAD_STORE_NAMESPACE=1 exec unshare -m sh "$0" "$@"
fi
root=$(mktemp -d)
trap 'umount "$root/data/morvogames/dorvel" 2>/dev/null; chmod -R u+rwx "$root" 2>/dev/null; rm -rf "$root"' EXIT
chmod 755 "$root"
mkdir -p "$root/home" "$root/data/morvogames/dorvel"
chmod 777 "$root/home"
data=$root/data/morvogames/dorvel
shop=$data/morvo%2Fgames%2Fdorvel.json
other=
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || exit 77
    other="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
as=
frames=120  # two seconds: the settings store is opened once the overlays are built
runs=1
case $case in
fifo) mkfifo "$shop" "$data/morvo%2Fdorvel.json" ;;
directory) mkdir "$shop" ;;
unreadable)
    printf '%s' '{"isNewPlayer":true,"morvoz":250,"levels":[{"level":100,"score":900}]}' >"$shop"
    cp "$shop" "$root/expected"
    chmod 777 "$data"  # the program could move the file or write over it: only its own rule stops it
    chmod 000 "$shop"
    as=$other ;;
readonly)
    if [ -n "$other" ]; then chmod 755 "$data"; as=$other; else chmod 555 "$data"; fi ;;
fulldisk)
    mount -t tmpfs -o size=64k tmpfs "$data" || exit 77
    dd if=/dev/zero of="$data/filler" bs=4k 2>/dev/null
    sync ;;
tmpdir) mkdir -p "$shop.tmp/inside" ;;
badvalue)
    printf '%s' '{"isNewPlayer":true,"morvoz":"1400"}' >"$shop"
    cp "$shop" "$root/expected" ;;
samebadvalue)
    # Values that nothing rewrites in a run are found again at every start.
    printf '%s' '{"musicPlaying":"loud"}' >"$data/morvo%2Fdorvel.json"
    printf '%s' '{"isNewPlayer":"yes","morvoz":250}' >"$shop"
    cp "$shop" "$root/expected"
    runs=3 ;;
huge)
    # Far more than the game ever writes: 200000 levels.
    awk 'BEGIN { printf "{\"isNewPlayer\":true,\"morvoz\":250,\"levels\":["
                 for (i = 0; i < 200000; i++) printf "%s{\"score\":900,\"level\":%d}", (i ? "," : ""), i
                 printf "]}" }' >"$shop"
    cp "$shop" "$root/expected" ;;
duplicatekey)
    printf '%s' '{"isNewPlayer":true,"morvoz":5,"morvoz":99999}' >"$shop"
    cp "$shop" "$root/expected" ;;
*) echo "unknown case $case"; exit 2 ;;
esac
[ -n "$as" ] && chmod 777 "$root/data" "$root/data/morvogames"
# The build may sit where another user cannot reach it (a checkout under /root): that user runs a
# copy of the program from the test's own folder, with copies of the sanitizers' files.
if [ -n "$as" ]; then
    cp "$dorvel" "$root/dorvel" && chmod 755 "$root/dorvel" && dorvel=$root/dorvel
    . "$(dirname "$0")/sanitizer-files.sh"
    copy_sanitizer_files "$root" || exit 1
fi

: >"$root/out"
rc=0
run=0
while [ $run -lt $runs ]; do
    run=$((run + 1))
    label=
    [ $runs -gt 1 ] && label=", start $run of $runs"
    echo "\$ dorvel --frames $frames   # case $case${as:+, as nobody}$label"
    env XDG_DATA_HOME="$root/data" HOME="$root/home" timeout 60 $as "$dorvel" --frames $frames >"$root/run" 2>&1
    code=$?
    echo "exit code $code"
    [ $code = 0 ] || rc=$code
    sed 's/^/  | /' "$root/run"
    cat "$root/run" >>"$root/out"
done
echo "folder afterwards:"
chmod -R u+r "$data" 2>/dev/null
[ "$case" = unreadable ] && chmod 000 "$shop"
(cd "$data" && ls -la --time-style=+ | tail -n +2 | sed 's/^/  /')

fail=0
expect() { grep -qF -- "$1" "$root/out" || { echo "MISSING: $1"; fail=1; }; }
refuse() { ! grep -qF -- "$1" "$root/out" || { echo "UNEXPECTED: $1"; fail=1; }; }
seen() {
    n=$(grep -cF -- "$2" "$root/out")
    [ "$n" = "$1" ] || { echo "EXPECTED $1 TIMES, SAW $n TIMES: $2"; fail=1; }
}
once() { seen 1 "$1"; }
check() { eval "$1" || { echo "NOT SO: $1"; fail=1; }; }
[ $rc = 0 ] || { echo "EXIT CODE $rc"; fail=1; }
case $case in
fifo)
    expect "$shop is not a regular file; it is left in place"
    expect "$data/morvo%2Fdorvel.json is not a regular file; it is left in place"
    check '[ -p "$shop" ] && [ -p "$data/morvo%2Fdorvel.json" ]' ;;
directory)
    expect "$shop is a directory; it is left in place"
    refuse "not valid JSON"
    check '[ -d "$shop" ]' ;;
unreadable)
    expect "$shop cannot be opened (Permission denied); it is left in place"
    chmod 400 "$shop"
    check 'cmp -s "$shop" "$root/expected"'
    check '[ "$(ls "$data")" = "morvo%2Fgames%2Fdorvel.json" ]' ;;
readonly)
    once "progress is not being saved"
    expect "Permission denied"
    check '[ -z "$(ls "$data")" ]' ;;
fulldisk)
    once "progress is not being saved"
    expect "No space left on device"
    check '[ "$(ls "$data")" = filler ]' ;;
tmpdir)
    refuse "not being saved"
    check '[ -s "$shop" ] && [ -d "$shop.tmp/inside" ]' ;;
badvalue)
    expect "store \"morvo/games/dorvel\", key \"morvoz\": \"1400\" is not a balance"
    expect "the file as found is copied to $shop.corrupt-1"
    check 'cmp -s "$shop.corrupt-1" "$root/expected"' ;;
samebadvalue)
    # The switch is told at every start and copied aside once; the flag, which the first save
    # writes as what it counts as, is told once.
    seen 3 "store \"morvo/dorvel\", key \"musicPlaying\": \"loud\" is not true or false"
    once "the file as found is copied to $data/morvo%2Fdorvel.json.corrupt-1"
    seen 2 "the file as found is kept in $data/morvo%2Fdorvel.json.corrupt-1"
    once "store \"morvo/games/dorvel\", key \"isNewPlayer\": \"yes\" is not true or false"
    check 'cmp -s "$shop.corrupt-1" "$root/expected"'
    check '[ "$(ls "$data" | grep -c corrupt)" = 2 ]' ;;
huge)
    expect "store \"morvo/games/dorvel\" could not be read (it holds $(wc -c <"$root/expected") bytes, far more than the game ever stores"
    expect "moved aside to $shop.corrupt-1; it starts empty"
    check 'cmp -s "$shop.corrupt-1" "$root/expected"'
    check '[ "$(wc -c <"$shop")" -lt 1000 ]' ;;
duplicatekey)
    expect "store \"morvo/games/dorvel\", key \"morvoz\": 5 is given again further on in the file; the last one, 99999, is used; the file as found is copied to $shop.corrupt-1"
    check 'cmp -s "$shop.corrupt-1" "$root/expected"' ;;
esac
[ $fail = 0 ] && echo "as it should be" || echo "NOT AS IT SHOULD BE"
exit $fail
