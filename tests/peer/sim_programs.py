"""Random programs for comparing two simulators: every instruction, banks,
indirect access through FSR and IRP, calls up to seven deep, skips, loops,
computed jumps through PCL and RETLW tables, CALL and GOTO into the second
2K page through PCLATH where the part has one, and the end at a known
label, END, where SLEEP stands.

Each program keeps to what both simulators can agree on without a stimulus:
no interrupt is enabled, the watchdog is off, registers written are general
RAM (directly or through INDF) and the latch of PORTB (GPIO on the 8-pin
parts), made all digital outputs first; TMR0 counts instruction cycles in
half the programs and is read, never written; STATUS is touched only by
the results of instructions and by BCF, BSF and the bit tests, and PCLATH
and PCL only by the computed jumps and the jumps between pages. The
generator tracks the bank and the location counter, so that every register
operand reaches RAM and no table crosses a 256-word boundary."""
import random
from dataclasses import dataclass

TABLE_ORIGIN = 768  # the RETLW tables, in the last 256 words of a 1K part
FAR_ORIGIN = 2048  # code in the second 2K page, on parts that have one
STATUS, FSR, PCLATH = 0x03, 0x04, 0x0A
BYTE_OPS = ["ADDWF", "ANDWF", "COMF", "DECF", "INCF", "IORWF", "MOVF", "RLF", "RRF", "SUBWF",
            "SWAPF", "XORWF"]
LITERAL_OPS = ["ADDLW", "ANDLW", "IORLW", "MOVLW", "SUBLW", "XORLW"]
SKIPS = ["DECFSZ", "INCFSZ", "BTFSC", "BTFSS"]


