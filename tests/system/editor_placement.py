#!/usr/bin/env python3
"""Every message of every pic14asm golden case is placed by editors as it
says: vim's default errorformat (the real vim, :cgetfile then :clist) and
VS Code's $gcc problem matcher find the same file, line and column, and
nothing else; the messages of a run come in line order.

usage: editor_placement.py GOLDEN_DIR
Exits 77 (skipped) without a vim that has the quickfix list (Debian's vim,
not vim-tiny), and fails instead under CI=true.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# VS Code's $gcc problem matcher, as the editor ships it
GCC_MATCHER = re.compile(r'^(.*?):(\d+):(\d*):?\s+(?:fatal\s+)?(warning|error):\s+(.*)$')
# one entry of :clist: "  3 FILE:LINE col COL: TEXT"
CLIST_ENTRY = re.compile(r'^\s*\d+ (.*?):(\d+) col (\d+): ')


def find_vim():
    """A vim with the quickfix list; Debian's vim-tiny is built without it."""
    for name in ('vim', 'vim.basic', 'vim.nox', 'vim.tiny'):
        path = shutil.which(name)
        if not path:
            continue
        version = subprocess.run([path, '--version'], capture_output=True, text=True,
                                 stdin=subprocess.DEVNULL, timeout=30).stdout
        if '+quickfix' in version:
            return path
    return None


def messages_of(err_text, source_name):
    """The messages the front end wrote: (file, line, column, severity)."""
    pattern = re.compile(r'^(' + re.escape(source_name) + r'):(\d+):(\d+): (error|warning|note): ')
    # a message about the file without a line, which no editor can place
    unplaced = re.compile(r'^(' + re.escape(source_name) + r'): (error|warning|note): ')
    found = []
    for line in err_text.split('\n'):
        m = pattern.match(line)
        if m:
            found.append((m.group(1), int(m.group(2)), int(m.group(3)), m.group(4)))
        m = unplaced.match(line)
        if m:
            found.append((m.group(1), 'no line', 'no column', m.group(2)))
    return found


def vim_entries(vim, err_path, work):
    listing = os.path.join(work, 'clist.txt')
    subprocess.run([vim, '-u', 'NONE', '-i', 'NONE', '-N', '-es',
                    '-c', 'cgetfile ' + err_path.replace(' ', '\\ '),
                    '-c', 'redir! > ' + listing, '-c', 'silent clist', '-c', 'redir END',
                    '-c', 'qa!'], check=False, timeout=30,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    entries = []
    with open(listing, encoding='utf-8', errors='replace') as f:
        for line in f.read().split('\n'):
            # "  3: TEXT" is a line that vim read as no entry, listed only when none is valid
            if not line.strip() or re.match(r'^\s*\d+: ', line):
                continue
            m = CLIST_ENTRY.match(line)
            # an entry without a line or column is one that vim read wrongly
            entries.append((m.group(1), int(m.group(2)), int(m.group(3))) if m else ('?', line, 0))
    return entries


def gcc_entries(err_text):
    entries = []
    for line in err_text.split('\n'):
        m = GCC_MATCHER.match(line)
        if m:
            entries.append((m.group(1), int(m.group(2)), int(m.group(3) or 0), m.group(4)))
    return entries


def source_name_of(golden, case):
    args = os.path.join(golden, case + '.args')
    if not os.path.exists(args):
        return case + '.in'
    with open(args, encoding='utf-8') as f:
        words = [w.replace('{in}', case + '.in') for w in f.read().split('\n') if w]
    return words[-1] if words else case + '.in'


def main():
    golden = sys.argv[1]
    vim = find_vim()
    if vim is None:
        print('no vim with +quickfix is installed')
        return 1 if os.environ.get('CI') == 'true' else 77
    failures = 0
    cases = sorted(name[:-4] for name in os.listdir(golden) if name.endswith('.err'))
    work = tempfile.mkdtemp()
    try:
        for case in cases:
            err_path = os.path.join(golden, case + '.err')
            with open(err_path, encoding='utf-8', errors='replace') as f:
                err_text = f.read()
            messages = messages_of(err_text, source_name_of(golden, case))
            wanted = [m[:3] for m in messages]
            found = vim_entries(vim, err_path, work)
            if found != wanted:
                failures += 1
                print('FAIL %s: vim places %s, the messages say %s' % (case, found, wanted))
            wanted_gcc = [m for m in messages if m[3] != 'note']
            found_gcc = gcc_entries(err_text)
            if found_gcc != wanted_gcc:
                failures += 1
                print('FAIL %s: $gcc finds %s, the messages say %s' % (case, found_gcc, wanted_gcc))
            # messages in line order; a note follows its message wherever it points
            lines = [m[1] for m in messages if m[3] != 'note']
            if lines != sorted(lines):
                failures += 1
                print('FAIL %s: messages out of line order: %s' % (case, lines))
    finally:
        shutil.rmtree(work)
    print('%d cases, %d failures' % (len(cases), failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
