"""Load on loopback: many clients at once asking for sheets and images, with slow clients
trickling a byte a second beside them. Every request must be answered whole and right, and
runs of the same load must not each leave the server larger than the one before did.

Usage: load_test.py NUKAPORU_WEB [--clients N] [--seconds S] [--slow N]

Bounded in count and time: each client stops at the deadline or after its request budget,
whichever comes first, and only 127.0.0.1 is ever asked.
"""

import argparse
import http.client
import os
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webtesting import WebServerProcess, deadline  # noqa: E402

REQUESTS_PER_CLIENT = 2000
# What a second run may add to what the first left (allocator noise is well under 1 MiB):
# keeping an image, or a class set, per request would cost far more over a run.
GROWTH_ALLOWED_KIB = 12 * 1024


def targets(client):
    """The requests of one client, in turn: sheets and images of every year and several kinds."""
    n = 0
    while True:
        year = 1 + n % 3
        kind = (client + n) % 6
        seed = client * 100000 + n
        yield f"/sheet.pdf?year={year}&kind={kind}&seed={seed}", "application/pdf", b"%PDF-"
        yield f"/sheet.png?year={year}&kind={kind}&seed={seed}&across=3", "image/png", b"\x89PNG"
        n += 1


def fast_client(host, port, client, still, results):
    failures, done = [], 0
    connection = http.client.HTTPConnection(host, port, timeout=60)
    for path, content_type, magic in targets(client):
        if done >= REQUESTS_PER_CLIENT or not still():
            break
        try:
            connection.request("GET", path)
            reply = connection.getresponse()
            body = reply.read()
            if reply.status != 200 or reply.getheader("Content-Type") != content_type \
                    or not body.startswith(magic) \
                    or int(reply.getheader("Content-Length")) != len(body):
                failures.append(f"{path}: {reply.status} {reply.getheader('Content-Type')}")
            if reply.getheader("Connection", "").lower() == "close":
                connection.close()
                connection = http.client.HTTPConnection(host, port, timeout=60)
        except (OSError, http.client.HTTPException) as error:
            failures.append(f"{path}: {error!r}")
            connection.close()
            connection = http.client.HTTPConnection(host, port, timeout=60)
        done += 1
    connection.close()
    results[client] = (done, failures)


def slow_client(host, port, still):
    """Sends a request a byte a second and never finishes it before the load ends."""
    request = b"GET /sheet.pdf?year=2&kind=3&seed=1 HTTP/1.1\r\nHost: localhost\r\nX-Padding: " + b"a" * 200
    with socket.create_connection((host, port), timeout=10) as sock:
        for byte in request:
            if not still():
                return
            try:
                sock.send(bytes([byte]))
            except OSError:
                return  # the server let it go: also fine
            time.sleep(1)


def run_load(server, clients, seconds, slow):
    host, port = server.base.split("//")[1].split(":")
    port = int(port)
    still = deadline(seconds)
    results = {}
    threads = [threading.Thread(target=slow_client, args=(host, port, still)) for _ in range(slow)]
    threads += [threading.Thread(target=fast_client, args=(host, port, c, still, results))
                for c in range(clients)]
    start = time.monotonic()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    elapsed = time.monotonic() - start
    done = sum(d for d, _ in results.values())
    failures = [f for _, fs in results.values() for f in fs]
    idle = [c for c, (d, _) in results.items() if d == 0]
    return done, failures, idle, elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--clients", type=int, default=64)
    parser.add_argument("--seconds", type=float, default=5)
    parser.add_argument("--slow", type=int, default=4)
    args = parser.parse_args()

    ok = True
    with WebServerProcess(args.program) as server:
        # A run as long as the measured ones first, so that every thread has drawn and its
        # caches and allocator arenas are filled: the two runs compared then start from the same
        # state. A shorter one left a 2-core machine still filling them in the first run.
        run_load(server, args.clients, args.seconds, args.slow)
        sizes = [server.resident_kib()]
        for run in (1, 2):
            done, failures, idle, elapsed = run_load(server, args.clients, args.seconds, args.slow)
            sizes.append(server.resident_kib())
            print(f"run {run}: {args.clients} clients and {args.slow} slow ones, {done} requests in "
                  f"{elapsed:.1f} s ({done / elapsed:.0f}/s), {len(failures)} failed, "
                  f"server resident {sizes[-1] // 1024} MiB")
            for failure in failures[:10]:
                print("  failed:", failure)
            if failures:
                ok = False
            if idle:
                print(f"  clients that got no answer at all: {idle}")
                ok = False
        # What each run added, the smaller of the two: a leak grows the server in every run,
        # while one more allocator arena or a higher heap top (a run on a loaded machine that
        # happens to have more requests in flight at once) shows in one run only.
        growth = min(sizes[1] - sizes[0], sizes[2] - sizes[1])
        print(f"growth over each run: {sizes[1] - sizes[0]} and {sizes[2] - sizes[1]} KiB "
              f"(allowed {GROWTH_ALLOWED_KIB} KiB in at least one)")
        if growth > GROWTH_ALLOWED_KIB:
            ok = False
        code = server.stop()
        if code != 0:
            print(f"the server ended with {code} on SIGTERM")
            ok = False
    print("load: 1 passed, 0 failed" if ok else "load: 0 passed, 1 failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
