#!/bin/sh
# pic14asm.exe -o DIR under wine on every example: the same .res, .lst and
# .hex as the files kept beside it, into an empty folder and again over the
# files of the first run (Windows renames onto an existing name its own way).
wine=$1
bin=$2
examples=$3
out=$4
rm -rf "$out"
mkdir -p "$out"
failures=0
for round in first second; do
    for source in "$examples"/*.asm; do
        name=$(basename "$source" .asm)
        "$wine" "$bin/pic14asm.exe" -o "$out" "$source" >"$out/$name.stdout" 2>"$out/$name.stderr"
        status=$?
        if [ "$status" != 0 ]; then
            echo "FAIL $name.asm, $round run: status $status"
            cat "$out/$name.stderr"
            failures=$((failures + 1))
            continue
        fi
        for ext in res lst hex; do
            if cmp "$out/$name.$ext" "$examples/$name.$ext"; then
                echo "ok   $name.$ext, $round run"
            else
                echo "FAIL $name.$ext, $round run: differs from the kept one"
                failures=$((failures + 1))
            fi
        done
    done
done
[ "$failures" = 0 ]
