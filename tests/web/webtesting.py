"""Starts nukaporu-web on a free loopback port for a test, and stops it again."""

import os
import signal
import collections
import subprocess
import threading
import time


class WebServerProcess:
    def __init__(self, program, *arguments, preexec_fn=None):
        self.process = subprocess.Popen(
            [program, "--listen", "127.0.0.1:0", *arguments],
            stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT,
            text=True,
            env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
            preexec_fn=preexec_fn,
        )
        # The program prints its address once it listens.
        self.base = None
        for line in self.process.stdout:
            if line.startswith("nukaporu-web: http://"):
                self.base = line.split(": ", 1)[1].strip().rstrip("/")
                break
        if self.base is None:
            self.process.kill()
            raise RuntimeError("nukaporu-web did not say where it listens")
        # The access log follows, a line a request: read on, or the server would wait on a
        # full pipe. The last lines are kept for tests that look at them.
        self.lines = collections.deque(maxlen=1000)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))

    @property
    def pid(self):
        return self.process.pid

    def resident_kib(self):
        """The server's resident memory, its worker processes' included."""
        return _resident_kib(self.pid)

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def _resident_kib(pid):
    total = 0
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    total += int(line.split()[1])
        with open(f"/proc/{pid}/task/{pid}/children") as children:
            total += sum(_resident_kib(int(child)) for child in children.read().split())
    except OSError:
        pass  # a process that has just ended
    return total


def deadline(seconds):
    end = time.monotonic() + seconds
    return lambda: time.monotonic() < end
