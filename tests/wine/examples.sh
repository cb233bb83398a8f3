#!/bin/sh
# pic14asm.exe -o DIR under wine on every example: the same .res, .lst and
# .hex as the files kept beside it. Skipped (77) while there is no pic14asm.exe.
wine=$1
bin=$2
examples=$3
out=$4
if [ ! -f "$bin/pic14asm.exe" ]; then
    echo "skipped: no $bin/pic14asm.exe"
    exit 77
fi
rm -rf "$out"
mkdir -p "$out"
failures=0
for source in "$examples"/*.asm; do
    name=$(basename "$source" .asm)
    "$wine" "$bin/pic14asm.exe" -o "$out" "$source" >"$out/$name.stdout" 2>"$out/$name.stderr"
    status=$?
    if [ "$status" != 0 ]; then
        echo "FAIL $name.asm: status $status"
        cat "$out/$name.stderr"
        failures=$((failures + 1))
        continue
    fi
    for ext in res lst hex; do
        if cmp "$out/$name.$ext" "$examples/$name.$ext"; then
            echo "ok   $name.$ext"
        else
            echo "FAIL $name.$ext differs from the kept one"
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" = 0 ]
