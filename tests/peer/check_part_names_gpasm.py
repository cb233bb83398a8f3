"""pic14asm --defs and --config against gpasm and gputils' headers, on every
part. --defs: every #DEF value equals the header's (a register's low eight
bits, a bit's number), and the block followed by a program that uses every
name assembles, with the words gpasm writes for the same program written
with the header's names. --config: random choices among each part's header
symbols, one per field, written as the symbol or as FIELD=VALUE in any case,
give the words that gpasm's __CONFIG gives for the symbols.

Usage: check_part_names_gpasm.py BIN_DIR DEVICE_TABLE_PRINTER"""
import os
import random
import re
import sys
import tempfile

from peer_common import read_hex, require_tools, run

HEADERS = "/usr/share/gputils/header"
EQU = re.compile(r"^\s*(\w+)\s+EQU\s+H'([0-9A-Fa-f]+)'", re.M)
ROUNDS = 12  # random choices per part


def gpasm_words(part, lines, work):
    source = os.path.join(work, "peer.asm")
    with open(source, "w") as f:
        f.write(f"\tlist p={part.lower()}\n\t#include <p{part.lower()}.inc>\n")
        f.write("".join(f"\t{line}\n" for line in lines) + "\tend\n")
    result = run(["gpasm", "-w", "2", "-o", os.path.join(work, "peer.hex"), source])
    if result.returncode != 0:
        sys.exit(f"FAIL: gpasm on {part}: {result.stdout[-800:]!r}")
    return read_hex(os.path.join(work, "peer.hex"))


def ours_words(bin_dir, part, text, work):
    source = os.path.join(work, "ours.asm")
    with open(source, "w") as f:
        f.write(text)
    result = run([os.path.join(bin_dir, "pic14asm"), "-p", part, "-w", "-o", work, source])
    if result.returncode != 0:
        return None, result.stderr.decode(errors="replace")[-800:]
    return read_hex(os.path.join(work, "ours.hex")), ""


def check_defs(bin_dir, part, header, work, failures):
    result = run([os.path.join(bin_dir, "pic14asm"), "-p", part, "--defs"])
    if result.returncode != 0:
        failures.append(f"{part}: --defs exited {result.returncode}")
        return 0
    block = result.stdout.decode()
    registers, ours, theirs, checked = None, [], [], 0
    for line in block.splitlines():
        words = line.split()
        if not words or words[0] != "#DEF":
            continue
        name, value = words[1], words[2]
        checked += 1
        if name not in header:
            failures.append(f"{part}: --defs gives {name}, which the header lacks")
            continue
        if len(value) == 2 and name not in ("W", "F"):  # a register
            registers = name
            if int(value, 16) != header[name] & 0xFF:
                failures.append(f"{part}: #DEF {name} {value}, the header {header[name]:X}")
            ours.append(f"MOVF {name} 0")
            theirs.append(f"movf {name}, W")
        else:
            if int(value) != header[name]:
                failures.append(f"{part}: #DEF {name} {value}, the header {header[name]}")
            if registers is not None and name not in ("W", "F"):
                ours.append(f"BSF {registers} {name}")
                theirs.append(f"bsf {registers}, {name}")
    mine, problem = ours_words(bin_dir, part, block + "".join(f"  {l}\n" for l in ours), work)
    if mine is None:
        failures.append(f"{part}: the --defs block and its program do not assemble: {problem}")
        return checked
    gpasm = gpasm_words(part, theirs, work)
    program = {a: w for a, w in gpasm.items() if a < 0x2000}
    if {a: w for a, w in mine.items() if a < 0x2000} != program:
        failures.append(f"{part}: the program with --defs names differs from gpasm's")
    return checked


def check_config(bin_dir, printer, part, rng, work, failures):
    fields = {}
    for line in run([printer, "config"]).stdout.decode().splitlines():
        name, field, word, _, *values = line.split()
        if name == part:
            fields[field] = (int(word), [(v.split("=")[0], s) for v in values
                                         for s in v.split("=")[2].split("|")])
    words = max(w for w, _ in fields.values()) + 1
    for _ in range(ROUNDS):
        picked = {f: rng.choice(symbols) for f, (_, symbols) in fields.items()
                  if rng.random() < 0.6}
        if not picked:
            continue
        # gpasm takes the symbol; pic14asm the symbol, or FIELD=VALUE, in any case
        chosen = {f: s for f, (_, s) in picked.items()}
        spelt = [rng.choice([s, s.lower(), f"{f}={v}", f"{f.lower()} = {v.lower()}"])
                 for f, (v, s) in picked.items()]
        per_word = [[s for f, s in chosen.items() if fields[f][0] == w] for w in range(words)]
        lines = []
        for w, symbols in enumerate(per_word):
            if symbols:
                target = f"_CONFIG{w + 1}, " if words == 2 else ""
                lines.append(f"__CONFIG {target}{' & '.join(symbols)}")
        expected = gpasm_words(part, lines + ["nop"], work)
        result = run([os.path.join(bin_dir, "pic14asm"), "-p", part, "--config",
                      rng.choice([" & ", ",", " "]).join(spelt)])
        got = {int(a, 16): int(v, 16) for a, v in
               re.findall(r"^#CNF (\w+) (\w+)$", result.stdout.decode(), re.M)}
        for w in range(words):
            address = 0x2007 + w
            want = expected.get(address, 0x3FFF) & 0x3FFF
            if got.get(address) != want:
                failures.append(f"{part}: --config \"{' & '.join(spelt)}\" gives "
                                f"{got.get(address, 'nothing')} at {address:X}, gpasm {want:04X}")
    return ROUNDS


def main():
    require_tools("gpasm")
    bin_dir, printer = sys.argv[1], sys.argv[2]
    parts = sorted({line.split()[0] for line in run([printer]).stdout.decode().splitlines()})
    rng = random.Random(18)
    failures, checked = [], 0
    for part in parts:
        with open(os.path.join(HEADERS, f"p{part.lower()}.inc"), errors="replace") as f:
            header = {n: int(v, 16) for n, v in EQU.findall(f.read())}
        with tempfile.TemporaryDirectory() as work:
            checked += check_defs(bin_dir, part, header, work, failures)
            checked += check_config(bin_dir, printer, part, rng, work, failures)
    for failure in failures:
        print("FAIL " + failure)
    print(f"{checked} names and choices of {len(parts)} parts checked against gpasm, "
          f"{len(failures)} wrong")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
