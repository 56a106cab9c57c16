"""Hostile clients on loopback while a probe asks for a plain sheet four times a second.

The attacks run side by side for a bounded time, each from loopback addresses of its own
(127.0.0.0/8 is all this machine), so that the per-address limit does not simply turn them
away and the server really has to hold them:
  slow      connections sending their request a byte a second or a byte every four seconds
  idle      connections that send nothing at all
  ranges    /set.pdf asked with 1,500 ranges, several at once
  headers   one connection sending 8 KB headers without end
  sets      full-size class sets, many at once, again and again
The probe passes when its 99th percentile stays under a second and nothing of it failed, and
the server's memory stays under the bound. --files N starts the server with N descriptors
at most (soft and hard) and sends only idle connections, 2,000 of them from four addresses:
the server must turn away what passes its limits and go on serving, without spinning (under
a quarter of a core on average).

Usage: hostile_test.py NUKAPORU_WEB [--seconds S] [--scale F] [--files N]

Only loopback is ever asked; every client stops by itself at the deadline.
"""

import argparse
import asyncio
import os
import resource
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webtesting import WebServerProcess  # noqa: E402

PROBE_PATH = "/sheet.pdf?year=2&kind=1&seed=7"
SET_PATH = "/set.pdf?year=3&kind=4&sheets=30&answer-pages=each"
P99_LIMIT_SECONDS = 1.0
MEMORY_LIMIT_MIB = 600
CONNECT_TIMEOUT = 5


def request(path, extra=b""):
    return (f"GET {path} HTTP/1.1\r\nHost: localhost\r\n".encode() + extra + b"\r\n")


class Attack:
    """Counts what an attack managed, for the report."""

    def __init__(self, name):
        self.name = name
        self.opened = 0
        self.refused = 0
        self.cut = 0
        self.replies = 0
        self.bytes = 0

    def report(self):
        return (f"{self.name}: {self.opened} opened, {self.refused} refused, {self.cut} cut by "
                f"the server, {self.replies} replies, {self.bytes // 1024} KiB received")


async def connect(host, port, source, attack):
    try:
        reader, writer = await asyncio.wait_for(
            asyncio.open_connection(host, port, local_addr=(source, 0)), CONNECT_TIMEOUT)
    except (OSError, asyncio.TimeoutError):
        attack.refused += 1
        return None, None
    attack.opened += 1
    return reader, writer


async def drain_reply(reader, attack, until):
    """Reads whatever comes back until the server closes or the attack ends."""
    while time.monotonic() < until:
        try:
            data = await asyncio.wait_for(reader.read(65536), max(0.1, until - time.monotonic()))
        except (asyncio.TimeoutError, OSError):
            return
        if not data:
            attack.cut += 1
            return
        if data.startswith(b"HTTP/1."):
            attack.replies += 1
        attack.bytes += len(data)


async def slow_sender(host, port, source, interval, attack, until):
    reader, writer = await connect(host, port, source, attack)
    if writer is None:
        return
    payload = request(PROBE_PATH, b"X-Padding: " + b"a" * 4000 + b"\r\n")
    for byte in payload:
        if time.monotonic() >= until:
            break
        try:
            writer.write(bytes([byte]))
            await writer.drain()
        except OSError:
            attack.cut += 1
            break
        if reader.at_eof():
            attack.cut += 1
            break
        await asyncio.sleep(interval)
    writer.close()


async def idle(host, port, source, attack, until):
    reader, writer = await connect(host, port, source, attack)
    if writer is None:
        return
    await drain_reply(reader, attack, until)
    writer.close()


async def ranges(host, port, source, attack, until):
    many_ranges = b"Range: bytes=" + b",".join([b"0-"] * 1500) + b"\r\n"
    while time.monotonic() < until:
        reader, writer = await connect(host, port, source, attack)
        if writer is None:
            await asyncio.sleep(0.5)
            continue
        writer.write(request(SET_PATH, many_ranges))
        await drain_reply(reader, attack, until)
        writer.close()


async def headers(host, port, source, attack, until):
    reader, writer = await connect(host, port, source, attack)
    if writer is None:
        return
    writer.write(b"GET / HTTP/1.1\r\nHost: localhost\r\n")
    line = b"X-Filler-%d: " + b"h" * 8192 + b"\r\n"
    sent = 0
    try:
        while time.monotonic() < until and not reader.at_eof():
            writer.write(line % sent)
            await writer.drain()
            sent += 1
            if sent % 64 == 0:
                await asyncio.sleep(0)
    except OSError:
        pass
    attack.bytes += sent * 8 * 1024
    await drain_reply(reader, attack, until)
    writer.close()


async def class_sets(host, port, source, attack, until):
    while time.monotonic() < until:
        reader, writer = await connect(host, port, source, attack)
        if writer is None:
            await asyncio.sleep(0.5)
            continue
        writer.write(request(SET_PATH))
        await drain_reply(reader, attack, until)
        writer.close()


