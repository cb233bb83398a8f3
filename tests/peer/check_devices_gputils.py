"""The device table against what gputils knows of each part: the header file
(__MAXRAM, __BADRAM, the configuration word symbols, the core registers),
`gpasm -p PART -s` (program size, banks, configuration words, EEPROM, common
RAM, and the fields and options of its `config` directive) and the linker
script's SHAREBANK lines.

Usage: check_devices_gputils.py DEVICE_TABLE_PRINTER"""
import os
import re
import sys

from peer_common import Facts, address_set, read_device_table, require_tools, run

HEADERS = "/usr/share/gputils/header"
LINKER_SCRIPTS = "/usr/share/gputils/lkr"
BANK = 0x80
CORE = {"INDF": 0x00, "PCL": 0x02, "STATUS": 0x03, "FSR": 0x04, "PCLATH": 0x0A, "INTCON": 0x0B}


def mirrors(offsets, banks):
    return {o + BANK * b for o in offsets for b in range(banks)}


# Where gputils and the data sheets disagree, the table follows the data sheet
# (and gpsim, whose models agree with it here).
_F87XA = ("the 16F873/874 and 16F873A/874A data sheets map 120-17F to 20-7F and 1A0-1FF "
          "to A0-FF: F0-FF is RAM of its own (96 bytes in each of banks 0 and 1, 192 in all), "
          "so no general RAM is the same in all four banks")
KNOWN = {
    (part, fact): (delta, _F87XA)
    for part in ("16F873", "16F874", "16F873A", "16F874A")
    for fact, delta in (("common RAM", set(range(0x70, 0x80))),
                        ("SHAREBANK", mirrors(range(0x70, 0x80), 4)))
}
KNOWN[("16F819", "SHAREBANK")] = (
    set(range(0x20, 0x70)) | set(range(0x1A0, 0x1F0)),
    "the linker script also shares 20-6F with 1A0-1EF, RAM that banks 0 and 3 have in common "
    "but banks 1 and 2 do not")
KNOWN[("16C84", "SHAREBANK")] = (
    mirrors(range(0x0C, 0x30), 2),
    "the linker script gives 0C-2F to bank 0 only; the 16C84 data sheet maps 8C-AF onto it")
# gpasm 1.5 prints no properties for these parts; their header and linker
# script are still checked
NO_PROPERTIES = {"16C84": "gpasm -s: no entries in its config db"}


def gpasm_properties(part):
    """{label: [values]} from gpasm's processor properties."""
    result = run(["gpasm", "-p", part.lower(), "-s"])
    if result.returncode != 0:
        return None
    properties = {}
    for line in result.stdout.decode(errors="replace").splitlines():
        label, colon, value = line.partition(":")
        if colon:
            properties.setdefault(label.strip(), []).append(value.strip())
    # for a part it does not know, gpasm lists every part it knows and exits 0
    names = properties.get("Names", [])
    if len(names) != 1 or part.lower() not in names[0].split(", "):
        return None
    return properties


def gpasm_config_db(part):
    """{field: (word, {option: bits})} from gpasm's processor properties:
    the names that gpasm's `config FIELD=OPTION` takes."""
    db, word, field = {}, -1, None
    for line in run(["gpasm", "-p", part.lower(), "-s"]).stdout.decode(errors="replace").splitlines():
        if re.match(r"\s*Config Word\s*:", line):
            word += 1
        elif m := re.match(r"\s*Directive:\s*(\w+)", line):
            field = m.group(1)
            db[field] = (word, {})
        elif (m := re.match(r"\s*Option:\s*(\w+)\s*=\s*0x([0-9A-Fa-f]+)", line)) and field:
            db[field][1][m.group(1)] = int(m.group(2), 16)
    return db


def read_config_fields(printer):
    """Part -> {field: (word, mask, {value: (bits, [symbols])})}, from the printer."""
    fields = {}
    for line in run([printer, "config"]).stdout.decode().splitlines():
        part, field, word, mask, *values = line.split()
        fields.setdefault(part, {})[field] = (int(word), int(mask, 16), {
            name: (int(bits, 16), symbols.split("|"))
            for name, bits, symbols in (v.split("=") for v in values)})
    return fields


def check_config_db(facts, name, ours):
    """Every field and option of gpasm's `config` directive is the table's,
    with the same word and bits: an option is a value's name, or the FIELD_
    of one of its symbols."""
    db = gpasm_config_db(name)
    facts.equal(name, "configuration fields in gpasm", sorted(ours), sorted(db))
    for field, (word, options) in sorted(db.items()):
        if field not in ours:
            continue
        our_word, _, values = ours[field]
        facts.equal(name, f"word of {field}", our_word, word)
        spelled = {}
        for value, (bits, symbols) in values.items():
            spelled[value] = bits
            for symbol in symbols:
                if symbol.upper().startswith(f"_{field}_"):
                    spelled[symbol[len(field) + 2:].upper()] = bits
        for option, bits in sorted(options.items()):
            facts.equal(name, f"{field}={option}", spelled.get(option.upper()), bits)
        facts.equal(name, f"values of {field}", sorted(b for b, _ in values.values()),
                    sorted(set(options.values())))


