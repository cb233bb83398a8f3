"""Writes a benchmark source, and optionally the same program for gpasm.

generate.py --instructions N --out FILE [--gpasm-out FILE] [--label-every K]
            [--defines D] [--jump-labels J] [--org-every M] [--named-operands]

Instructions of every form; a label every K instructions; D defined names
spread through the source, so that operands name some before and some after
their definition; CALL and GOTO name labels before and after their line
(any of the first J labels, or all); a comment line and a blank line every
ten instructions. With --org-every the location counter goes back to 0
every M instructions, so that every label address fits CALL and GOTO.
With --named-operands literals, destinations and bit numbers are defined
names too, so that nearly every operand is looked up and replaced.
"""
import argparse
import random

REGISTER_DIRECTION = ["ADDWF", "ANDWF", "COMF", "DECF", "DECFSZ", "INCF", "INCFSZ", "IORWF",
                      "MOVF", "RLF", "RRF", "SUBWF", "SWAPF", "XORWF"]
REGISTER_BIT = ["BCF", "BSF", "BTFSC", "BTFSS"]
LITERAL = ["ADDLW", "ANDLW", "IORLW", "MOVLW", "RETLW", "SUBLW", "XORLW"]
NO_OPERAND = ["NOP", "CLRWDT", "RETURN", "SLEEP", "RETFIE", "CLRW"]


def program(args, rng):
    """Yields (this toolchain's line, gpasm's line or None)."""
    n = args.instructions
    labels = max(1, (n + args.label_every - 1) // args.label_every)
    jump_labels = min(labels, args.jump_labels or labels)
    define_every = max(1, n // args.defines)
    defined = 0
    named = args.named_operands
    if named:
        yield "#DEF W 0", "W equ 0"
        yield "#DEF F 1", "F equ 1"
        for b in range(8):
            yield f"#DEF B{b} {b}", f"B{b} equ {b}"
    for i in range(n):
        if args.org_every and i % args.org_every == 0:
            yield "#ORG 0", None
        if i % args.label_every == 0:
            yield f"#LBL L{i // args.label_every}", f"L{i // args.label_every}:"
        if i % define_every == 0 and defined < args.defines:
            value = 0x20 + defined % 96
            yield f"#DEF R{defined} {value:02X}", f"R{defined} equ 0x{value:02X}"
            defined += 1
        if i % 10 == 5:
            yield "// a comment line between instructions", "; a comment line"
        if i % 10 == 9:
            yield "", ""
        register = f"R{rng.randrange(args.defines)}"
        form = i % 8
        if form in (0, 1):
            m, d = rng.choice(REGISTER_DIRECTION), rng.randrange(2)
            d = "WF"[d] if named else d
            yield f"        {m} {register} {d}", f"\t{m.lower()} {register}, {d}"
        elif form == 2:
            m, b = rng.choice(REGISTER_BIT), rng.randrange(8)
            b = f"B{b}" if named else b
            yield f"        {m} {register} {b}", f"\t{m.lower()} {register}, {b}"
        elif form == 3:
            m = rng.choice(["CLRF", "MOVWF"])
            yield f"        {m} {register}", f"\t{m.lower()} {register}"
        elif form in (4, 5):
            m, k = rng.choice(LITERAL), rng.randrange(256)
            if named:
                # a register name's text is two hex digits, as a literal is
                yield f"        {m} {register}", f"\t{m.lower()} {register}"
            else:
                yield f"        {m} {k:02X}", f"\t{m.lower()} 0x{k:02X}"
        elif form == 6:
            m, target = rng.choice(["CALL", "GOTO"]), f"L{rng.randrange(jump_labels)}"
            yield f"        {m} {target}", f"\t{m.lower()} {target}"
        else:
            m = rng.choice(NO_OPERAND)
            yield f"        {m}", f"\t{m.lower()}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--instructions", type=int, required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--gpasm-out")
    parser.add_argument("--label-every", type=int, default=20)
    parser.add_argument("--defines", type=int, default=5000)
    parser.add_argument("--jump-labels", type=int, default=0)
    parser.add_argument("--org-every", type=int, default=0)
    parser.add_argument("--named-operands", action="store_true")
    args = parser.parse_args()
    pairs = list(program(args, random.Random(args.instructions)))
    with open(args.out, "w") as f:
        f.write("".join(ours + "\n" for ours, _ in pairs))
    if args.gpasm_out:
        with open(args.gpasm_out, "w") as f:
            f.write("\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302, -306\n\torg 0\n")
            f.write("".join(theirs + "\n" for _, theirs in pairs if theirs is not None))
            f.write("\tend\n")


if __name__ == "__main__":
    main()
