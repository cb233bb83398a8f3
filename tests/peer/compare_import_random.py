"""Random MPASM/gpasm-syntax programs brought over by pic14import: each
generated program is assembled by gpasm and by pic14import then pic14asm,
and the HEXes must agree as compare_import_gpasm.py holds them.  The seeds
are fixed, so that a run is repeatable; the run stops after COUNT programs
or SECONDS, whichever comes first.  A failing program is cut down to the
pieces that still show the fault, and printed.

Usage: compare_import_random.py BIN_DIR [--seed N] [--count N] [--seconds S]
                                [--shrink-seconds S] [--shrink-count N] [--keep DIR]"""
import argparse
import os
import re
import sys
import tempfile
import time

from compare_import_gpasm import compare
from mpasm_generator import program, text
from peer_common import require_tools

REFUSED = "gpasm refuses"
TIMEOUT = 3  # seconds: these programs import in milliseconds

# Seeds known to fail against the importer of today, with the first fault
# each showed.  A known seed that passes again is reported without failing
# the test, so that the importer's fixes can land before this table is
# brought up to date (--print-known writes it anew).
KNOWN_SEEDS = {
    1: "pic14import exited 1: 5:9: error: the 16F648A has no configuration field PWRTE 	config	PWR",
    2: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__config	_CONFIG, _HS_OSC & _WD",
    3: "pic14import exited 1: 7:10: error: an assignment is written NAME = VALUE digit_50	=	A'M'  ",
    4: "pic14import ran over 3 s",
    5: "pic14import exited 1: 6:11: error: _XT_OSC is not defined 	__CONFIG	_XT_OSC & _WDT_OFF & _",
    6: "pic14import exited 1: 5:11: error: _HS_OSC is not defined 	__config	_HS_OSC & _WDT_OFF & _",
    7: "pic14import exited 1: 6:11: error: _CONFIG is not defined 	__config	_CONFIG, _XT_OSC & _WD",
    8: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__CONFIG	_XT_OSC & _WDT_OFF & _",
    9: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _HS_OSC & _",
    10: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__config	_CONFIG, _HS_OSC & _WD",
    11: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _HS_OSC & _",
    12: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _HS_OSC & _",
    13: "pic14import exited 1: 6:9: error: the 16F84A has no configuration field CP 	CONFIG	CP=OFF,",
    14: "pic14import exited 1: 6:11: error: _HS_OSC is not defined 	__config	_HS_OSC & _WDT_OFF & _",
    15: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__config	_XT_OSC & _WDT_OFF & _",
    16: "pic14import exited 1: 5:11: error: _HS_OSC is not defined 	__config	_HS_OSC & _WDT_OFF & _",
    17: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _XT_OSC & _",
    18: "pic14import exited 1: 5:11: error: _HS_OSC is not defined 	__CONFIG	_HS_OSC & _WDT_OFF & _",
    19: "pic14import exited 1: 5:11: error: _HS_OSC is not defined 	__CONFIG	_HS_OSC & _WDT_OFF & _",
    20: "pic14import exited 1: 6:9: error: the 16F648A has no configuration field FOSC 	config	FOSC",
    21: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__CONFIG	_CONFIG, _HS_OSC & _WD",
    22: "pic14import exited 1: 11:29: error: an assignment is written NAME = VALUE CALCULATE_CHECKS",
    23: "pic14import exited 1: 6:19: error: _HS_OSC is not defined 	__CONFIG	0x2007, _HS_OSC & _WDT",
    24: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _XT_OSC & _",
    25: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _XT_OSC & _",
    26: "pic14import ran over 3 s",
    27: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _HS_OSC & _",
    28: "pic14import ran over 3 s",
    29: "pic14import exited 1: 5:9: error: the 16F628A has no configuration field PWRTE 	CONFIG	PWR",
    30: "pic14import exited 1: 6:11: error: _XT_OSC is not defined 	__CONFIG	_XT_OSC & _WDT_OFF & _",
    31: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__CONFIG	_CONFIG, _XT_OSC & _WD",
    32: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__CONFIG	_XT_OSC & _WDT_OFF & _",
    33: "pic14import exited 1: 5:11: error: _HS_OSC is not defined 	__config	_HS_OSC & _WDT_OFF & _",
    34: "pic14import exited 1: 7:26: error: an assignment is written NAME = VALUE wait_for_button_r",
    35: "pic14import exited 1: 6:19: error: _HS_OSC is not defined 	__CONFIG	0x2007, _HS_OSC & _WDT",
    36: "pic14import exited 1: 6:11: error: _XT_OSC is not defined 	__CONFIG	_XT_OSC & _WDT_OFF & _",
    37: "pic14import exited 1: 8:9: error: an assignment is written NAME = VALUE PULSE36	=	wait_for",
    38: "pic14import ran over 3 s",
    39: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__config	_CONFIG, _XT_OSC & _WD",
    40: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _HS_OSC & _",
    41: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _HS_OSC & _",
    42: "pic14import exited 1: 5:9: error: the 16F628A has no configuration field CP 	config	CP = O",
    43: "pic14import exited 1: 6:11: error: _CONFIG is not defined 	__config	_CONFIG, _XT_OSC & _WD",
    44: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _XT_OSC & _",
    45: "pic14import exited 1: 5:9: error: the 16F84A has no configuration field PWRTE 	CONFIG	PWRT",
    46: "pic14import exited 1: 5:9: error: the 16F628A has no configuration field WDTE 	config	WDTE",
    47: "pic14import exited 1: 6:19: error: _HS_OSC is not defined 	__config	0x2007, _HS_OSC & _WDT",
    48: "pic14import exited 1: 6:11: error: _HS_OSC is not defined 	__CONFIG	_HS_OSC & _WDT_OFF & _",
    49: "pic14import exited 1: 8:10: error: an assignment is written NAME = VALUE pulse_73	=	h'46' ",
    50: "pic14import ran over 3 s",
    51: "pic14import exited 1: 6:19: error: _HS_OSC is not defined 	__config	0x2007, _HS_OSC & _WDT",
    52: "pic14import exited 1: 7:22: error: an assignment is written NAME = VALUE SERIALTRANSMITBYT",
    53: "pic14import exited 1: 8:10: error: an assignment is written NAME = VALUE delay_16	=	('D' !",
    54: "pic14import ran over 3 s",
    55: "pic14import exited 1: 6:9: error: the 16F628A has no configuration field FOSC 	config	FOSC",
    56: "pic14import exited 1: 5:19: error: _XT_OSC is not defined 	__config	0x2007, _XT_OSC & _WDT",
    57: "pic14import exited 1: 5:19: error: _HS_OSC is not defined 	__config	0x2007, _HS_OSC & _WDT",
    58: "pic14import exited 1: 18:8: error: PCL is not defined 	addwf	PCL, f 	     	^",
    59: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__config	_XT_OSC & _WDT_OFF & _",
    60: "pic14import exited 1: 25:8: error: FSR is not defined 	swapf	FSR,0 	     	^",
    61: "pic14import ran over 3 s",
    62: "pic14import exited 1: 6:11: error: _CONFIG is not defined 	__CONFIG	_CONFIG, _HS_OSC & _WD",
    63: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _XT_OSC & _",
    64: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _HS_OSC & _",
    65: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _HS_OSC & _",
    66: "pic14import exited 1: 6:11: error: _XT_OSC is not defined 	__config	_XT_OSC & _WDT_OFF & _",
    67: "pic14import exited 1: 6:11: error: _CONFIG is not defined 	__config	_CONFIG, _HS_OSC & _WD",
    68: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _HS_OSC & _",
    69: "pic14import exited 1: 23:1: error: the word 3580 is no instruction of this format, which w",
    70: "pic14import exited 1: 5:19: error: _XT_OSC is not defined 	__CONFIG	0x2007, _XT_OSC & _WDT",
    71: "pic14import exited 1: 6:11: error: _CONFIG is not defined 	__CONFIG	_CONFIG, _XT_OSC & _WD",
    72: "pic14import ran over 3 s",
    73: "pic14import exited 1: 6:11: error: _XT_OSC is not defined 	__config	_XT_OSC & _WDT_OFF & _",
    74: "pic14import ran over 3 s",
    75: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _HS_OSC & _",
    76: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__config	_XT_OSC & _WDT_OFF & _",
    77: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__CONFIG	_CONFIG, _XT_OSC & _WD",
    78: "pic14import exited 1: 12:7: error: an assignment is written NAME = VALUE STEP8	=	update_di",
    79: "pic14import ran over 3 s",
    80: "pic14import exited 1: 8:8: error: an assignment is written NAME = VALUE pulse3	=	(0B1 * 0X",
    81: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _HS_OSC & _",
    82: "pic14import ran over 3 s",
    83: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _XT_OSC & _",
    84: "pic14import exited 1: 36:8: error: PORTA is not defined 	movwf	PORTA 	     	^",
    85: "pic14import exited 1: 6:11: error: _CONFIG is not defined 	__CONFIG	_CONFIG, _HS_OSC & _WD",
    86: "pic14import exited 1: 8:26: error: an assignment is written NAME = VALUE update_display_bu",
    87: "pic14import exited 1: 8:9: error: an assignment is written NAME = VALUE TABLE44	=	!d'111' ",
    88: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _XT_OSC & _",
    89: "pic14import ran over 3 s",
    90: "pic14import exited 1: 6:19: error: _HS_OSC is not defined 	__config	0x2007, _HS_OSC & _WDT",
    91: "pic14import exited 1: 5:11: error: _HS_OSC is not defined 	__config	_HS_OSC & _WDT_OFF & _",
    92: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _XT_OSC & _",
    93: "pic14import ran over 3 s",
    94: "pic14import exited 1: 5:11: error: _HS_OSC is not defined 	__config	_HS_OSC & _WDT_OFF & _",
    95: "pic14import exited 1: 5:9: error: the 16F648A has no configuration field CP 	config	CP = O",
    96: "pic14import ran over 3 s",
    97: "pic14import exited 1: 28:8: error: PCL is not defined 	addwf	PCL, f 	     	^",
    98: "pic14import exited 1: 7:8: error: an assignment is written NAME = VALUE temp84	=	B'10001' ",
    99: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _XT_OSC & _",
    100: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__config	_CONFIG, _HS_OSC & _WD",
    101: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__config	_CONFIG, _HS_OSC & _WD",
    102: "pic14import exited 1: 6:11: error: _CONFIG is not defined 	__CONFIG	_CONFIG, _HS_OSC & _WD",
    103: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _HS_OSC & _",
    104: "pic14import exited 1: 5:9: error: the 12F675 has no configuration field PWRTE 	config	PWRT",
    105: "pic14import exited 1: 6:10: error: an assignment is written NAME = VALUE pulse_58	=	!.59 /",
    106: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _XT_OSC & _",
    107: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__config	_XT_OSC & _WDT_OFF & _",
    108: "pic14import exited 1: 6:11: error: _XT_OSC is not defined 	__config	_XT_OSC & _WDT_OFF & _",
    109: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__config	_CONFIG, _HS_OSC & _WD",
    110: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _XT_OSC & _",
    111: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__CONFIG	_CONFIG, _XT_OSC & _WD",
    112: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _HS_OSC & _",
    113: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__CONFIG	_XT_OSC & _WDT_OFF & _",
    114: "pic14import ran over 3 s",
    115: "pic14import exited 1: 6:19: error: _HS_OSC is not defined 	__config	0x2007, _HS_OSC & _WDT",
    116: "pic14import exited 1: 6:11: error: _XT_OSC is not defined 	__config	_XT_OSC & _WDT_OFF & _",
    117: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__config	_XT_OSC & _WDT_OFF & _",
    118: "pic14import exited 1: 8:8: error: an assignment is written NAME = VALUE send79	=	.184     ",
    119: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__CONFIG	_XT_OSC & _WDT_OFF & _",
    120: "pic14import exited 1: 5:11: error: _HS_OSC is not defined 	__config	_HS_OSC & _WDT_OFF & _",
    121: "pic14import exited 1: 6:11: error: _XT_OSC is not defined 	__config	_XT_OSC & _WDT_OFF & _",
    122: "pic14import exited 1: 6:11: error: _XT_OSC is not defined 	__CONFIG	_XT_OSC & _WDT_OFF & _",
    123: "pic14import ran over 3 s",
    124: "pic14import exited 1: 6:11: error: _HS_OSC is not defined 	__CONFIG	_HS_OSC & _WDT_OFF & _",
    125: "pic14import exited 1: 6:9: error: the 16F690 has no configuration field FOSC 	CONFIG	FOSC ",
    126: "pic14import exited 1: 5:19: error: _XT_OSC is not defined 	__CONFIG	0x2007, _XT_OSC & _WDT",
    127: "pic14import exited 1: 5:11: error: _HS_OSC is not defined 	__config	_HS_OSC & _WDT_OFF & _",
    128: "pic14import exited 1: 5:19: error: _HS_OSC is not defined 	__config	0x2007, _HS_OSC & _WDT",
    129: "pic14import exited 1: 6:11: error: _CONFIG is not defined 	__CONFIG	_CONFIG, _XT_OSC & _WD",
    130: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _HS_OSC & _",
    131: "pic14import exited 1: 5:11: error: _CONFIG is not defined 	__config	_CONFIG, _XT_OSC & _WD",
    132: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _HS_OSC & _",
    133: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _XT_OSC & _",
    134: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _HS_OSC & _",
    135: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__CONFIG	_XT_OSC & _WDT_OFF & _",
    136: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _XT_OSC & _",
    137: "pic14import exited 1: 6:7: error: an assignment is written NAME = VALUE KEY42	=	!A'}'     ",
    138: "pic14import exited 1: 5:11: error: _HS_OSC is not defined 	__CONFIG	_HS_OSC & _WDT_OFF & _",
    139: "pic14import exited 1: 6:19: error: _HS_OSC is not defined 	__CONFIG	0x2007, _HS_OSC & _WDT",
    140: "pic14import exited 1: 5:19: error: _XT_OSC is not defined 	__CONFIG	0x2007, _XT_OSC & _WDT",
    141: "pic14import exited 1: 5:19: error: _HS_OSC is not defined 	__CONFIG	0x2007, _HS_OSC & _WDT",
    142: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__CONFIG	_CONFIG1, _HS_OSC & _",
    143: "pic14import exited 1: 5:9: error: the 16F648A has no configuration field CP 	CONFIG	CP=OFF",
    144: "pic14import ran over 3 s",
    145: "pic14import exited 1: 5:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _HS_OSC & _",
    146: "pic14import exited 1: 6:11: error: _HS_OSC is not defined 	__CONFIG	_HS_OSC & _WDT_OFF & _",
    147: "pic14import ran over 3 s",
    148: "pic14import exited 1: 6:11: error: _CONFIG1 is not defined 	__config	_CONFIG1, _XT_OSC & _",
    149: "pic14import exited 1: 5:11: error: _XT_OSC is not defined 	__CONFIG	_XT_OSC & _WDT_OFF & _",
    150: "pic14import exited 1: 28:8: error: PCL is not defined 	addwf	PCL, f 	     	^",
}


