#!/bin/sh
# Makes the wine prefix (WINEPREFIX) with one program's first start, so the
# tests after it find it ready. A prefix left half made is made again.
wine=$1
program=$2
made=false
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    made=true
fi
"$wine" "$program" --version
status=$?
# a new prefix is complete once the server has written it out and stopped
if [ "$made" = true ]; then
    "$(dirname "$wine")/wineserver" -w
fi
if [ "$status" != 0 ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "FAIL: the first start under wine did not make $WINEPREFIX (status $status)"
    exit 1
fi
