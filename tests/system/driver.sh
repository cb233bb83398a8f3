#!/bin/sh
# pic14asm, the command: the files it writes into -o DIR or beside the
# source, what it leaves when the source has errors, and how it fails.
bin=$1
examples=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

check() {  # what expected-status status
    if [ "$3" != "$2" ]; then fail "$1: status $3, expected $2"; else echo "ok   $1"; fi
}

files() {  # the files in a folder, on one line
    (cd "$1" && ls | tr '\n' ' ')
}

# every example into -o DIR: the same bytes as the files kept beside it
mkdir "$tmp/out"
for source in "$examples"/*.asm; do
    name=$(basename "$source" .asm)
    "$bin/pic14asm" -o "$tmp/out" "$source" >"$tmp/stdout" 2>"$tmp/stderr"
    check "pic14asm -o DIR $name.asm" 0 $?
    [ ! -s "$tmp/stdout" ] || fail "$name: a run without -v printed: $(cat "$tmp/stdout")"
    for ext in res lst hex; do
        cmp -s "$tmp/out/$name.$ext" "$examples/$name.$ext" || fail "$name.$ext differs from the kept one"
    done
done

# beside the source, with -v naming what it wrote
cp "$examples/sum.asm" "$tmp/sum.asm"
"$bin/pic14asm" -v "$tmp/sum.asm" >"$tmp/stdout" 2>&1
check "pic14asm beside the source" 0 $?
[ -f "$tmp/sum.hex" ] || fail "no sum.hex beside the source"
grep -qxF "wrote $tmp/sum.hex" "$tmp/stdout" || fail "-v did not name the HEX: $(cat "$tmp/stdout")"
grep -q "^program memory: 10 of 1024 words used (0000-0009)" "$tmp/stdout" || fail "-v did not show the memory used"
grep -qxF "configuration word 2007: 3FF1" "$tmp/stdout" || fail "-v did not show the configuration word: $(cat "$tmp/stdout")"

# -v on a part of two configuration words with EEPROM data, and after errors
printf '#CNF 2007 3F72\n#DAT 00 12\n#DAT 01 34\n#DAT 10 ff\nNOP\n' >"$tmp/eeprom.asm"
"$bin/pic14asm" -v -p 16F887 -o "$tmp/out" "$tmp/eeprom.asm" >"$tmp/stdout" 2>&1
check "-v with EEPROM data" 0 $?
grep -qxF "configuration word 2008: 3FFF (erased: no #CNF)" "$tmp/stdout" || fail "-v: no second word: $(cat "$tmp/stdout")"
grep -qxF "data EEPROM: 3 of 256 bytes written (00: 12 34, 10: FF)" "$tmp/stdout" || fail "-v: no EEPROM bytes: $(cat "$tmp/stdout")"
printf 'GOTO NOWHERE\n' >"$tmp/broken.asm"
"$bin/pic14asm" -v -o "$tmp/out" "$tmp/broken.asm" >"$tmp/stdout" 2>/dev/null
check "-v after errors" 1 $?
grep -q "^program memory\|^configuration" "$tmp/stdout" && fail "-v described memory that no HEX holds: $(cat "$tmp/stdout")"

# -l writes the listing a person reads
"$bin/pic14asm" -l -o "$tmp/out" "$examples/sum.asm"
check "-l" 0 $?
grep -q "^0007 2804     18          GOTO ADDNEXT$" "$tmp/out/sum.txt" || fail "-l: no word in hex beside its line"

# -a inhx8m: the same records without the extended address record
"$bin/pic14asm" -a inhx8m -o "$tmp/out" "$examples/sum.asm"
check "-a inhx8m" 0 $?
grep -q '^:02000004' "$tmp/out/sum.hex" && fail "-a inhx8m wrote an extended address record"
grep -v '^:02000004' "$examples/sum.hex" | cmp -s - "$tmp/out/sum.hex" || fail "-a inhx8m: other records differ"

# a source with errors: the listings of the passes, no HEX, and an older
# HEX of the same name is taken away
mkdir "$tmp/diag"
cp "$examples/sum.asm" "$tmp/diag/prog.asm"
"$bin/pic14asm" "$tmp/diag/prog.asm" 2>/dev/null
printf '#LBL START\nMOVLW 3f\nGOTO START\n' >"$tmp/diag/prog.asm"
"$bin/pic14asm" "$tmp/diag/prog.asm" >/dev/null 2>"$tmp/stderr"
check "errors in the source" 1 $?
grep -qF "$tmp/diag/prog.asm:2:7: error: literal \"3f\"" "$tmp/stderr" || fail "error not on its line: $(cat "$tmp/stderr")"
[ "$(files "$tmp/diag")" = "prog.asm prog.lst prog.res " ] || fail "files after errors: $(files "$tmp/diag")"

# usage and files that cannot be read or written
"$bin/pic14asm" >/dev/null 2>&1
check "no argument" 2 $?
"$bin/pic14asm" "$tmp/missing.asm" >/dev/null 2>"$tmp/stderr"
check "missing source" 2 $?
grep -qF "pic14asm: cannot read $tmp/missing.asm: " "$tmp/stderr" || fail "missing source: $(cat "$tmp/stderr")"
"$bin/pic14asm" "$tmp" >/dev/null 2>&1
check "a folder as source" 2 $?
"$bin/pic14asm" -o "$tmp/made/deeper" "$tmp/sum.asm" >/dev/null 2>&1
check "a missing output folder is made" 0 $?
[ "$(files "$tmp/made/deeper")" = "sum.hex sum.lst sum.res " ] || fail "files in the made folder: $(files "$tmp/made/deeper")"
"$bin/pic14asm" -o "$tmp/sum.asm/out" "$tmp/sum.asm" >/dev/null 2>&1
check "an output folder under a file" 2 $?
"$bin/pic14asm" -x "$tmp/sum.asm" >/dev/null 2>&1
check "unknown option" 2 $?
cp "$tmp/sum.asm" "$tmp/sum.lst"
"$bin/pic14asm" "$tmp/sum.lst" >/dev/null 2>&1
check "a source named like an output" 2 $?
cmp -s "$tmp/sum.lst" "$tmp/sum.asm" || fail "the source named like an output was written over"
"$bin/pic14asm" --version | grep -q '^pic14asm (pic14asm) [0-9]' || fail "--version"
"$bin/pic14asm" -h | grep -q '^usage: pic14asm' || fail "-h"
"$bin/pic14asm" "$tmp/sum.asm" >/dev/full 2>&1
if [ "$(id -u)" != 0 ]; then
    mkdir "$tmp/ro"
    cp "$examples/sum.asm" "$tmp/ro/"
    chmod a-w "$tmp/ro"
    "$bin/pic14asm" "$tmp/ro/sum.asm" >/dev/null 2>&1
    check "a folder that cannot be written" 2 $?
    chmod u+w "$tmp/ro"
fi

[ $failures -eq 0 ]
