"""Generated programs run in pic14sim and in gpsim on every part of the device
table, and the whole state of both is compared at three stops: a cycle
break, an execution break before the SLEEP at END, and after that SLEEP.
Every difference must be a row of sim_known.STATE_DIFFERENCES.

pic14sim runs the source (CLRW as 0100); gpsim runs the HEX that pic14asm
made of it with every CLRW word written as 0103, the one CLRW gpsim knows.

Usage: compare_sim_gpsim.py BIN_DIR [PROGRAMS_PER_PART [PARTS...]]"""
import os
import random
import sys
import tempfile

from peer_common import address_set, read_device_table, read_hex, require_tools, run
from sim_known import STATE_DIFFERENCES, Comparison
from sim_peer import Stop, run_gpsim, run_pic14sim, watchdog_off_word, write_hex
from sim_programs import Part, program

CLRW, GPSIM_CLRW = 0x0100, 0x0103
# which rows the fixed seed's programs must meet; a larger run meets them too
REQUIRED = {"PCL one ahead", "16F886 110-11F", "16F690 EEPROM not loaded", "GIE after RETFIE"}


def parts_of(table):
    for name, row in table.items():
        banks = int(row["banks"])
        implemented = set(range(banks * 128)) - address_set(row["missing"])
        yield Part(name, banks, implemented, address_set(row["shared"]))


def gpsim_image(hex_path, out_path):
    """The HEX with each CLRW of program memory as 0103."""
    words = read_hex(hex_path)
    write_hex({a: GPSIM_CLRW if a < 0x2000 and w == CLRW else w for a, w in words.items()},
              out_path)


def check_program(bin_dir, part, number, comparison):
    seed = f"{part.name}-{number}"
    source, end = program(part, watchdog_off_word(part.name), seed)
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "prog.asm")
        with open(path, "w") as f:
            f.write(source)
        made = run([os.path.join(bin_dir, "pic14asm"), "-p", part.name, "-w", "-o", work, path])
        if made.returncode != 0:
            sys.exit(f"FAIL: pic14asm -p {part.name} on seed {seed}:\n{made.stderr.decode()[:2000]}")
        image = os.path.join(work, "gpsim.hex")
        gpsim_image(os.path.join(work, "prog.hex"), image)

        # gpsim first, to learn how long the program runs before END
        (at_end, after_sleep), _ = run_gpsim(part.name, image, [Stop("e", end), Stop("step", 1)],
                                             work)
        # a stop part-way; gpsim's "break c N" halts after the instruction that
        # runs in cycle N, that is at the first boundary at or after N + 1
        cycles = random.Random(seed).randint(1, max(1, at_end.cycles - 1))
        (at_cycles,), _ = run_gpsim(part.name, image, [Stop("c", cycles - 1)], work)

        sim = os.path.join(bin_dir, "pic14sim")
        common = ["-p", part.name]
        stops = [
            ("cycle break", at_cycles, common + ["--cycles", str(cycles), path]),
            ("execution break", at_end, common + ["--until", "END", path]),
            ("after SLEEP", after_sleep, common + [path]),
        ]
        faults = 0
        for name, theirs, args in stops:
            ours, _ = run_pic14sim(sim, args)
            faults += comparison.compare(part.name, part.banks, f"{part.name} seed {seed} {name}",
                                         ours, theirs)
        if faults:
            kept = os.path.join(os.getcwd(), f"failed-{part.name}-{number}.asm")
            with open(kept, "w") as f:
                f.write(source)
            print(f"  the program is kept as {kept}")
        return faults


def main():
    bin_dir = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    only = {p.upper() for p in sys.argv[3:]}
    require_tools("gpsim")
    table = read_device_table(os.path.join(bin_dir, "device_table"))
    comparison = Comparison(STATE_DIFFERENCES)
    programs = 0
    for part in parts_of(table):
        if only and part.name not in only:
            continue
        for number in range(count):
            check_program(bin_dir, part, number, comparison)
            programs += 1
    print(f"{programs} programs")
    return comparison.finish(REQUIRED if not only else set())


if __name__ == "__main__":
    sys.exit(main())