class Part:
    """What the generator needs of a part: its banks and its general RAM."""

    def __init__(self, name, banks, implemented, special, program_words=1024, registers=None,
                 port_clear=0):
        self.name = name
        self.port_clear = port_clear  # latch bits of the port the programs leave 0
        self.banks = banks
        self.program_words = program_words
        # the register name -> first address, for the port the programs drive
        self.registers = registers or {}
        self.port = self.registers.get("PORTB", self.registers.get("GPIO"))
        # general RAM: every address the part has that no special register takes
        self.ram = sorted(set(implemented) - set(special))
        self.by_bank = {b: [a for a in self.ram if a // 128 == b] for b in range(banks)}
        self.by_bank = {b: r for b, r in self.by_bank.items() if r}


class Generator:
    def __init__(self, part, seed, size):
        self.part = part
        self.rng = random.Random(seed)
        self.size = size
        self.lines = []
        self.pc = 0
        self.bank = 0
        self.labels = 0
        self.subroutines = []  # (label, lines) written after END
        self.tables = []
        self.far = []  # (label, lines) written in the second page
        self.written = set()  # special registers the program writes, by first address
        self.timer = False  # TMR0 counts instruction cycles: reads of it are in the mix
        self.counters = []  # loop counters in use: no random write may touch them

    # -- helpers -------------------------------------------------------------

    def emit(self, text):
        self.lines.append("        " + text)
        self.pc += 1

    def label(self, name):
        self.lines.append(f"#LBL {name}")

    def fresh(self, stem):
        self.labels += 1
        return f"{stem}{self.labels}"

    def select_bank(self, bank):
        """BCF/BSF on RP0 and RP1 to move from the tracked bank to bank."""
        for bit, name in ((5, "RP0"), (6, "RP1")):
            want = (bank >> (bit - 5)) & 1
            if (self.bank >> (bit - 5)) & 1 != want:
                self.emit(f"{'BSF' if want else 'BCF'} 03 {bit}")
        self.bank = bank

    def operand(self, address):
        """The register operand of a RAM address in the selected bank: its
        offset, or the offset with bit 7 set (80 to FF) now and then, which
        the instruction's 7-bit field drops."""
        offset = address % 128
        if self.rng.random() < 0.1:
            offset |= 0x80
        return f"{offset:02X}"

    def ram_here(self):
        """A RAM address of the selected bank, never a loop counter."""
        choices = [a for a in self.part.by_bank.get(self.bank, []) if a not in self.counters]
        return self.rng.choice(choices)

    def move_bank_sometimes(self):
        if self.rng.random() < 0.3:
            self.select_bank(self.rng.choice(sorted(self.part.by_bank)))

    # -- pieces of code -----------------------------------------------------

    def simple(self):
        """One instruction that neither jumps nor changes the bank."""
        if self.timer and self.bank == 0 and self.rng.random() < 0.08:
            # TMR0 as it counts, read to the cycle
            self.emit(f"{self.rng.choice(['MOVF', 'ADDWF', 'XORWF', 'SWAPF'])} 01 0")
            return
        r = self.rng.random()
        if r < 0.45:
            op = self.rng.choice(BYTE_OPS)
            self.emit(f"{op} {self.operand(self.ram_here())} {self.rng.randint(0, 1)}")
        elif r < 0.55:
            # reads of the core registers into W: the flags, the pointer, PCLATH
            source = self.rng.choice([STATUS, FSR, PCLATH])
            op = self.rng.choice(["MOVF", "SWAPF", "IORWF", "ADDWF", "XORWF", "COMF"])
            self.emit(f"{op} {source:02X} 0")
        elif r < 0.7:
            op = self.rng.choice(LITERAL_OPS)
            self.emit(f"{op} {self.rng.randint(0, 255):02X}")
        elif r < 0.78:
            self.emit(f"{self.rng.choice(['BCF', 'BSF'])} {self.operand(self.ram_here())} "
                      f"{self.rng.randint(0, 7)}")
        elif r < 0.86:
            # carry, digit carry and zero set or cleared by hand
            self.emit(f"{self.rng.choice(['BCF', 'BSF'])} 03 {self.rng.randint(0, 2)}")
        elif r < 0.87:
            self.emit(f"MOVWF {self.operand(self.ram_here())}")
        elif r < 0.9 and self.part.port is not None and self.bank == 0:
            # the port's latch, every pin an output: a read gives the pins,
            # and a read-modify-write writes them back
            op = self.rng.choice(BYTE_OPS + ["MOVWF", "CLRF", "BSF", "BCF"])
            keep = self.part.port_clear
            if op == "MOVWF" and keep:
                self.emit(f"ANDLW {0xFF & ~keep:02X}")
            if op in ("MOVWF", "CLRF"):
                self.emit(f"{op} {self.part.port:02X}")
            elif op in ("BSF", "BCF"):
                bit = self.rng.choice([b for b in range(8) if not keep >> b & 1])
                self.emit(f"{op} {self.part.port:02X} {bit}")
            else:
                # a result written back could set the bits kept clear
                self.emit(f"{op} {self.part.port:02X} {0 if keep else self.rng.randint(0, 1)}")
        elif r < 0.93:
            self.emit(f"CLRF {self.operand(self.ram_here())}")
        elif r < 0.96:
            self.emit("CLRW")
        elif r < 0.98:
            self.emit("NOP")
        else:
            self.emit("CLRWDT")

    def skip(self):
        """A skip over one instruction, or over a GOTO that leaps a few."""
        op = self.rng.choice(SKIPS)
        if op in ("BTFSC", "BTFSS"):
            register = STATUS if self.rng.random() < 0.4 else self.ram_here()
            self.emit(f"{op} {self.operand(register) if register != STATUS else '03'} "
                      f"{self.rng.randint(0, 7) if register != STATUS else self.rng.randint(0, 2)}")
        else:
            self.emit(f"{op} {self.operand(self.ram_here())} {self.rng.randint(0, 1)}")
        if self.rng.random() < 0.3:
            target = self.fresh("OVER")
            self.emit(f"GOTO {target}")
            for _ in range(self.rng.randint(0, 3)):
                self.simple()
            self.label(target)
        else:
            self.simple()

    def indirect(self):
        """FSR and IRP set to a RAM address, then INDF read and written; the
        pointer moves on by INCF or DECF while it stays in RAM."""
        ram = self.part.ram
        start = self.rng.choice(ram)
        self.emit(f"MOVLW {start & 0xFF:02X}")
        self.emit("MOVWF 04")
        if self.part.banks > 2:
            self.emit(f"{'BSF' if start >= 0x100 else 'BCF'} 03 7")
        at = start
        for _ in range(self.rng.randint(1, 4)):
            r = self.rng.random()
            if r < 0.6:
                op = self.rng.choice(BYTE_OPS)
                self.emit(f"{op} 00 {self.rng.randint(0, 1)}")
            elif r < 0.8:
                self.emit(f"{self.rng.choice(['MOVWF', 'CLRF'])} 00")
            else:
                self.emit(f"{self.rng.choice(['BCF', 'BSF', 'BTFSC', 'BTFSS'])} 00 "
                          f"{self.rng.randint(0, 7)}")
                if self.lines[-1].split()[0].startswith("BTFS"):
                    self.simple()
            step = self.rng.choice([1, -1])
            if at + step in ram and (at + step) // 256 == at // 256 and at + step not in self.counters:
                self.emit(f"{'INCF' if step == 1 else 'DECF'} 04 1")
                at += step

    def call(self, depth):
        """A CALL of a new subroutine that may call further, seven deep at
        most (the eighth level is the caller's)."""
        name = self.fresh("SUB")
        body = Generator(self.part, self.rng.random(), 0)
        body.bank = self.bank
        body.labels = self.labels + 1000 * (depth + 1)
        body.counters = list(self.counters)
        for _ in range(self.rng.randint(1, 5)):
            if depth < 6 and self.rng.random() < 0.25:
                body.call(depth + 1)
            else:
                body.simple()
        # the caller's bank is kept: the subroutine may not change it
        ending = self.rng.random()
        if ending < 0.5:
            body.emit("RETURN")
        elif ending < 0.8:
            body.emit(f"RETLW {self.rng.randint(0, 255):02X}")
        else:
            # with no interrupt enabled, RETFIE is a return that sets GIE
            body.emit("RETFIE")
        self.subroutines.append((name, body.lines))
        self.subroutines += body.subroutines
        self.tables += body.tables
        self.labels = max(self.labels, body.labels)
        self.emit(f"CALL {name}")

    def table_call(self):
        """W chooses one of four RETLW of a table at TABLE_ORIGIN and up."""
        name = self.fresh("TAB")
        self.tables.append((name, [self.rng.randint(0, 255) for _ in range(4)]))
        self.emit(f"MOVLW {TABLE_ORIGIN >> 8:02X}")
        self.emit("MOVWF 0A")
        self.emit(f"MOVF {self.operand(self.ram_here())} 0")
        self.emit("ANDLW 03")
        self.emit(f"CALL {name}")

    def computed_goto(self):
        """ADDWF PCL into a row of four GOTOs, PCLATH set to this page; NOPs
        first where the row would cross a 256-word boundary."""
        source = self.ram_here()
        # MOVLW, MOVWF, MOVF, ANDLW, ADDWF, four GOTOs
        while (self.pc + 4) // 256 != (self.pc + 9) // 256:
            self.emit("NOP")
        self.emit(f"MOVLW {(self.pc + 4) >> 8:02X}")
        self.emit("MOVWF 0A")
        self.emit(f"MOVF {self.operand(source)} 0")
        self.emit("ANDLW 03")
        self.emit("ADDWF 02 1")
        targets = [self.fresh("CASE") for _ in range(4)]
        join = self.fresh("JOIN")
        for target in targets:
            self.emit(f"GOTO {target}")
        for target in targets:
            self.label(target)
            for _ in range(self.rng.randint(0, 2)):
                self.simple()
            self.emit(f"GOTO {join}")
        self.label(join)

    def far_code(self):
        """A CALL or a GOTO into the second 2K page: PCLATH bit 3 set before,
        cleared after the return or before the GOTO back."""
        name = self.fresh("FAR")
        body = ["        " + line for line in self.far_lines()]
        self.emit("BSF 0A 3")
        if self.rng.random() < 0.5:
            self.emit(f"CALL {name}")
            self.far.append((name, body + ["        RETURN"]))
        else:
            back = self.fresh("BACK")
            self.emit(f"GOTO {name}")
            self.far.append((name, body + ["        BCF 0A 3", f"        GOTO {back}"]))
            self.label(back)
        self.emit("BCF 0A 3")

    def far_lines(self):
        """A few instructions that neither jump nor change the bank."""
        other = Generator(self.part, self.rng.random(), 0)
        other.bank = self.bank
        other.counters = list(self.counters)
        for _ in range(self.rng.randint(1, 4)):
            other.simple()
        return [line.strip() for line in other.lines]

    def loop(self):
        """A counted loop: DECFSZ on a counter that nothing else writes."""
        counter = self.ram_here()
        if len(self.part.by_bank[self.bank]) < 4:
            return
        self.emit(f"MOVLW {self.rng.randint(1, 12):02X}")
        self.emit(f"MOVWF {counter % 128:02X}")
        self.counters.append(counter)
        top = self.fresh("LOOP")
        self.label(top)
        for _ in range(self.rng.randint(1, 5)):
            if self.rng.random() < 0.2:
                self.skip()
            else:
                self.simple()
        self.emit(f"DECFSZ {counter % 128:02X} 1")
        self.emit(f"GOTO {top}")
        self.counters.remove(counter)

    def body(self):
        pieces = [(self.simple, 40), (self.skip, 10), (self.indirect, 8), (self.call, 6),
                  (self.table_call, 4), (self.computed_goto, 3), (self.loop, 3),
                  (self.move_bank_sometimes, 10)]
        if self.part.program_words > FAR_ORIGIN:
            pieces.append((self.far_code, 3))
        functions = [f for f, _ in pieces]
        weights = [w for _, w in pieces]
        while self.pc < self.size:
            piece = self.rng.choices(functions, weights)[0]
            if piece == self.call:
                piece(0)
            else:
                piece()


@dataclass(frozen=True)
class Generated:
    """A program and what its comparison needs to know of it."""
    source: str
    end: int  # the address of END, where SLEEP stands
    written: frozenset  # special registers it writes, by first address
    settled: int  # the cycles of its straight-line start, after which they are written


def digital_port(g):
    """The port's pins all digital outputs: ANSEL and ANSELH cleared, the
    comparators off (CMCON 07), TRIS cleared; and TMR0 cleared, which counts
    the edges of T0CKI, GP2 of the 8-pin parts, from a power-on value that
    the data sheets leave unknown."""
    registers = g.part.registers
    for name, value in (("ANSEL", 0), ("ANSELH", 0), ("CMCON", 7), ("CMCON0", 7),
                        ("TRISB", 0), ("TRISIO", 0), ("TMR0", 0)):
        if name not in registers or g.part.port is None:
            continue
        g.select_bank(registers[name] // 128)
        g.written.add(registers[name])
        if value:
            g.emit(f"MOVLW {value:02X}")
            g.emit(f"MOVWF {registers[name] % 128:02X}")
        else:
            g.emit(f"CLRF {registers[name] % 128:02X}")


def start_timer(g):
    """OPTION_REG with T0CS 0: TMR0 counts instruction cycles, through the
    prescaler or not, at any rate; INTEDG either way. TMR0 is not written
    while it counts, so no write's inhibit comes into the reads."""
    option = 0x80 | g.rng.choice([0x00, 0x40]) | g.rng.choice([0x00, 0x10]) \
        | g.rng.choice([0x00, 0x08]) | g.rng.randrange(8)
    g.select_bank(1)
    g.emit(f"MOVLW {option:02X}")
    g.emit("MOVWF 01")
    g.written.add(0x81)
    g.timer = True


def program(part, config_word, seed, size=120):
    """One generated program for the part."""
    g = Generator(part, seed, size)
    g.lines.append(f"// generated for the {part.name}, seed {seed}")
    g.lines.append(f"#CNF 2007 {config_word:04X}")
    eeprom_size = 64
    for address in sorted(g.rng.sample(range(eeprom_size), 3)):
        # never FF, which gpsim's EEPROM would not tell from an erased byte
        g.lines.append(f"#DAT {address:02X} {g.rng.randint(0, 254):02X}")
    # the port made digital outputs first, and half the programs let TMR0
    # count instruction cycles: one cycle a word up to here
    digital_port(g)
    if g.rng.random() < 0.5:
        start_timer(g)
    settled = g.pc
    # a known start for some registers, the rest keep their power-on value
    for address in sorted(g.rng.sample(part.ram, min(24, len(part.ram)))):
        g.select_bank(address // 128)
        g.emit(f"MOVLW {g.rng.randint(0, 255):02X}")
        g.emit(f"MOVWF {address % 128:02X}")
    g.select_bank(0)
    g.body()
    g.label("END")
    end = g.pc
    g.emit("SLEEP")
    g.label("HALT")
    g.emit("GOTO HALT")
    for name, lines in g.subroutines:
        g.label(name)
        g.lines += lines
    if g.far:
        g.lines.append(f"#ORG {FAR_ORIGIN}")
        for name, lines in g.far:
            g.label(name)
            g.lines += lines
    g.lines.append(f"#ORG {TABLE_ORIGIN}")
    for name, values in g.tables:
        g.label(name)
        g.lines.append("        ADDWF 02 1")
        g.lines += [f"        RETLW {v:02X}" for v in values]
    if part.port is not None:
        g.written.add(part.port)
    return Generated("\n".join(g.lines) + "\n", end, frozenset(g.written), settled)


def power_on_program(part, config_word):
    """Four NOPs and SLEEP: the state of the part as it powers on."""
    lines = [f"// the power-on state of the {part.name}", f"#CNF 2007 {config_word:04X}"]
    lines += ["        NOP"] * 4 + ["#LBL END", "        SLEEP"]
    return Generated("\n".join(lines) + "\n", 4, frozenset(), 0)
