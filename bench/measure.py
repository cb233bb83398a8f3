"""Times the toolchain's programs against `wc -w` and gpasm; see bench/run."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

SIZES = [100_000, 400_000, 1_600_000]  # source lines, roughly
HERE = os.path.dirname(os.path.abspath(__file__))


SPAWN = None  # bench_spawn, set in main


def run_once(args, out=os.devnull):
    """Seconds and peak resident memory (KiB) of one run, standard output
    written to out."""
    env = dict(os.environ, LC_ALL="C")
    result = subprocess.run([SPAWN, out] + args, capture_output=True, env=env, check=True)
    seconds, rss, _ = result.stdout.split()
    return float(seconds), int(rss)


def generate(work, lines):
    path = os.path.join(work, f"src{lines}.asm")
    # about 25 source lines for every 20 instructions
    subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), "--instructions",
                    str(lines * 4 // 5), "--org-every", "1000", "--out", path], check=True)
    return path


def median_runs(commands, runs):
    """Runs every command once per round, round after round, so that a
    slow spell of the machine touches them all alike; medians per command."""
    times = {name: [] for name, _ in commands}
    memory = {name: 0 for name, _ in commands}
    for _ in range(runs):
        for name, args in commands:
            seconds, rss = run_once(args)
            times[name].append(seconds)
            memory[name] = max(memory[name], rss)
    return {name: statistics.median(t) for name, t in times.items()}, memory


def main():
    global SPAWN
    bin_dir, runs = sys.argv[1], int(sys.argv[2])
    SPAWN = os.path.join(bin_dir, "bench_spawn")
    prog = lambda name: os.path.join(bin_dir, name)
    rows = []
    per_line = {}
    with tempfile.TemporaryDirectory() as work:
        for lines in SIZES:
            source = generate(work, lines)
            listing = source[:-4] + ".res"
            with open(listing, "wb") as out:
                subprocess.run([prog("resolve"), source], stdout=out, check=True)
            count = sum(1 for _ in open(source, "rb"))
            commands = [
                ("resolve", [prog("resolve"), source]),
                ("srccheck", [prog("srccheck"), source]),
                ("wc -w source", ["wc", "-w", source]),
                ("encode", [prog("encode"), listing]),
                ("wc -w listing", ["wc", "-w", listing]),
            ]
            seconds, memory = median_runs(commands, runs)
            floor = {"resolve": "wc -w source", "srccheck": "wc -w source", "encode": "wc -w listing"}
            for name, _ in commands:
                path = listing if "listing" in name or name == "encode" else source
                mb = os.path.getsize(path) / 1e6
                ratio = seconds[name] / seconds[floor[name]] if name in floor else 1.0
                rows.append((name, count, mb, seconds[name], mb / seconds[name], ratio,
                             memory[name] / 1024))
                per_line.setdefault(name, []).append(seconds[name] / count)
            os.remove(source)
            os.remove(listing)

    print(f"{'program':<14} {'lines':>10} {'MB':>7} {'seconds':>8} {'MB/s':>7} "
          f"{'x wc -w':>8} {'peak MiB':>9}")
    for name, count, mb, sec, rate, ratio, rss in rows:
        print(f"{name:<14} {count:>10,} {mb:>7.1f} {sec:>8.3f} {rate:>7.0f} {ratio:>8.2f} {rss:>9.1f}")
    print()
    print("time per line at the largest size over the smallest:")
    for name, values in per_line.items():
        print(f"  {name:<14} {values[-1] / values[0]:.2f}")
    print()
    compare_with_gpasm(prog, runs)


def compare_with_gpasm(prog, runs):
    if shutil.which("gpasm") is None:
        print("gpasm not found (apt-get install gputils): no comparison")
        return
    with tempfile.TemporaryDirectory() as work:
        ours = os.path.join(work, "big.asm")
        theirs = os.path.join(work, "big_gp.asm")
        subprocess.run([sys.executable, os.path.join(HERE, "generate.py"), "--instructions", "8192",
                        "--label-every", "8", "--defines", "300", "--jump-labels", "128",
                        "--out", ours, "--gpasm-out", theirs], check=True)

        steps = (("resolve", ours, "big.res"), ("encode", "big.res", "big.lst"),
                 ("tohex", "big.lst", "big.hex"))
        times = {name: [] for name, _, _ in steps}
        times["gpasm"], times["start"], times["pic14asm"] = [], [], []
        for _ in range(max(runs, 7)):
            # the whole command, one process, on the part the gpasm source names
            times["pic14asm"].append(run_once([prog("pic14asm"), "-p", "16F877A", "-w", "-o", work,
                                               ours])[0])
            for program, given, written in steps:
                seconds, _ = run_once([prog(program), os.path.join(work, given)],
                                      out=os.path.join(work, written))
                times[program].append(seconds)
            times["gpasm"].append(run_once(["gpasm", "-o", os.path.join(work, "big_gp.hex"),
                                            theirs])[0])
            # what starting one program costs on this machine, with no work
            times["start"].append(run_once([prog("resolve"), "--version"])[0])
        median = {name: statistics.median(t) for name, t in times.items()}
        mine = median["resolve"] + median["encode"] + median["tohex"]
        starts = 3 * median["start"]
        print("8,192 instructions, 1,024 labels, 300 defined names (medians):")
        for name, _, _ in steps:
            print(f"  {name:<8} {median[name] * 1000:7.2f} ms")
        print(f"  toolchain {mine * 1000:6.2f} ms, of which {starts * 1000:.2f} ms is starting "
              f"three processes ({median['start'] * 1000:.2f} ms each, measured with --version)")
        print(f"  gpasm    {median['gpasm'] * 1000:7.2f} ms")
        print(f"  the toolchain is {median['gpasm'] / mine:.1f}x faster than gpasm; "
              f"beyond the process starts, {(median['gpasm'] - median['start']) / (mine - starts):.1f}x")
        print(f"  pic14asm -p 16F877A -w, the whole command in one process: "
              f"{median['pic14asm'] * 1000:.2f} ms, {median['gpasm'] / median['pic14asm']:.1f}x "
              f"faster than gpasm")


if __name__ == "__main__":
    main()
