"""Configuration words, ID locations and EEPROM data: the HEX of a source
with #CNF and #DAT lines must be the HEX that gpasm writes for the same
program with __CONFIG, __IDLOCS and de, byte for byte and record for record,
in INHX32 and in INHX8M."""
import os
import sys
import tempfile

from peer_common import assemble, read_hex, require_tools, run

PROGRAM = [("MOVLW 3F", "movlw 0x3F"), ("GOTO 1", "goto 1")]


def eeprom_pattern(size):
    return [(a, (a * 7 + 3) & 0xFF) for a in range(size)]


# gpasm's `org` in the EEPROM region counts HEX bytes, two per EEPROM byte,
# so EEPROM address A is `org 0x2100 + 2*A` there; a run of de values from
# org 0x2100 needs no such care.
CASES = [
    {   # the worked 16F84A word: XT oscillator, watchdog off, power-up timer on
        "name": "16f84a-xt-watchdog-off",
        "processor": "16f84a",
        "ours": ["#CNF 2007 3FF1", "#CNF 2000 1", "#CNF 2001 2", "#CNF 2002 3", "#CNF 2003 4"],
        "gpasm": ["__CONFIG _XT_OSC & _WDT_OFF & _PWRTE_ON & _CP_OFF", "__IDLOCS 0x1234"],
        "eeprom": eeprom_pattern(64),
    },
    {   # the worked 16F628A word: internal oscillator, RA6 and RA7 as I/O
        "name": "16f628a-internal-oscillator",
        "processor": "16f628a",
        "ours": ["#CNF 2007 3F70"],
        "gpasm": ["__CONFIG _INTOSC_OSC_NOCLKOUT & _WDT_OFF & _PWRTE_ON & _LVP_OFF"],
        "eeprom": eeprom_pattern(128),
    },
    {   # lower-case digits and short forms, the whole 256-byte EEPROM
        "name": "16f877a-lower-case-digits",
        "processor": "16f877a",
        "ours": ["#cnf 2007 3f72", "#CNF 2000 a", "#CNF 2001 000B", "#CNF 2002 c", "#CNF 2003 D"],
        "gpasm": ["__CONFIG _HS_OSC & _WDT_OFF & _PWRTE_ON & _LVP_OFF", "__IDLOCS 0xABCD"],
        "eeprom": [(a, 0xFF - a) for a in range(256)],
    },
    {   # two configuration words, whose bytes lie across a 16-byte row; EEPROM bytes apart
        "name": "16f88-two-words-sparse-eeprom",
        "processor": "16f88",
        "ours": ["#CNF 2008 3FFC", "#CNF 2007 3F70"],
        "gpasm": ["__CONFIG _CONFIG1, _INTRC_IO & _WDT_OFF & _PWRTE_ON & _LVP_OFF",
                  "__CONFIG _CONFIG2, _FCMEN_OFF & _IESO_OFF"],
        "eeprom": [(0x00, 0x5A), (0x07, 0x01), (0x08, 0x02), (0x7F, 0xA5)],
        "sparse": True,
    },
]


def our_source(case):
    lines = [f"// {case['name']}"] + case["ours"]
    lines += [f"#DAT {a:X} {b:02X}" for a, b in case["eeprom"]]
    lines += ["#ORG 0"] + [ours for ours, _ in PROGRAM]
    return "\n".join(lines) + "\n"


def gpasm_source(case):
    lines = [f"\tprocessor {case['processor']}", f"\t#include <p{case['processor']}.inc>",
             "\tradix dec"]
    lines += ["\t" + line for line in case["gpasm"]]
    lines += ["\torg 0"] + ["\t" + theirs for _, theirs in PROGRAM]
    if case.get("sparse"):
        for a, b in case["eeprom"]:
            lines += [f"\torg 0x2100 + 2*{a}", f"\tde 0x{b:02X}"]
    else:
        lines += ["\torg 0x2100"] + [f"\tde 0x{b:02X}" for _, b in case["eeprom"]]
    return "\n".join(lines) + "\n\tend\n"


def differences(ours, theirs):
    """The first few word addresses where the two images differ."""
    a, b = read_hex(ours), read_hex(theirs)
    word = lambda w: "none" if w is None else f"{w:04X}"
    shown = []
    for address in sorted(set(a) | set(b)):
        if a.get(address) != b.get(address):
            shown.append(f"{address:04X}: ours {word(a.get(address))}, "
                         f"gpasm {word(b.get(address))}")
    return "; ".join(shown[:6]) or "same words, other records"


def main():
    bin_dir = sys.argv[1]
    require_tools("gpasm")
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        for case in CASES:
            folder = os.path.join(work, case["name"])
            os.mkdir(folder)
            ours_path = os.path.join(folder, "ours.asm")
            theirs_path = os.path.join(folder, "theirs.asm")
            with open(ours_path, "w") as out:
                out.write(our_source(case))
            with open(theirs_path, "w") as out:
                out.write(gpasm_source(case))
            for form in ("inhx32", "inhx8m"):
                ours_hex = assemble(bin_dir, ours_path, folder, tohex_args=["-a", form])
                theirs_hex = os.path.join(folder, f"theirs-{form}.hex")
                result = run(["gpasm", "-a", form, "-o", theirs_hex, theirs_path], cwd=folder)
                if result.returncode != 0:
                    sys.exit(f"FAIL {case['name']}: gpasm: {result.stdout.decode()[-800:]}")
                with open(ours_hex) as f, open(theirs_hex) as g:
                    same = f.read() == g.read()
                print(f"{'ok  ' if same else 'FAIL'} {case['name']} {form}"
                      + ("" if same else ": " + differences(ours_hex, theirs_hex)))
                failures += 0 if same else 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
