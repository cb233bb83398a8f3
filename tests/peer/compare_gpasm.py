"""Every instruction word of the set, assembled by this toolchain and by
gpasm, must be equal (CLRW aside, a documented difference), and gpdasm must
read this toolchain's HEX back as the same instructions."""
import os
import re
import sys
import tempfile

from peer_common import assemble, read_hex, require_tools, run

CLRW_OURS = 0x0100   # every don't-care bit 0
CLRW_GPASM = 0x0103
MAX_WORDS = 8192

REGISTER_DIRECTION = ["ADDWF", "ANDWF", "COMF", "DECF", "DECFSZ", "INCF", "INCFSZ", "IORWF",
                      "MOVF", "RLF", "RRF", "SUBWF", "SWAPF", "XORWF"]
REGISTER = ["CLRF", "MOVWF"]
REGISTER_BIT = ["BCF", "BSF", "BTFSC", "BTFSS"]
LITERAL = ["ADDLW", "ANDLW", "IORLW", "MOVLW", "RETLW", "SUBLW", "XORLW"]
ADDRESS = ["CALL", "GOTO"]
NO_OPERAND = ["CLRW", "NOP", "CLRWDT", "RETFIE", "RETURN", "SLEEP"]


def every_instruction():
    """(mnemonic, operand values, our operand texts, gpasm operand text)."""
    for m in REGISTER_DIRECTION:
        for f in range(128):
            for d in (0, 1):
                yield m, [f, d], f"{f:02X} {d}", f"0x{f:02X}, {d}"
    for m in REGISTER:
        for f in range(128):
            yield m, [f], f"{f:02X}", f"0x{f:02X}"
    for m in REGISTER_BIT:
        for f in range(128):
            for b in range(8):
                yield m, [f, b], f"{f:02X} {b}", f"0x{f:02X}, {b}"
    for m in LITERAL:
        for k in range(256):
            yield m, [k], f"{k:02X}", f"0x{k:02X}"
    for m in ADDRESS:
        for k in range(1024):
            yield m, [k], f"{k}", f"{k}"
    for m in NO_OPERAND:
        yield m, [], "", ""


def disassembly(path):
    """Word address -> (mnemonic, operand values) as gpdasm shows them."""
    result = run(["gpdasm", "-p", "p16f877a", path])
    if result.returncode != 0:
        sys.exit("FAIL: gpdasm: " + result.stderr.decode(errors="replace"))
    shown = {}
    for line in result.stdout.decode().splitlines():
        m = re.match(r"^([0-9a-f]{4}):\s+[0-9a-f]{4}\s+(\w+)\s*(.*)$", line)
        if m:
            operands = [int(x.strip(), 0) for x in m.group(3).split(",") if x.strip()]
            shown[int(m.group(1), 16)] = (m.group(2).upper(), operands)
    return shown


def main():
    bin_dir = sys.argv[1]
    require_tools("gpasm", "gpdasm")
    instructions = list(every_instruction())
    assert len(instructions) == 11782, len(instructions)
    compared = differing = clrw = disassembled = 0
    with tempfile.TemporaryDirectory() as work:
        for part, start in enumerate(range(0, len(instructions), MAX_WORDS)):
            chunk = instructions[start:start + MAX_WORDS]
            ours = os.path.join(work, f"all{part}.asm")
            theirs = os.path.join(work, f"gp{part}.asm")
            with open(ours, "w") as out:
                out.write("// every instruction word, part %d\n#ORG 0\n" % part)
                out.writelines(f"{m} {text}\n" for m, _, text, _ in chunk)
            with open(theirs, "w") as out:
                out.write("\tprocessor 16f877a\n\tradix dec\n\terrorlevel -302, -306\n\torg 0\n")
                out.writelines(f"\t{m.lower()} {text}\n" for m, _, _, text in chunk)
                out.write("\tend\n")
            our_words = read_hex(assemble(bin_dir, ours, work))
            result = run(["gpasm", "-o", os.path.join(work, f"gp{part}.hex"), theirs])
            if result.returncode != 0:
                sys.exit("FAIL: gpasm: " + result.stdout.decode(errors="replace")[:2000])
            their_words = read_hex(os.path.join(work, f"gp{part}.hex"))
            if set(our_words) != set(their_words) or len(our_words) != len(chunk):
                sys.exit(f"FAIL: part {part}: the two HEX files hold different addresses")
            shown = disassembly(os.path.join(work, f"all{part}.hex"))
            for address, (mnemonic, values, text, _) in enumerate(chunk):
                compared += 1
                mine, gp = our_words[address], their_words[address]
                if mnemonic == "CLRW":
                    clrw += 1
                    if (mine, gp) != (CLRW_OURS, CLRW_GPASM):
                        differing += 1
                        print(f"DIFF CLRW: {mine:04X} vs {gp:04X}")
                    expected_shown = ("DW", [CLRW_OURS])
                else:
                    if mine != gp:
                        differing += 1
                        print(f"DIFF {mnemonic} {text}: toolchain {mine:04X}, gpasm {gp:04X}")
                    expected_shown = (mnemonic, values)
                if shown.get(address) != expected_shown:
                    print(f"DISASSEMBLY {mnemonic} {text}: gpdasm shows {shown.get(address)}")
                    differing += 1
                else:
                    disassembled += 1
    print(f"compared {compared} words with gpasm: {differing} differ beyond the known CLRW "
          f"difference ({clrw} CLRW word); gpdasm read back {disassembled} of {compared}")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