def hex_range(text):
    """"0x70 - 0x7F" -> the set of its addresses."""
    first, last = (int(x, 16) for x in text.split("-"))
    return set(range(first, last + 1))


def header_facts(text):
    equ = {name.upper(): int(value, 16)
           for name, value in re.findall(r"^\s*(\w+)\s+EQU\s+H'([0-9A-Fa-f]+)'", text, re.M)}
    maxram = re.search(r"__MAXRAM\s+H'([0-9A-Fa-f]+)'", text)
    bad = set()
    # one range or a list of them a line: __BADRAM H'07', H'30'-H'7F', H'87'
    for listed in re.findall(r"__BADRAM\s+([^;\n]*)", text):
        for first, last in re.findall(r"H'([0-9A-Fa-f]+)'(?:\s*-\s*H'([0-9A-Fa-f]+)')?", listed):
            bad |= set(range(int(first, 16), int(last or first, 16) + 1))
    config = sorted(v for k, v in equ.items() if re.fullmatch(r"_CONFIG[12]?", k))
    return equ, (int(maxram.group(1), 16) if maxram else None), bad, config


def sharebank(path):
    """The addresses of the SHAREBANK lines that are not commented out."""
    shared = set()
    with open(path) as f:
        for line in f:
            m = re.match(r"\s*SHAREBANK\s.*START=0x([0-9A-Fa-f]+)\s+END=0x([0-9A-Fa-f]+)", line)
            if m:
                shared |= set(range(int(m.group(1), 16), int(m.group(2), 16) + 1))
    return shared


def check_part(facts, name, row, fields):
    properties = gpasm_properties(name)
    header_path = os.path.join(HEADERS, f"p{name.lower()}.inc")
    if not os.path.exists(header_path) or (properties is None) != (name in NO_PROPERTIES):
        facts.failures.append(f"{name}: gputils knows no such part")
        return
    with open(header_path, errors="replace") as f:
        equ, maxram, bad, config = header_facts(f.read())
    banks = int(row["banks"])
    ours_bad = address_set(row["badram"])
    ours_shared = address_set(row["shared"])
    if properties is None:
        print(f"known difference, {name}: {NO_PROPERTIES[name]}; header and linker script only")
        check_header(facts, name, row, equ, maxram, bad, config, banks, ours_bad, ours_shared)
        return

    facts.equal(name, "program words", int(row["program"]),
                int(properties["Program Size"][0].split()[0]))
    eeprom = properties.get("EEPROM Range")
    facts.equal(name, "EEPROM bytes", int(row["eeprom"]), len(hex_range(eeprom[0])) if eeprom else 0)
    facts.equal(name, "configuration words in gpasm", row["config"], ",".join(
        re.match(r"address = 0x0*([0-9A-Fa-f]+)", w).group(1).upper()
        for w in properties.get("Config Word", [])))
    facts.equal(name, "configuration words' start in gpasm", row["start"], ",".join(
        f'{int(re.search(r"default = 0x([0-9A-Fa-f]+)", w).group(1), 16) & 0x3FFF:X}'
        for w in properties.get("Config Word", [])))
    facts.equal(name, "banks", banks, int(properties["Bank Number"][0]))
    facts.equal(name, "highest RAM address in gpasm", int(row["maxram"], 16),
                int(properties["Max. RAM Addr."][0], 16))
    check_header(facts, name, row, equ, maxram, bad, config, banks, ours_bad, ours_shared)
    check_config_db(facts, name, fields)
    common = properties.get("Common RAM")
    facts.same_set(name, "common RAM", ours_shared, hex_range(common[0]) if common else set())


def check_header(facts, name, row, equ, maxram, bad, config, banks, ours_bad, ours_shared):
    """The facts that the header and the linker script give."""
    facts.equal(name, "configuration words in the header", row["config"],
                ",".join(f"{a:X}" for a in config))
    facts.equal(name, "__MAXRAM", int(row["maxram"], 16), maxram)
    facts.same_set(name, "__BADRAM", ours_bad, bad)
    # what hasDataAddress answers, over every bank
    facts.same_set(name, "addresses without a register", address_set(row["missing"]),
                   {a for a in range(banks * BANK) if a in bad or a > maxram})
    script = os.path.join(LINKER_SCRIPTS, f"{name.lower()}_g.lkr")
    if os.path.exists(script):
        facts.same_set(name, "SHAREBANK", mirrors(ours_shared, banks), sharebank(script))
    # the core registers: named at their offsets by the header, present in every bank
    core_seen = {offset for register, offset in CORE.items() if equ.get(register) == offset}
    core_present = {o for o in core_seen
                    if all(a <= maxram and a not in bad for a in mirrors({o}, banks))}
    facts.same_set(name, "core registers in every bank", set(CORE.values()), core_present)
    # what isSameInEveryBank answers
    facts.same_set(name, "same register in every bank", address_set(row["same"]),
                   set(CORE.values()) | ours_shared)


def main():
    require_tools("gpasm")
    table = read_device_table(sys.argv[1])
    facts = Facts("gputils", KNOWN)
    fields = read_config_fields(sys.argv[1])
    for name, row in table.items():
        check_part(facts, name, row, fields.get(name, {}))
    return facts.finish(len(table))


if __name__ == "__main__":
    sys.exit(main())
