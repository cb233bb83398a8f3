#!/bin/sh
# pic14asm, the driver: the whole pipeline into -o DIR or beside the source,
# and every way it stops, with no half-written file left behind.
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
    grep -qxF "$tmp/out/$name.hex" "$tmp/stdout" || fail "$name: the HEX path was not printed"
    for ext in res lst hex; do
        cmp -s "$tmp/out/$name.$ext" "$examples/$name.$ext" || fail "$name.$ext differs from the kept one"
    done
done

# beside the source
cp "$examples/sum.asm" "$tmp/sum.asm"
"$bin/pic14asm" "$tmp/sum.asm" >/dev/null 2>&1
check "pic14asm beside the source" 0 $?
[ -f "$tmp/sum.hex" ] || fail "no sum.hex beside the source"

# a line that resolve would drop stops the run at srccheck, unless -k
mkdir "$tmp/dropped"
printf 'NOP\nLOOP GOTO LOOP\nSLEEP\n' >"$tmp/dropped/prog.asm"
"$bin/pic14asm" "$tmp/dropped/prog.asm" >/dev/null 2>"$tmp/stderr"
check "dropped line stops the run" 1 $?
grep -q "LOOP GOTO LOOP" "$tmp/stderr" || fail "the report was not shown"
[ "$(files "$tmp/dropped")" = "prog.asm " ] || fail "files left after srccheck: $(files "$tmp/dropped")"
"$bin/pic14asm" -k "$tmp/dropped/prog.asm" >/dev/null 2>&1
check "-k goes on past srccheck" 0 $?

# operand diagnostics stop the run at encode: the listing is removed
mkdir "$tmp/diag"
printf '#LBL START\nMOVLW 3f\nADDWF 20 F\nGOTO START\n' >"$tmp/diag/prog.asm"
"$bin/pic14asm" "$tmp/diag/prog.asm" >/dev/null 2>"$tmp/stderr"
check "operand diagnostics stop the run" 1 $?
grep -qF "prog.asm: address 0: dej error" "$tmp/stderr" || fail "diagnostic not shown with its address: $(cat "$tmp/stderr")"
grep -qF "prog.asm: address 1: d_code error" "$tmp/stderr" || fail "second diagnostic not shown"
[ "$(files "$tmp/diag")" = "prog.asm prog.res " ] || fail "files left after encode: $(files "$tmp/diag")"

# usage and files that cannot be read
"$bin/pic14asm" >/dev/null 2>&1
check "no argument" 2 $?
"$bin/pic14asm" "$tmp/missing.asm" >/dev/null 2>&1
check "missing source" 2 $?
"$bin/pic14asm" -o "$tmp/no-such-dir" "$tmp/sum.asm" >/dev/null 2>&1
check "missing output folder" 2 $?
"$bin/pic14asm" -x "$tmp/sum.asm" >/dev/null 2>&1
check "unknown option" 2 $?
"$bin/pic14asm" --version | grep -q '^pic14asm (pic14asm) [0-9]' || fail "--version"

# a step that cannot write leaves no half-written file
if [ "$(id -u)" != 0 ]; then
    mkdir "$tmp/ro"
    cp "$examples/sum.asm" "$tmp/ro/"
    chmod a-w "$tmp/ro"
    "$bin/pic14asm" "$tmp/ro/sum.asm" >/dev/null 2>&1
    [ $? -ne 0 ] || fail "writing into a read-only folder succeeded"
    chmod u+w "$tmp/ro"
fi

[ $failures -eq 0 ]
