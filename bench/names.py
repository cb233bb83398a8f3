"""Writes a source that defines many names and uses each once.

names.py --bits B --out FILE [--colliding]
names.py --labels N --out FILE
names.py --uses N --out FILE [--misspelt]

With --bits: 2^B defined names of 6*B characters, each used by one MOVWF.
With --colliding every name has the same 32-bit FNV-1a hash, the hash that
resolve places names by: FNV-1a reads a name byte by byte, so two blocks
that collide from the same state keep colliding whatever follows, and B
such pairs in a row give 2^B names of one hash. Without it the names are
random, of the same length. With --labels: N labels, each the target of one
GOTO, for the memory a source of many labels takes. With --uses: N defined
names of ten characters, each used by one MOVWF; with --misspelt every use
has one letter changed, so that each is an error with a suggestion.
"""
import argparse
import random

ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
WIDTH = 6


def fnv1a(text, state=2166136261):
    for byte in text.encode():
        state = ((state ^ byte) * 16777619) & 0xFFFFFFFF
    return state


def colliding_pairs(count, rng):
    """count pairs of blocks; the pair i collides from the state after any
    choice of blocks 0 to i-1 (the birthday search needs about 2^16 tries)."""
    state = fnv1a("")
    pairs = []
    for _ in range(count):
        seen = {}
        while True:
            block = "".join(rng.choice(ALPHABET) for _ in range(WIDTH))
            h = fnv1a(block, state)
            if h in seen and seen[h] != block:
                pairs.append((seen[h], block))
                state = h
                break
            seen[h] = block
    return pairs


def defined_names(bits, colliding, rng):
    if colliding:
        pairs = colliding_pairs(bits, rng)
        return ["".join(pair[(i >> k) & 1] for k, pair in enumerate(pairs))
                for i in range(1 << bits)]
    return ["".join(rng.choice(ALPHABET) for _ in range(WIDTH * bits)) for _ in range(1 << bits)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bits", type=int)
    parser.add_argument("--labels", type=int)
    parser.add_argument("--colliding", action="store_true")
    parser.add_argument("--uses", type=int)
    parser.add_argument("--misspelt", action="store_true")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    rng = random.Random(1)
    lines = []
    if args.uses:
        names = ["".join(rng.choice(ALPHABET) for _ in range(10)) for _ in range(args.uses)]
        lines += [f"#DEF {name} {i % 96 + 32:02X}" for i, name in enumerate(names)]
        for name in names:
            if args.misspelt:
                at = rng.randrange(len(name))
                name = name[:at] + rng.choice(ALPHABET.replace(name[at], "")) + name[at + 1:]
            lines.append(f"        MOVWF {name}")
    elif args.labels:
        for i in range(args.labels):
            lines.append(f"#LBL L{i}")
            lines.append(f"        GOTO L{i * 7919 % args.labels}")
    else:
        names = defined_names(args.bits, args.colliding, rng)
        lines += [f"#DEF {name} {i % 96 + 32:02X}" for i, name in enumerate(names)]
        lines += [f"        MOVWF {name}" for name in names]
    with open(args.out, "w") as f:
        f.write("".join(line + "\n" for line in lines))


if __name__ == "__main__":
    main()
