"""Generated programs run in pic14sim and in gpsim on every part of the device
table, and the whole state of both is compared at three stops: a cycle
break, an execution break before the SLEEP at END, and after that SLEEP
(where pic14sim stops by itself, and by --until sleep). Every difference
must be a row of sim_known.STATE_DIFFERENCES, and every row must make one.
BIN_DIR holds pic14asm, pic14sim, device_table and device_registers.

pic14sim runs the source (CLRW as 0100) to the cycle break and past SLEEP,
and to the execution break a copy of the HEX whose words have their
don't-care bits set at random (CLRW 0100 to 017F, NOP 0000 to 0060, the
literal instructions' free bits); gpsim runs the HEX that pic14asm made with
every CLRW word written as 0103, the one CLRW gpsim knows.

Each part runs first a program of four NOPs and SLEEP, whose state is the
part's power-on state, then the generated ones.

Usage: compare_sim_gpsim.py BIN_DIR [PROGRAMS_PER_PART [PARTS...]]"""
import os
import random
import sys
import tempfile

from peer_common import address_set, read_device_table, read_hex, require_tools, run
from sim_known import LATCH_READ_BACK, STATE_DIFFERENCES, Comparison
from sim_peer import (Stop, gpsim_version, run_gpsim, run_pic14sim, watchdog_off_word,
                      write_hex)
from sim_programs import Part, power_on_program, program

CLRW, GPSIM_CLRW = 0x0100, 0x0103


def parts_of(table, registers):
    """The parts of the device table, with their special registers; RAM that
    gpsim is known to lack is kept out of the programs' reach, and so are
    the latch bits it reads back for input-only pins."""
    for name, row in table.items():
        banks = int(row["banks"])
        implemented = set(range(banks * 128)) - address_set(row["missing"])
        for known in STATE_DIFFERENCES:
            if known.where == "ram absent" and known.holds_for(name):
                implemented -= known.addresses(banks)
        special = registers.get(name, {})
        special_addresses = {a for addresses in special.values() for a in addresses}
        yield Part(name, banks, implemented, special_addresses, int(row["program"]),
                   {n: addresses[0] for n, addresses in special.items()},
                   LATCH_READ_BACK.get(name, (0, 0))[1])


def register_addresses(printer):
    """part -> {register name: [every address]}, from the device table."""
    result = run([printer])
    if result.returncode != 0:
        sys.exit(f"FAIL: {printer} exited {result.returncode}")
    parts = {}
    for line in result.stdout.decode().splitlines():
        part, name, addresses, _ = line.split()
        parts.setdefault(part, {})[name] = [int(a, 16) for a in addresses.split(",")]
    return parts


# (mask, value) of an instruction, and the don't-care bits it may carry
DONT_CARE = [
    (0x3F80, 0x0100, 0x007F),  # CLRW
    (0x3F9F, 0x0000, 0x0060),  # NOP
    (0x3C00, 0x3000, 0x0300),  # MOVLW
    (0x3C00, 0x3400, 0x0300),  # RETLW
    (0x3E00, 0x3C00, 0x0100),  # SUBLW
    (0x3E00, 0x3E00, 0x0100),  # ADDLW
]


def free_bits_image(hex_path, out_path, rng):
    """The HEX with the don't-care bits of every word of program memory set
    at random."""
    def vary(word):
        for mask, value, free in DONT_CARE:
            if word & mask == value:
                return word & ~free | rng.randrange(free + 1) & free
        return word
    words = read_hex(hex_path)
    write_hex({a: vary(w) if a < 0x2000 else w for a, w in words.items()}, out_path)


def gpsim_image(hex_path, out_path):
    """The HEX with each CLRW of program memory as 0103."""
    words = read_hex(hex_path)
    write_hex({a: GPSIM_CLRW if a < 0x2000 and w == CLRW else w for a, w in words.items()},
              out_path)


def check_program(bin_dir, part, number, comparison):
    """Program 0 of a part is its power-on state; the others are generated."""
    seed = f"{part.name}-{number}"
    word = watchdog_off_word(os.path.join(bin_dir, "pic14asm"), part.name)
    generated = power_on_program(part, word) if number == 0 else program(part, word, seed)
    source, end, written = generated.source, generated.end, generated.written
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "prog.asm")
        with open(path, "w") as f:
            f.write(source)
        made = run([os.path.join(bin_dir, "pic14asm"), "-p", part.name, "-w", "-o", work, path])
        if made.returncode != 0:
            sys.exit(f"FAIL: pic14asm -p {part.name} on seed {seed}:\n{made.stderr.decode()[:2000]}")
        image = os.path.join(work, "gpsim.hex")
        gpsim_image(os.path.join(work, "prog.hex"), image)
        varied = os.path.join(work, "varied.hex")
        free_bits_image(os.path.join(work, "prog.hex"), varied, random.Random(seed))

        # gpsim first, to learn how long the program runs before END
        (at_end, after_sleep), _ = run_gpsim(part.name, image, [Stop("e", end), Stop("step", 1)],
                                             work)
        # a stop part-way: pic14sim stops at the first instruction boundary at
        # or after the cycles asked for; gpsim's "break c N" halts after the
        # instruction that runs in cycle N, even between the two cycles of a
        # GOTO, so it is asked for the boundary that pic14sim chose
        sim = os.path.join(bin_dir, "pic14sim")
        common = ["-p", part.name]
        # after the start that writes the special registers
        first = max(2, generated.settled + 1)
        cycles = random.Random(seed).randint(first, max(first, at_end.cycles - 1))
        ours_at_cycles, _ = run_pic14sim(sim, common + ["--cycles", str(cycles), path])
        (at_cycles,), _ = run_gpsim(part.name, image, [Stop("c", ours_at_cycles.cycles - 1)], work)
        stops = [
            ("cycle break", at_cycles, ours_at_cycles),
            ("execution break", at_end, common + ["--until", f"{end:X}", varied]),
            ("after SLEEP", after_sleep, common + [path]),
            ("--until sleep", after_sleep, common + ["--until", "sleep", path]),
        ]
        faults = 0
        for name, theirs, ours in stops:
            if isinstance(ours, list):
                ours, _ = run_pic14sim(sim, ours)
            faults += comparison.compare(part.name, part.banks, f"{part.name} seed {seed} {name}",
                                         ours, theirs, written)
        if faults:
            kept = os.path.join(os.getcwd(), f"failed-{part.name}-{number}.asm")
            with open(kept, "w") as f:
                f.write(source)
            print(f"  the program is kept as {kept}")
        return faults


def main():
    bin_dir = sys.argv[1]
    count = 1 + (int(sys.argv[2]) if len(sys.argv) > 2 else 3)
    only = {p.upper() for p in sys.argv[3:]}
    require_tools("gpsim")
    print(f"against {gpsim_version()}")
    table = read_device_table(os.path.join(bin_dir, "device_table"))
    comparison = Comparison(STATE_DIFFERENCES)
    programs = 0
    registers = register_addresses(os.path.join(bin_dir, "device_registers"))
    for part in parts_of(table, registers):
        if only and part.name not in only:
            continue
        for number in range(count):
            check_program(bin_dir, part, number, comparison)
            programs += 1
    print(f"{programs} programs")
    # every row must make a difference when every part runs
    return comparison.finish(None if not only else set())


if __name__ == "__main__":
    sys.exit(main())
