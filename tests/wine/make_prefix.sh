#!/bin/sh
# Makes the wine prefix (WINEPREFIX) with one program's first start, then
# keeps one wine server running for the tests after it: several first
# starts at once, on a new prefix or with no server, can fail. A prefix
# left half made is made again.
wine=$1
program=$2
wineserver=$(dirname "$wine")/wineserver
complete=$WINEPREFIX/made-for-the-tests
# what wine leaves running must not hold the test's output open
log=$(dirname "$WINEPREFIX")/make_prefix.log
start() {
    "$@" </dev/null >"$log" 2>&1
    status=$?
    cat "$log"
    return $status
}
if [ ! -f "$complete" ]; then
    "$wineserver" -k 2>/dev/null
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    start "$wine" "$program" --version || exit 1
    # the prefix is complete once the server has written it out and stopped
    "$wineserver" -w
    touch "$complete"
fi
"$wineserver" -w
start "$wineserver" -p30 || exit 1
start "$wine" "$program" --version