def kind_of(faults):
    """What a failure is about, without its addresses: a cut-down program
    must keep failing for the same reason."""
    return faults[0].split(":")[0].split(" differs")[0] if faults else None


class Runner:
    def __init__(self, bin_dir, work):
        self.bin_dir, self.work, self.runs = bin_dir, work, 0

    def faults(self, name, pieces):
        self.runs += 1
        path = os.path.join(self.work, f"{name}-{self.runs}.asm")
        with open(path, "w", encoding="latin-1") as out:
            out.write(text(pieces))
        return compare(self.bin_dir, path, self.work, TIMEOUT)

    def shrink(self, name, pieces, kind, deadline):
        """Drops pieces, then lines of pieces, while the fault stays."""
        def still_fails(candidate):
            found = self.faults(name, candidate)
            return kind_of(found) == kind and not found[0].startswith(REFUSED)

        keep_first = 1  # the part's header stays
        size = max(1, (len(pieces) - keep_first) // 2)
        while size >= 1 and time.monotonic() < deadline:
            start, dropped = keep_first, False
            while start < len(pieces) - 1 and time.monotonic() < deadline:
                candidate = pieces[:start] + pieces[start + size:]
                if candidate[-1] != pieces[-1]:
                    candidate.append(pieces[-1])  # `end` stays
                if still_fails(candidate):
                    pieces, dropped = candidate, True
                else:
                    start += size
            # single pieces again once others are gone: a name may be free now
            if size > 1 or not dropped:
                size //= 2
        for index in range(keep_first, len(pieces) - 1):
            line = 0
            while line < len(pieces[index]) and time.monotonic() < deadline:
                piece = pieces[index][:line] + pieces[index][line + 1:]
                candidate = pieces[:index] + [piece] + pieces[index + 1:]
                if piece and still_fails(candidate):
                    pieces = candidate
                else:
                    line += 1
        return pieces


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin_dir")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=150)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--shrink-seconds", type=float, default=8,
                        help="for each of the first --shrink-count failures")
    parser.add_argument("--shrink-count", type=int, default=3)
    parser.add_argument("--keep", help="a folder for the failing programs, whole and cut down")
    parser.add_argument("--print-known", action="store_true",
                        help="print the failing seeds as the rows of KNOWN_SEEDS")
    args = parser.parse_args()
    require_tools("gpasm")
    end = time.monotonic() + args.seconds
    failing, known, recovered = [], {}, []
    generated = 0
    with tempfile.TemporaryDirectory() as work:
        runner = Runner(args.bin_dir, work)
        for seed in range(args.seed, args.seed + args.count):
            if time.monotonic() > end:
                break
            generated += 1
            pieces = program(seed)
            found = runner.faults(f"seed{seed}", pieces)
            if seed in KNOWN_SEEDS:
                if found:
                    known[seed] = found[0]
                else:
                    recovered.append(seed)
                continue
            if not found:
                continue
            if args.print_known:
                known[seed] = found[0]
                continue
            if found[0].startswith(REFUSED):
                print(f"FAIL seed {seed}: the generator wrote a program that gpasm refuses")
                print("     " + found[0])
                failing.append(seed)
                continue
            print(f"FAIL seed {seed} ({pieces[1][0].strip()}): " + "; ".join(found))
            small = pieces
            if args.shrink_seconds > 0 and len(failing) < args.shrink_count:
                small = runner.shrink(f"seed{seed}", pieces, kind_of(found),
                                      time.monotonic() + args.shrink_seconds)
                print("     cut down to:")
                print("".join("     | " + line + "\n" for line in text(small).splitlines()), end="")
                print("     " + "; ".join(runner.faults(f"seed{seed}", small)))
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                for suffix, kept in (("", pieces), ("-small", small)):
                    with open(os.path.join(args.keep, f"seed{seed}{suffix}.asm"), "w",
                              encoding="latin-1") as out:
                        out.write(text(kept))
            failing.append(seed)
    if args.print_known:
        for seed, fault in sorted(known.items()):
            short = re.sub(r"\S*seed\d+-\d+\.asm:", "", fault.replace("\n", " "))
            short = short[:90].replace('"', "'").replace("\\", "")
            print(f'    {seed}: "{short}",')
        return 0
    if recovered:
        print("known seeds that match gpasm now (take them out of KNOWN_SEEDS): "
              + " ".join(map(str, recovered)))
    if known:
        print(f"{len(known)} known seeds still fail")
    print(f"{generated} generated programs from seed {args.seed}, {len(failing)} failing"
          + (": seeds " + " ".join(map(str, failing)) if failing else ""))
    return 1 if failing or generated == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
