#!/bin/sh
# Input that fails after it was opened, and standard output that cannot
# take what is written: /dev/full (a full disk) and a pipe whose reader has
# gone. Every program must say so on standard error and end with status 2,
# never 0, and stop at once.
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

expect() {  # what expected-status status expected-message message-file
    if [ "$3" != "$2" ]; then
        echo "FAIL $1: status $3, expected $2"
        failures=$((failures + 1))
    elif ! grep -qxF "$4" "$5"; then
        echo "FAIL $1: standard error was: $(cat "$5")"
        failures=$((failures + 1))
    else
        echo "ok   $1"
    fi
}

printf 'NOP\n#CNF A B\n' >"$tmp/prog.asm"
printf 'FOO\n' >"$tmp/bad.asm"
printf '0 NOP\n' >"$tmp/prog.res"
printf '0 00000000000000\n0 END\n' >"$tmp/prog.lst"

for run in "resolve prog.asm" "encode prog.res" "srccheck bad.asm" "tohex prog.lst"; do
    set -- $run
    "$bin/$1" "$tmp/$2" >/dev/full 2>"$tmp/err"
    expect "$1 > /dev/full" 2 $? "$1: error writing standard output: No space left on device" "$tmp/err"
    "$bin/$1" --version >/dev/full 2>"$tmp/err"
    expect "$1 --version > /dev/full" 2 $? "$1: error writing standard output: No space left on device" "$tmp/err"
done

# /proc/self/mem opens, but reading its first bytes fails: what was read
# (nothing) is still written out, as at the end of the input
for p in resolve encode srccheck tohex; do
    "$bin/$p" /proc/self/mem >"$tmp/out" 2>"$tmp/err"
    expect "$p on a read error" 2 $? "$p: error reading /proc/self/mem: Input/output error" "$tmp/err"
    [ "$(wc -l <"$tmp/err")" -eq 1 ] || { echo "FAIL $p: more than one message: $(cat "$tmp/err")"; failures=$((failures + 1)); }
done
"$bin/encode" /proc/self/mem >"$tmp/out" 2>/dev/null
printf '0 END\r\n' | cmp -s - "$tmp/out" || { echo "FAIL encode on a read error: not 0 END alone"; failures=$((failures + 1)); }
"$bin/resolve" /proc/self/mem >"$tmp/out" 2>/dev/null
[ ! -s "$tmp/out" ] || { echo "FAIL resolve on a read error: wrote a listing of nothing"; failures=$((failures + 1)); }

# a source large enough that its output cannot sit in a pipe's buffer
awk 'BEGIN { for (i = 0; i < 400000; i++) printf "#LBL L%d\nGOTO L%d\nBAD %d\n", i, i, i }' >"$tmp/big.asm"
"$bin/resolve" "$tmp/big.asm" >"$tmp/big.res"
for run in "resolve big.asm" "encode big.res" "srccheck big.asm"; do
    set -- $run
    { "$bin/$1" "$tmp/$2" 2>"$tmp/err"; echo $? >"$tmp/status"; } | head -n 1 >/dev/null
    expect "$1 | head -n 1" 2 "$(cat "$tmp/status")" "$1: error writing standard output: Broken pipe" "$tmp/err"
done

[ $failures -eq 0 ]
