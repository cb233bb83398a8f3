#!/bin/sh
# Every .exe runs on a bare Windows machine: it imports KERNEL32 and msvcrt
# only, no DLL of the compiler's runtime.
objdump=$1
bin=$2
failures=0
count=0
for program in "$bin"/*.exe; do
    [ -f "$program" ] || continue
    count=$((count + 1))
    dlls=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort | tr '\n' ' ')
    if [ "$dlls" = "KERNEL32.dll msvcrt.dll " ]; then
        echo "ok   $(basename "$program"): $dlls"
    else
        echo "FAIL $(basename "$program") imports $dlls"
        failures=$((failures + 1))
    fi
done
if [ "$count" = 0 ]; then
    echo "FAIL no .exe in $bin"
    exit 1
fi
[ "$failures" = 0 ]
