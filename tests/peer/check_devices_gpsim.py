"""The bank facts of the device table against gpsim's model of each part:
asked for every data memory address of every bank, gpsim names the register
there (INVREG_ where there is none, the same name where banks share one).
The addresses without a register must be those that hasDataAddress refuses,
and the offsets with the same register in every bank those that
isSameInEveryBank accepts.

Usage: check_devices_gpsim.py DEVICE_TABLE_PRINTER"""
import os
import re
import sys
import tempfile

from peer_common import Facts, address_set, read_device_table, require_tools, run

BANK = 0x80
# gpsim 0.31 has no 16F84A; its 16F84 has the same data memory
MODEL = {"16F84A": "p16f84"}
# GOTO 0 at address 0: gpsim makes the processor only once a program is loaded
PROGRAM = ":020000000028D6\n:00000001FF\n"
ANSWER = re.compile(r"^(?:\*\*gpsim> )?(\S*)\[FIXME-ui\.cc\(\$[0-9a-f]+\)\] = ", re.M)

KNOWN = {
    ("16F886", "addresses without a register"): (
        set(range(0x110, 0x120)),
        "gpsim's 16F886 lacks 110-11F, which the data sheet (368 bytes of RAM, 110-16F in "
        "bank 2) and gputils' header give it"),
}


def register_names(model, banks, work):
    """The name gpsim gives the register at each address of every bank."""
    program = os.path.join(work, "goto.hex")
    script = os.path.join(work, "registers.stc")
    with open(program, "w") as f:
        f.write(PROGRAM)
    with open(script, "w") as f:
        for address in range(banks * BANK):
            f.write(f"reg(0x{address:X})\n")
        f.write("quit\n")
    result = run(["gpsim", "-i", "-p", model, "-c", script, program],
                 stdin=open(os.devnull), timeout=120)
    output = result.stdout.decode(errors="replace")
    names = ANSWER.findall(output)
    if len(names) != banks * BANK:
        return None, output
    return names, output


def main():
    require_tools("gpsim")
    table = read_device_table(sys.argv[1])
    facts = Facts("gpsim", KNOWN)
    for name, row in table.items():
        banks = int(row["banks"])
        model = MODEL.get(name, "p" + name.lower())
        with tempfile.TemporaryDirectory() as work:
            names, output = register_names(model, banks, work)
        if names is None:
            facts.failures.append(f"{name}: gpsim {model} did not answer for every address:\n"
                                  + output[-1500:])
            continue
        missing = {a for a, n in enumerate(names) if n.startswith("INVREG")}
        # an unnamed register is taken as one of its own
        same = {o for o in range(BANK)
                if o not in missing and names[o]
                and all(names[o + BANK * b] == names[o] for b in range(1, banks))}
        facts.same_set(name, "addresses without a register", address_set(row["missing"]), missing)
        facts.same_set(name, "same register in every bank", address_set(row["same"]), same)
    return facts.finish(len(table))


if __name__ == "__main__":
    sys.exit(main())
