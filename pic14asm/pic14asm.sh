#!/bin/sh
# pic14asm: takes an assembly source through srccheck, resolve, encode and
# tohex, writing NAME.res, NAME.lst and NAME.hex beside the source or into
# -o DIR. Stops at the first step that fails, with that step's exit status,
# and leaves no half-written file behind.

version='@PROJECT_VERSION@'

usage() {
    echo "usage: pic14asm [-k] [-o DIR] SOURCE"
}

help() {
    usage
    cat <<'HELP'
Assemble a source for the mid-range PIC into Intel HEX: srccheck reports the
lines that resolve would drop (and stops the run unless -k is given), resolve
writes NAME.res, encode writes NAME.lst (operand diagnostics stop the run),
tohex writes NAME.hex.

  -k      keep going when srccheck reports lines
  -o DIR  write the three files into DIR instead of beside SOURCE

Exit status: 0 done; otherwise the status of the step that failed
(1 findings: reported lines, diagnostics or a refused listing; 2 usage,
file not found, read or write error). See pic14asm(1).
HELP
}

fail() {
    echo "pic14asm: $*" >&2
}

# The four programs sit beside this script when installed or built; fall
# back to the PATH otherwise.
here=$(dirname "$0")
program() {
    if [ -x "$here/$1" ]; then
        printf '%s\n' "$here/$1"
    else
        printf '%s\n' "$1"
    fi
}

keep_going=no
out_dir=
while [ $# -gt 0 ]; do
    case $1 in
        --help) help; exit 0 ;;
        --version) echo "pic14asm (pic14asm) $version"; exit 0 ;;
        -k) keep_going=yes; shift ;;
        -o) [ $# -ge 2 ] || { usage >&2; exit 2; }; out_dir=$2; shift 2 ;;
        --) shift; break ;;
        -?*) fail "unknown option $1"; usage >&2; exit 2 ;;
        *) break ;;
    esac
done
[ $# -eq 1 ] || { usage >&2; exit 2; }
source=$1

if [ ! -f "$source" ] || [ ! -r "$source" ]; then
    fail "cannot read $source"
    exit 2
fi
name=$(basename "$source")
name=${name%.*}
[ -n "$out_dir" ] || out_dir=$(dirname "$source")
if [ ! -d "$out_dir" ]; then
    fail "no such directory: $out_dir"
    exit 2
fi
base=$out_dir/$name
tmp=

cleanup() {
    [ -z "$tmp" ] || rm -f "$tmp"
}
trap cleanup EXIT
trap 'exit 2' HUP INT TERM

# step PROGRAM INPUT OUTPUT: runs one program into a temporary file that
# takes the output's name only when the step succeeds
step() {
    tmp=$3.tmp.$$
    "$(program "$1")" "$2" >"$tmp"
    status=$?
    if [ $status -ne 0 ]; then
        return $status
    fi
    mv -f "$tmp" "$3" || return 2
    tmp=
}

"$(program srccheck)" "$source" >&2
status=$?
if [ $status -eq 1 ]; then
    if [ $keep_going = no ]; then
        fail "$source: the lines above would be dropped by resolve (use -k to go on)"
        exit 1
    fi
elif [ $status -ne 0 ]; then
    exit $status
fi

step resolve "$source" "$base.res" || exit $?

step encode "$base.res" "$base.lst"
status=$?
if [ $status -ne 0 ]; then
    if [ $status -eq 1 ]; then
        # each diagnostic stands before the listing line of its instruction
        awk -v src="$source" '
            /error -+!!!/ { sub(/\r$/, ""); pending[n++] = $0; next }
            n > 0 { sub(/\r$/, ""); for (i = 0; i < n; i++) printf "%s: address %s: %s\n", src, $1, pending[i]; n = 0 }
        ' "$tmp" >&2
        fail "$source: encode reported operand errors; no listing written"
    fi
    exit $status
fi

step tohex "$base.lst" "$base.hex" || exit $?
echo "$base.hex"
