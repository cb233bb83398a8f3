#!/bin/sh
# Windows paths under wine: a drive letter, backslashes and blanks reach the
# file and appear in messages exactly as given.
wine=$1
bin=$2
source_dir=$3
work=$4
golden=$source_dir/tests/golden
rm -rf "$work"
mkdir -p "$work/dir with blank" || exit 1
failures=0

# Z: is the whole Unix file system in a fresh prefix
windows_path() {
    printf 'Z:%s' "$1" | tr / '\\'
}

# what-is-tested expected-file actual-file
same() {
    if cmp "$2" "$3"; then
        printf 'ok   %s\n' "$1"
    else
        printf 'FAIL %s\n' "$1"
        failures=$((failures + 1))
    fi
}

status_is() {  # what-is-tested expected actual
    if [ "$2" != "$3" ]; then
        printf 'FAIL %s: status %s, expected %s\n' "$1" "$3" "$2"
        failures=$((failures + 1))
    fi
}

dir="$work/dir with blank"
case_in=$golden/resolve/carriage-returns-removed-anywhere
cp "$case_in.in" "$dir/source file.asm"

# a drive letter, backslashes and blanks, from another folder
cd "$work" || exit 1
"$wine" "$bin/resolve.exe" "$(windows_path "$dir/source file.asm")" >"$work/out" 2>"$work/err"
status_is "resolve.exe Z:\\...\\source file.asm" 0 $?
same "resolve.exe Z:\\...\\source file.asm" "$case_in.out" "$work/out"

# backslashes in a relative path
"$wine" "$bin/resolve.exe" 'dir with blank\source file.asm' >"$work/out" 2>"$work/err"
status_is "resolve.exe dir with blank\\source file.asm" 0 $?
same "resolve.exe dir with blank\\source file.asm" "$case_in.out" "$work/out"

# a missing file is named as given, on standard output for resolve ...
missing=$(windows_path "$dir/no such file.asm")
"$wine" "$bin/resolve.exe" "$missing" >"$work/out" 2>"$work/err"
status_is "resolve.exe missing Z:\\ path" 2 $?
printf '\r\nFile [ %s ] not found!!\r\n' "$missing" >"$work/expected"
same "resolve.exe names the missing Z:\\ path as given" "$work/expected" "$work/out"

# ... and on standard error for tohex
missing=$(windows_path "$dir/no such.lst")
"$wine" "$bin/tohex.exe" "$missing" >"$work/out" 2>"$work/err"
status_is "tohex.exe missing Z:\\ path" 2 $?
printf 'tohex: cannot open %s: No such file or directory\n' "$missing" >"$work/expected"
same "tohex.exe names the missing Z:\\ path as given" "$work/expected" "$work/err"

# the whole pipeline into an output folder given with a drive letter; the
# files are named with the folder as given and Windows' separator
cp "$source_dir/examples/multiply.asm" "$dir/multiply.asm"
mkdir "$work/out dir"
out_dir=$(windows_path "$work/out dir")
"$wine" "$bin/pic14asm.exe" -v -o "$out_dir" "$(windows_path "$dir/multiply.asm")" \
    >"$work/out" 2>"$work/err"
status_is "pic14asm.exe -o Z:\\...\\out dir" 0 $?
: >"$work/expected"
for ext in res lst hex; do
    same "pic14asm.exe -o Z:\\...\\out dir: multiply.$ext" \
        "$source_dir/examples/multiply.$ext" "$work/out dir/multiply.$ext"
    printf 'wrote %s\\multiply.%s\n' "$out_dir" "$ext" >>"$work/expected"
done
head -n 3 "$work/out" >"$work/wrote"
same "pic14asm.exe -v names each file in Z:\\...\\out dir" "$work/expected" "$work/wrote"

# a diagnostic names the source as given, as an editor reads it
printf 'NOPE\n' >"$dir/bad.asm"
"$wine" "$bin/pic14asm.exe" 'dir with blank\bad.asm' >"$work/out" 2>"$work/err"
status_is "pic14asm.exe dir with blank\\bad.asm" 1 $?
head -n 1 "$work/err" | cut -d ' ' -f 1-4 >"$work/first"
printf 'dir with blank\\bad.asm:1:1: error:\n' >"$work/expected"
same "pic14asm.exe names dir with blank\\bad.asm as given" "$work/expected" "$work/first"

[ "$failures" = 0 ]
