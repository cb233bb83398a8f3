"""Writes benchmark sources: generate.py LINES OUT [--gpasm OUT_GPASM]

Instructions of every form, one label per 20 instructions, defined names
spread through the source (so operands name some before and some after
their definition), labels used before and after their line, comments and
blank lines. With --gpasm the same program is also written in gpasm's syntax.
"""
import random
import sys

REGISTER_DIRECTION = ["ADDWF", "ANDWF", "COMF", "DECF", "DECFSZ", "INCF", "INCFSZ", "IORWF",
                      "MOVF", "RLF", "RRF", "SUBWF", "SWAPF", "XORWF"]
REGISTER_BIT = ["BCF", "BSF", "BTFSC", "BTFSS"]
LITERAL = ["ADDLW", "ANDLW", "IORLW", "MOVLW", "RETLW", "SUBLW", "XORLW"]
NO_OPERAND = ["NOP", "CLRWDT", "RETURN", "SLEEP", "RETFIE", "CLRW"]


def program(lines, defines, rng):
    """Yields (ours, gpasm) line pairs; gpasm is None where it has no line."""
    instructions = lines * 20 // 25          # the rest: labels, defines, comments, blanks
    labels = max(1, instructions // 20)
    define_every = max(1, instructions // defines)
    defined = 0
    for i in range(instructions):
        if i % 20 == 0:
            yield f"#LBL L{i // 20}", f"L{i // 20}:"
        if i % define_every == 0 and defined < defines:
            yield f"#DEF R{defined} {0x20 + defined % 96:02X}", f"R{defined} equ 0x{0x20 + defined % 96:02X}"
            defined += 1
        if i % 10 == 5:
            yield "// a comment line between instructions", "; a comment line"
        if i % 10 == 9:
            yield "", ""
        register = f"R{rng.randrange(defines)}"
        form = i % 8
        if form in (0, 1):
            m = rng.choice(REGISTER_DIRECTION)
            d = rng.randrange(2)
            yield f"        {m} {register} {d}", f"\t{m.lower()} {register}, {d}"
        elif form == 2:
            m = rng.choice(REGISTER_BIT)
            b = rng.randrange(8)
            yield f"        {m} {register} {b}", f"\t{m.lower()} {register}, {b}"
        elif form == 3:
            m = rng.choice(["CLRF", "MOVWF"])
            yield f"        {m} {register}", f"\t{m.lower()} {register}"
        elif form in (4, 5):
            m = rng.choice(LITERAL)
            k = rng.randrange(256)
            yield f"        {m} {k:02X}", f"\t{m.lower()} 0x{k:02X}"
        elif form == 6:
            m = rng.choice(["CALL", "GOTO"])
            target = f"L{rng.randrange(labels)}"
            yield f"        {m} {target}", f"\t{m.lower()} {target}"
        else:
            m = rng.choice(NO_OPERAND)
            yield f"        {m}", f"\t{m.lower()}"


def main():
    lines, out = int(sys.argv[1]), sys.argv[2]
    gpasm_out = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--gpasm" else None
    defines = int(sys.argv[5]) if len(sys.argv) > 5 else 5000
    rng = random.Random(lines)
    pairs = list(program(lines, defines, rng))
    with open(out, "w") as f:
        f.write("".join(ours + "\n" for ours, _ in pairs))
    if gpasm_out:
        # CALL and GOTO reach 2K words: labels past the page are taken modulo the page
        with open(gpasm_out, "w") as f:
            f.write("\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302, -306\n\torg 0\n")
            f.write("".join(theirs + "\n" for _, theirs in pairs if theirs is not None))
            f.write("\tend\n")


if __name__ == "__main__":
    main()
