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
from mpasm_generator import included_files, newline_of, program, text
from peer_common import require_tools

REFUSED = "gpasm refuses"
TIMEOUT = 3  # seconds: these programs import in milliseconds

# Seeds known to fail against the importer of today, with the first fault
# each showed.  A known seed that passes again is reported without failing
# the test, so that the importer's fixes can land before this table is
# brought up to date (--print-known writes it anew).
KNOWN_SEEDS = {
}


def kind_of(faults):
    """What a failure is about, without its numbers and places: a cut-down
    program must keep failing for the same reason."""
    if not faults:
        return None
    first = faults[0].split(" differs")[0]
    first = re.sub(r"\S*\.asm:\d+:\d+: ", "", first)
    return re.sub(r"\b[0-9A-Fa-f]*[0-9][0-9A-Fa-f]*\b", "N", first)[:60]


class Runner:
    """Writes generated programs into a scratch folder and compares them."""

    def __init__(self, bin_dir, work):
        self.bin_dir, self.work, self.runs = bin_dir, work, 0

    def faults(self, seed, pieces):
        self.runs += 1
        path = os.path.join(self.work, f"seed{seed}-{self.runs}.asm")
        with open(path, "wb") as out:
            out.write(text(pieces, newline_of(seed)).encode("latin-1"))
        for name, lines in included_files(seed).items():
            with open(os.path.join(self.work, name), "wb") as out:
                out.write(text([lines], newline_of(seed)).encode("latin-1"))
        return compare(self.bin_dir, path, self.work, TIMEOUT)

    def shrink(self, seed, pieces, kind, deadline):
        """Drops pieces, then lines of pieces, while the fault stays."""
        def still_fails(candidate):
            found = self.faults(seed, candidate)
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
    parser.add_argument("--count", type=int, default=400)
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
            found = runner.faults(seed, pieces)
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
            print(f"FAIL seed {seed} ({pieces[0][1].strip()}): " + "; ".join(found))
            small = pieces
            if args.shrink_seconds > 0 and len(failing) < args.shrink_count:
                small = runner.shrink(seed, pieces, kind_of(found),
                                      time.monotonic() + args.shrink_seconds)
                print("     cut down to:")
                print("".join("     | " + line + "\n" for line in text(small).splitlines()), end="")
                print("     " + "; ".join(runner.faults(seed, small)))
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                for suffix, kept in (("", pieces), ("-small", small)):
                    with open(os.path.join(args.keep, f"seed{seed}{suffix}.asm"), "wb") as out:
                        out.write(text(kept, newline_of(seed)).encode("latin-1"))
                for name, lines in included_files(seed).items():
                    with open(os.path.join(args.keep, name), "wb") as out:
                        out.write(text([lines], newline_of(seed)).encode("latin-1"))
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
