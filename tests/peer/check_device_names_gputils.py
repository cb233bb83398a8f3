"""The registers, bits and configuration fields of the device table against
gputils' header of each part: every name the header defines (registers, bits,
configuration symbols, W, F and the rest) is one of headerNames with the same
value, and headerNames has no name the header lacks; each bit listed under a
register's heading in the header is that register's bit in the table, by the
register's name or a second name of it at the same address; and every
configuration symbol is 3FFF with its field's bits set to its value's.

Usage: check_device_names_gputils.py DEVICE_TABLE_PRINTER"""
import os
import re
import sys

from peer_common import require_tools, run

HEADERS = "/usr/share/gputils/header"
EQU = re.compile(r"^\s*(\w+)\s+EQU\s+H'([0-9A-Fa-f]+)'", re.I)
HEADING = re.compile(r"-----\s*(\w+)\s+Bits")

# Headers without headings for their bits: the registers whose bits follow,
# each group's first name on the left.
UNHEADED = {"16C84": {"IRP": "STATUS", "GIE": "INTCON", "NOT_RBPU": "OPTION_REG",
                      "EEIF": "EECON1"}}


def printed(printer, mode):
    result = run([printer, mode])
    if result.returncode != 0:
        sys.exit(f"FAIL: {printer} {mode} exited {result.returncode}")
    rows = {}
    for line in result.stdout.decode().splitlines():
        part, *rest = line.split()
        rows.setdefault(part, []).append(rest)
    return rows


def read_header(part):
    """{name: value} of every EQU, and [(heading, name, value)] of the bits."""
    names, bits = {}, []
    heading, in_config = None, False
    unheaded = UNHEADED.get(part, {})
    with open(os.path.join(HEADERS, f"p{part.lower()}.inc"), errors="replace") as f:
        for line in f:
            m = HEADING.search(line)
            if m:
                heading = m.group(1)
                continue
            if "CONFIG" in line and "Options" in line or re.match(r"\s*_CONFIG", line):
                in_config = True
            m = EQU.match(line)
            if not m:
                continue
            name, value = m.group(1), int(m.group(2), 16)
            heading = unheaded.get(name, heading)
            if name in names and names[name] != value:
                sys.exit(f"FAIL: {part}'s header gives {name} twice")
            names[name] = value
            if heading and not in_config:
                bits.append((heading, name, value))
    return names, bits


def main():
    require_tools("gpasm")
    printer = sys.argv[1]
    ours = {part: {name: int(value, 16) for name, value in rows}
            for part, rows in printed(printer, "names").items()}
    registers = printed(printer, "registers")
    config = printed(printer, "config")
    failures, checked = [], 0
    for part in sorted(ours):
        header, header_bits = read_header(part)
        table = ours[part]
        for name in sorted(set(header) | set(table)):
            checked += 1
            if name not in table:
                failures.append(f"{part}: the header's {name} = {header[name]:X} is not in the table")
            elif name not in header:
                failures.append(f"{part}: the table's {name} = {table[name]:X} is not in the header")
            elif header[name] != table[name]:
                failures.append(f"{part}: {name} is {table[name]:X} in the table, "
                                f"{header[name]:X} in the header")
        # a bit under a register's heading: a bit of that register (or of the
        # register at its address), or a second name of one of its bits
        bits_of = {}
        for name, addresses, _, _, bits in registers[part]:
            if "!" in name + addresses:  # the printer's mark: a query disagrees with the row
                failures.append(f"{part}: findRegister or registerAt misses {name} {addresses}")
                name, addresses = name.rstrip("!"), addresses.replace("!", "")
            names = {} if bits == "-,-,-,-,-,-,-,-" else dict(
                (b, i) for i, b in enumerate(bits.split(",")) if b != "-")
            bits_of[name] = (int(addresses.split(",")[0], 16), names)
        at = {address: name for name, (address, _) in bits_of.items()}
        for heading, name, value in header_bits:
            checked += 1
            register = heading if heading in bits_of else at.get(header.get(heading))
            if register is None:
                failures.append(f"{part}: the header's heading {heading} is no register of the table")
                continue
            own = bits_of[register][1]
            if name in own and own[name] != value:
                failures.append(f"{part}: {name} is bit {own[name]} of {register} in the table, "
                                f"{value} in the header")
            elif name not in own and value not in own.values() and own:
                failures.append(f"{part}: {register} has no bit {value} ({name}) in the table")
        # configuration symbols: 3FFF with the field's bits set to the value's
        for field, word, mask, *values in config[part]:
            for value in values:
                _, bits, symbols = value.split("=")
                word_value = (0x3FFF & ~int(mask, 16)) | int(bits, 16)
                for symbol in symbols.split("|"):
                    checked += 1
                    if header.get(symbol) != word_value:
                        failures.append(f"{part}: {symbol} ({field}) is {word_value:X} in the "
                                        f"table, {header.get(symbol, 'absent')} in the header")
    for failure in failures:
        print("FAIL " + failure)
    print(f"{checked} names of {len(ours)} parts checked against gputils' headers, "
          f"{len(failures)} wrong")
    return 1 if failures or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
