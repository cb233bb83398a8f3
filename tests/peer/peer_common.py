"""Helpers shared by the peer tests: finding the established PIC tools,
running this toolchain's programs, and reading Intel HEX."""
import os
import shutil
import subprocess
import sys

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests


def require_tools(*names):
    """Exits with SKIP when a tool is missing, or fails under CI=true."""
    missing = [n for n in names if shutil.which(n) is None]
    if not missing:
        return
    message = "missing " + ", ".join(missing) + " (apt-get install gputils gpsim)"
    if os.environ.get("CI") == "true":
        sys.exit("FAIL: " + message + "; CI must have them")
    print("SKIPPED: " + message)
    sys.exit(SKIP)


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, check=False, **kwargs)


def assemble(bin_dir, source_path, work_dir, tohex_args=()):
    """Takes a source through resolve, encode and tohex (given tohex_args
    before the listing); returns the HEX path."""
    base = os.path.join(work_dir, os.path.splitext(os.path.basename(source_path))[0])
    steps = [("resolve", [], source_path, base + ".res"),
             ("encode", [], base + ".res", base + ".lst"),
             ("tohex", list(tohex_args), base + ".lst", base + ".hex")]
    for program, options, given, written in steps:
        result = run([os.path.join(bin_dir, program)] + options + [given])
        if result.returncode != 0:
            sys.exit(f"FAIL: {program} {given} exited {result.returncode}: "
                     f"{result.stdout[:500]!r} {result.stderr[:500]!r}")
        with open(written, "wb") as out:
            out.write(result.stdout)
    return base + ".hex"


def read_hex(path):
    """Word address -> 14-bit word, from an INHX32 or INHX8M file; checks
    every checksum."""
    memory = {}
    upper = 0
    with open(path, "r", encoding="ascii") as hex_file:
        for line in hex_file:
            line = line.strip()
            if not line:
                continue
            assert line[0] == ":", line
            data = bytes.fromhex(line[1:])
            assert sum(data) & 0xFF == 0, "bad checksum: " + line
            count, address, kind = data[0], data[1] << 8 | data[2], data[3]
            payload = data[4:4 + count]
            if kind == 4:
                upper = payload[0] << 8 | payload[1]
            elif kind == 0:
                for i in range(count):
                    memory[(upper << 16) + address + i] = payload[i]
            elif kind == 1:
                break
    words = {}
    for byte_address in sorted(memory):
        if byte_address % 2 == 0:
            words[byte_address // 2] = memory[byte_address] | memory.get(byte_address + 1, 0) << 8
    return words
