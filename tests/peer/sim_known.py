"""Where gpsim 0.31 departs from the data sheets in the state it dumps: the
known differences between its answers and pic14sim's, as rows of data.

A row names the parts it holds for (None: every part), the addresses of the
dump it touches, and what gpsim shows there given pic14sim's value; the
comparison expects exactly that, so that a row stays as narrow as the fault,
and a row that never makes a difference in a run fails it, so that a change
on either side is seen."""
from dataclasses import dataclass
from typing import Callable, Optional

from peer_common import ranges_text as ranges

BANK = 0x80


@dataclass(frozen=True)
class Difference:
    """One known difference of gpsim's dump from the data sheet's state."""
    key: str
    reason: str
    where: str  # "ram", "eeprom", or "absent": addresses gpsim has no register at
    addresses: Callable  # (banks) -> set of addresses
    parts: Optional[frozenset] = None
    theirs: Callable = None  # (our value, our State) -> gpsim's value; unused for "absent"

    def holds_for(self, part):
        return self.parts is None or part in self.parts


def every_bank(offset):
    return lambda banks: {b * BANK + offset for b in range(banks)}


STATE_DIFFERENCES = [
    Difference(
        "PCL one ahead",
        "gpsim's dump shows PCL as the low byte of PC + 1, the fetch after next; "
        "the data sheets' PCL is the low byte of the PC (an instruction reading "
        "PCL reads its own address + 1, which is the PC while it runs)",
        "ram", every_bank(0x02), theirs=lambda ours, state: (state.pc + 1) & 0xFF),
    Difference(
        "16F886 110-11F",
        "gpsim's 16F886 lacks 110-11F, which the data sheet (368 bytes of RAM, 110-16F "
        "in bank 2) gives it",
        "absent", lambda banks: set(range(0x110, 0x120)), parts=frozenset({"16F886"})),
    Difference(
        "16F690 EEPROM not loaded",
        "gpsim's 16F690 does not load the data EEPROM from the image's 2100 records "
        "(not gpasm's either); every byte reads 00",
        "eeprom", lambda banks: set(range(256)), parts=frozenset({"16F690"}),
        theirs=lambda ours, state: 0x00),
    Difference(
        "GIE after RETFIE",
        "gpsim's RETFIE does not set GIE (INTCON bit 7); the data sheets' RETFIE "
        "returns and sets it",
        "ram", every_bank(0x0B), theirs=lambda ours, state: ours & 0x7F),
]


class Comparison:
    """Compares States of pic14sim and gpsim through the table of rows."""

    def __init__(self, rows):
        self.rows = rows
        self.used = set()
        self.checked = 0
        self.failures = []

    def compare(self, part, banks, what, ours, theirs):
        """Records the faults of one pair of States; returns their count."""
        before = len(self.failures)
        self.checked += 1
        rows = [r for r in self.rows if r.holds_for(part)]
        absent = set()
        for row in rows:
            if row.where == "absent":
                absent |= row.addresses(banks)
        only_ours = set(ours.ram) - set(theirs.ram)
        only_theirs = set(theirs.ram) - set(ours.ram)
        if only_ours != absent & set(ours.ram) or only_theirs:
            self.fail(what, f"addresses only pic14sim has: {ranges(only_ours - absent)}, "
                            f"only gpsim has: {ranges(only_theirs)}")
        for row in rows:
            if row.where == "absent" and only_ours & row.addresses(banks):
                self.used.add(row.key)
        self.compare_cells(part, banks, what, "ram", ours.ram, theirs.ram, ours, rows)
        self.compare_cells(part, banks, what, "eeprom", ours.eeprom, theirs.eeprom, ours, rows)
        for name in ("w", "pc", "cycles"):
            a, b = getattr(ours, name), getattr(theirs, name)
            if a != b:
                self.fail(what, f"{name.upper()}: pic14sim {a:X}, gpsim {b:X}")
        return len(self.failures) - before

    def compare_cells(self, part, banks, what, where, ours, theirs, state, rows):
        rows = [r for r in rows if r.where == where]
        covered = {}
        for row in rows:
            for address in row.addresses(banks):
                covered.setdefault(address, []).append(row)
        for address in sorted(set(ours) & set(theirs)):
            expected = ours[address]
            for row in covered.get(address, []):
                expected = row.theirs(expected, state)
            if theirs[address] != expected:
                note = ("" if expected == ours[address]
                        else f", known to show {expected:02X}")
                self.fail(what, f"{where} {address:03X}: pic14sim {ours[address]:02X}, "
                                f"gpsim {theirs[address]:02X}{note}")
            elif expected != ours[address]:
                for row in covered[address]:
                    self.used.add(row.key)
        if where == "eeprom" and set(ours) != set(theirs):
            self.fail(what, f"EEPROM sizes: pic14sim {len(ours)}, gpsim {len(theirs)}")

    def fail(self, what, text):
        self.failures.append(f"{what}: {text}")

    def finish(self, required=None):
        """Prints the faults and the rows met; 1 when anything is wrong. Rows
        in required (default: all) must each have made a difference."""
        keys = {r.key for r in self.rows} if required is None else set(required)
        for key in sorted(keys - self.used):
            self.failures.append(f"known difference \"{key}\" was not met")
        for failure in self.failures[:60]:
            print("FAIL " + failure)
        if len(self.failures) > 60:
            print(f"... and {len(self.failures) - 60} more")
        for row in self.rows:
            if row.key in self.used:
                print(f"known difference, {row.key}: {row.reason}")
        print(f"{self.checked} states compared with gpsim, {len(self.used)} known differences met, "
              f"{len(self.failures)} faults")
        return 1 if self.failures or self.checked == 0 else 0

