"""CALL and GOTO to every page of a part with more than 1K words, written by
pic14asm -p and by gpasm: the words must be equal, wherever the instruction
itself stands, by label and by number."""
import os
import sys
import tempfile

from peer_common import read_hex, require_tools, run

# part: (gpasm's name, program words)
PARTS = {"16F877A": ("16f877a", 8192), "16F628A": ("16f628a", 2048)}
# where the jumps stand: the first page and, where the part has it, the last
PLACES = (0, 1536, 7000)


def targets(words):
    """Targets around every 1K and page boundary, and the last word."""
    found = set()
    for edge in range(1024, words, 1024):
        found |= {edge - 1, edge, edge + 1}
    found |= {words - 1, words // 2 + 3}
    return sorted(found)


def sources(words):
    """Our source and gpasm's, with the same jumps in the same places."""
    ours, theirs = ["#CNF 2007 3FF2\n"], []
    for place in (p for p in PLACES if p + 64 < words):
        ours.append(f"#ORG {place}\n")
        theirs.append(f"\torg {place}\n")
        for target in targets(words):
            for mnemonic in ("CALL", "GOTO"):
                ours.append(f"{mnemonic} {target}\n")
                theirs.append(f"\t{mnemonic.lower()} {target}\n")
    # a label far up, jumped to by name from below it
    label = words - 5
    ours += ["#ORG 100\n", "CALL FAR\n", "GOTO FAR\n", f"#ORG {label}\n", "#LBL FAR\n", "RETURN\n"]
    theirs += ["\torg 100\n", "\tcall far\n", "\tgoto far\n", f"\torg {label}\n", "far\n",
               "\treturn\n"]
    return "".join(ours), "".join(theirs)


def main():
    bin_dir = sys.argv[1]
    require_tools("gpasm")
    failures = []
    compared = 0
    with tempfile.TemporaryDirectory() as work:
        for part, (gpasm_name, words) in PARTS.items():
            ours, theirs = sources(words)
            ours_path = os.path.join(work, f"far{part}.asm")
            theirs_path = os.path.join(work, f"gp{part}.asm")
            with open(ours_path, "w") as out:
                out.write(ours)
            with open(theirs_path, "w") as out:
                out.write(f"\tprocessor {gpasm_name}\n\tradix dec\n\terrorlevel -306\n{theirs}\tend\n")
            result = run([os.path.join(bin_dir, "pic14asm"), "-p", part, "-w", "-o", work, ours_path])
            if result.returncode != 0:
                sys.exit(f"FAIL: pic14asm -p {part} exited {result.returncode}: "
                         f"{result.stderr[:1000]!r}")
            gp_hex = os.path.join(work, f"gp{part}.hex")
            result = run(["gpasm", "-o", gp_hex, theirs_path])
            if result.returncode != 0:
                sys.exit(f"FAIL: gpasm {part}: {result.stdout[:1000]!r}")
            mine = read_hex(os.path.join(work, f"far{part}.hex"))
            gpasm = read_hex(gp_hex)
            for address in sorted(a for a in gpasm if a < words):
                compared += 1
                if mine.get(address) != gpasm[address]:
                    failures.append(f"{part} at {address}: ours {mine.get(address)}, "
                                    f"gpasm {gpasm[address]:04X}")
            extra = sorted(a for a in mine if a < words and a not in gpasm)
            failures += [f"{part}: a word at {a} that gpasm has not" for a in extra]
    if compared < 100:
        sys.exit(f"FAIL: only {compared} words compared")
    if failures:
        print("\n".join(failures[:40]))
        sys.exit(f"FAIL: {len(failures)} of {compared} words differ from gpasm's")
    print(f"{compared} CALL and GOTO words equal to gpasm's")


if __name__ == "__main__":
    main()
