"""The shipped nginx example in front of three nukaporu-web instances, all on loopback.

Debian's nginx runs the example (data/nukaporu-web.nginx.conf) with only its ports, its
address and its certificate put in: TLS with a certificate made for the run, the page under
/nukaporu/, three instances as one upstream. Through it: the bare sub-path is sent to the
one with a slash; the page, its script, style and icon and the data come back by the page's
own relative addresses; a sheet is the one an instance gives directly; sequential requests
reach every instance; a request naming another host is refused by the instances (421).

Usage: nginx_test.py NUKAPORU_WEB [NGINX]

Runs as root, as CI does (nginx's workers drop to nobody). Everything stops by itself.
"""

import http.client
import os
import re
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webtesting import WebServerProcess  # noqa: E402

EXAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data",
                       "nukaporu-web.nginx.conf")
NAME = "nukaporu.school.example"
SHEET = "sheet.pdf?year=2&kind=1&seed=11"


def free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def configured(example, ports, listen_port, certificate, key):
    """The example with this run's ports and certificate, and nothing else changed."""
    text = example
    upstreams = re.findall(r"server 127\.0\.0\.1:\d+;", text)
    if len(upstreams) != len(ports):
        raise RuntimeError(f"the example names {len(upstreams)} instances, not {len(ports)}")
    for line, port in zip(upstreams, ports):
        text = text.replace(line, f"server 127.0.0.1:{port};", 1)
    text, listens = re.subn(r"listen 443 ssl;", f"listen 127.0.0.1:{listen_port} ssl;", text)
    text, certificates = re.subn(r"ssl_certificate\s+\S+;", f"ssl_certificate {certificate};", text)
    text, keys = re.subn(r"ssl_certificate_key\s+\S+;", f"ssl_certificate_key {key};", text)
    if (listens, certificates, keys) != (1, 1, 1):
        raise RuntimeError("the example's listen or certificate lines changed")
    return text


def main():
    program = sys.argv[1]
    nginx = sys.argv[2] if len(sys.argv) > 2 else shutil.which("nginx") or "/usr/sbin/nginx"
    work = tempfile.mkdtemp(prefix="nukaporu-nginx-")
    os.chmod(work, 0o755)
    certificate, key = os.path.join(work, "cert.pem"), os.path.join(work, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                    "-subj", f"/CN={NAME}", "-addext", f"subjectAltName=DNS:{NAME}",
                    "-keyout", key, "-out", certificate],
                   check=True, capture_output=True)
    environment = {"NUKAPORU_WEB_HOST": NAME, "NUKAPORU_WEB_CONNECTIONS_PER_ADDRESS": "0",
                   "NUKAPORU_WEB_WORKERS": "1"}
    saved = {name: os.environ.get(name) for name in environment}
    os.environ.update(environment)
    servers = [WebServerProcess(program) for _ in range(3)]
    for name, value in saved.items():
        if value is None:
            os.environ.pop(name)
        else:
            os.environ[name] = value
    ports = [int(server.base.rsplit(":", 1)[1]) for server in servers]
    listen_port = free_port()
    with open(EXAMPLE) as example:
        site = configured(example.read(), ports, listen_port, certificate, key)
    for folder in ("logs", "temp"):
        os.makedirs(os.path.join(work, folder))
    with open(os.path.join(work, "nginx.conf"), "w") as conf:
        conf.write(f"""daemon off;
worker_processes 1;
pid {work}/nginx.pid;
error_log {work}/logs/error.log warn;
events {{ worker_connections 256; }}
http {{
    access_log {work}/logs/access.log;
    client_body_temp_path {work}/temp/body;
    proxy_temp_path {work}/temp/proxy;
    fastcgi_temp_path {work}/temp/fastcgi;
    uwsgi_temp_path {work}/temp/uwsgi;
    scgi_temp_path {work}/temp/scgi;
{site}
}}
""")
    proxy = subprocess.Popen([nginx, "-p", work, "-c", os.path.join(work, "nginx.conf")],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    failures = []

    def check(condition, what):
        print(("ok    " if condition else "FAIL  ") + what)
        if not condition:
            failures.append(what)

    try:
        context = ssl.create_default_context(cafile=certificate)
        for _ in range(200):  # nginx listens within a moment; ten seconds at most
            try:
                socket.create_connection(("127.0.0.1", listen_port), timeout=1).close()
                break
            except OSError:
                if proxy.poll() is not None:
                    raise RuntimeError("nginx ended:\n" + proxy.stdout.read())
                time.sleep(0.05)

        def get(path, host=NAME):
            connection = http.client.HTTPSConnection("127.0.0.1", listen_port, timeout=60,
                                                     context=context)
            connection.sock = context.wrap_socket(
                socket.create_connection(("127.0.0.1", listen_port), timeout=60),
                server_hostname=NAME)
            connection.request("GET", path, headers={"Host": host})
            reply = connection.getresponse()
            body = reply.read()
            connection.close()
            return reply, body

        reply, _ = get("/nukaporu")
        check(reply.status == 301 and reply.getheader("Location", "").endswith("/nukaporu/"),
              f"/nukaporu is sent to /nukaporu/ ({reply.status} {reply.getheader('Location')})")
        reply, page = get("/nukaporu/")
        check(reply.status == 200 and b'lang="ja"' in page, f"the page under /nukaporu/ ({reply.status})")
        assets = re.findall(rb'(?:href|src)="([^"#]+)"', page)
        check(bool(assets) and all(not a.startswith(b"/") and b":" not in a for a in assets),
              f"the page's addresses are relative: {[a.decode() for a in assets]}")
        for asset in assets + [b"api/kinds", b"api/options"]:
            reply, _ = get("/nukaporu/" + asset.decode())
            # The PDF link without its settings reaches the server, which asks for them.
            expected = 400 if asset == b"sheet.pdf" else 200
            check(reply.status == expected,
                  f"/nukaporu/{asset.decode()} through the proxy ({reply.status})")
        reply, through = get("/nukaporu/" + SHEET)
        direct = http.client.HTTPConnection("127.0.0.1", ports[0], timeout=60)
        direct.request("GET", "/" + SHEET)
        straight = direct.getresponse().read()
        direct.close()
        # The same file but for the second it was made in.
        def undated(pdf):
            return re.sub(rb"/CreationDate \(D:\d+Z\)", b"", pdf)

        check(reply.status == 200 and through.startswith(b"%PDF-")
              and undated(through) == undated(straight),
              "a sheet through the proxy is the instance's own")
        for n in range(12):
            get(f"/nukaporu/sheet.pdf?year=1&kind=0&seed={n}")
        time.sleep(0.5)  # the access logs are read by threads of their own
        served = [sum("/sheet.pdf?year=1&kind=0&seed=" in line for line in server.lines)
                  for server in servers]
        check(all(count > 0 for count in served), f"every instance served sheets: {served}")
        reply, _ = get("/nukaporu/", host="attacker.example")
        check(reply.status == 421, f"another host name is refused ({reply.status})")
    finally:
        proxy.terminate()
        try:
            proxy.wait(timeout=20)
        except subprocess.TimeoutExpired:
            proxy.kill()
        for server in servers:
            server.stop()
        if failures:
            with open(os.path.join(work, "logs", "error.log")) as log:
                print("nginx's error log:\n" + log.read()[-3000:])
        shutil.rmtree(work, ignore_errors=True)
    print(f"nginx: {0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