def probe(host, port, until, latencies, failures):
    """A plain sheet four times a second, each on a new connection, as a user would."""
    while time.monotonic() < until:
        start = time.monotonic()
        try:
            with socket.create_connection((host, port), timeout=30) as sock:
                sock.sendall(request(PROBE_PATH, b"Connection: close\r\n"))
                reply = b""
                while chunk := sock.recv(65536):
                    reply += chunk
            elapsed = time.monotonic() - start
            if not reply.startswith(b"HTTP/1.1 200") or b"%PDF-" not in reply:
                failures.append(reply[:60])
            latencies.append(elapsed)
        except OSError as error:
            failures.append(repr(error))
            latencies.append(time.monotonic() - start)
        time.sleep(max(0.0, 0.25 - (time.monotonic() - start)))


def sources(first, count):
    return [f"127.0.{first + i // 250}.{2 + i % 250}" for i in range(count)]


async def idle_only(host, port, seconds, scale):
    until = time.monotonic() + seconds
    attack = Attack("idle")
    count = max(1, int(2000 * scale))
    await asyncio.gather(*(idle(host, port, f"127.0.50.{2 + i % 4}", attack, until)
                           for i in range(count)))
    return {"idle": attack}


async def attack_all(host, port, seconds, scale):
    until = time.monotonic() + seconds
    n = lambda count: max(1, int(count * scale))  # noqa: E731
    attacks = {name: Attack(name) for name in ("slow", "idle", "ranges", "headers", "sets")}
    # Every source address holds a few connections, well under the server's limit per
    # address, so that they all count against the server itself.
    slow_sources = sources(10, 64)
    idle_sources = sources(20, 64)
    tasks = []
    for i in range(n(130)):
        tasks.append(slow_sender(host, port, slow_sources[i % 64], 1, attacks["slow"], until))
    for i in range(n(500)):
        tasks.append(slow_sender(host, port, slow_sources[i % 64], 4, attacks["slow"], until))
    for i in range(n(2000)):
        tasks.append(idle(host, port, idle_sources[i % 64], attacks["idle"], until))
    for i in range(n(8)):
        tasks.append(ranges(host, port, "127.0.30.2", attacks["ranges"], until))
    tasks.append(headers(host, port, "127.0.31.2", attacks["headers"], until))
    for i in range(n(150)):
        tasks.append(class_sets(host, port, sources(40, 150)[i], attacks["sets"], until))
    await asyncio.gather(*tasks)
    return attacks


def cpu_seconds(pid):
    """The server's CPU time so far, its worker processes' included."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        with open(f"/proc/{pid}/task/{pid}/children") as children:
            workers = [int(child) for child in children.read().split()]
    except OSError:
        return 0.0
    own = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    return own + sum(cpu_seconds(worker) for worker in workers)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))] if ordered else 0.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--files", type=int, default=0)
    args = parser.parse_args()

    # The attacks hold a few thousand sockets of this process.
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

    def limit_files():
        if args.files:
            resource.setrlimit(resource.RLIMIT_NOFILE, (args.files, args.files))

    ok = True
    with WebServerProcess(args.program, preexec_fn=limit_files) as server:
        host, port = server.base.split("//")[1].split(":")
        port = int(port)
        peak = [server.resident_kib()]
        still = [True]

        def watch():
            while still[0]:
                peak[0] = max(peak[0], server.resident_kib())
                time.sleep(0.1)

        watcher = threading.Thread(target=watch)
        watcher.start()
        latencies, failures = [], []
        # The probe starts a moment after the attacks, and ends a moment before them.
        probing = threading.Thread(target=lambda: (time.sleep(2), probe(
            host, port, time.monotonic() + args.seconds - 3, latencies, failures)))
        cpu_before = cpu_seconds(server.pid)
        started = time.monotonic()
        probing.start()
        attacking = idle_only if args.files else attack_all
        attacks = asyncio.run(attacking(host, port, args.seconds, args.scale))
        probing.join()
        cpu = (cpu_seconds(server.pid) - cpu_before) / (time.monotonic() - started)
        still[0] = False
        watcher.join()

        for attack in attacks.values():
            print(attack.report())
        p50, p99 = percentile(latencies, 0.5), percentile(latencies, 0.99)
        print(f"probe: {len(latencies)} sheets, {len(failures)} failed, p50 {p50 * 1000:.0f} ms, "
              f"p99 {p99 * 1000:.0f} ms, worst {max(latencies, default=0) * 1000:.0f} ms "
              f"(limit {P99_LIMIT_SECONDS * 1000:.0f} ms)")
        print(f"server: peak resident {peak[0] // 1024} MiB (limit {MEMORY_LIMIT_MIB} MiB), "
              f"{cpu * 100:.0f} % of a core on average")
        for failure in failures[:5]:
            print("  probe failed:", failure)
        if failures or p99 >= P99_LIMIT_SECONDS or len(latencies) < 4:
            ok = False
        if peak[0] // 1024 >= MEMORY_LIMIT_MIB:
            ok = False
        if args.files and cpu > 0.25:
            print("the server spun at its descriptor limit")
            ok = False
        if "ranges" in attacks and attacks["ranges"].bytes > 64 * 1024 * 1024:
            print("ranges: the replies were multiplied")
            ok = False
        # Still serving once the attacks are over.
        if server.stop() != 0:
            print("the server did not end cleanly on SIGTERM")
            ok = False
    print("hostile: 1 passed, 0 failed" if ok else "hostile: 0 passed, 1 failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
