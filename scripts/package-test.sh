#!/usr/bin/env bash
# Builds the .deb from a built tree, installs it as a user would, starts the installed program
# under Xvfb, waits for its window, closes it, and removes the package again.
# It installs a package system-wide, so it runs only in CI (CI=true).
# Usage: bash scripts/package-test.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")

if [[ "${CI:-}" != "true" ]]; then
    echo "package-test: skipped: it installs the package system-wide, so it runs only with CI=true"
    exit 0
fi

fail() {
    echo "package-test: FAILED: $*" >&2
    exit 1
}

for tool in cpack xvfb-run xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/setup.sh --test installs it)"
done

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
apt_get() {
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q "$@"
}
installed() {
    dpkg-query -W -f='${Status}' nukaporu 2>/dev/null | grep -q 'install ok installed'
}

work=$(mktemp -d)
chmod 755 "$work" # apt reads a local .deb as its own unprivileged user
cleanup() {
    if installed; then
        apt_get remove -y nukaporu >/dev/null || echo "package-test: could not remove nukaporu" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
    fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/nukaporu_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single nukaporu_*.deb: ${debs[*]}"
deb=$(basename "${debs[0]}")
echo "package-test: built $deb"

# apt keeps the files of a package already installed at the same version: start clean.
if installed; then
    apt_get remove -y nukaporu
fi
(cd "$work" && apt_get install -y "./$deb")
installed || fail "nukaporu is not installed after apt-get install ./$deb"

listing=$(dpkg -L nukaporu)
for path in /usr/bin/nukaporu \
    /usr/share/applications/org.nukaporu.Nukaporu.desktop \
    /usr/share/icons/hicolor/scalable/apps/org.nukaporu.Nukaporu.svg \
    /usr/share/metainfo/org.nukaporu.Nukaporu.metainfo.xml; do
    grep -qxF "$path" <<<"$listing" || fail "dpkg -L nukaporu does not list $path"
    [[ -f $path ]] || fail "$path is listed but not on disk"
done
[[ -x /usr/bin/nukaporu ]] || fail "/usr/bin/nukaporu is not executable"

# Runs inside the X server that xvfb-run starts: the installed program must show its window,
# owned by its own process, and end when its X client is closed.
start_and_close() {
    local log=$1 wm_class=$2 pid ids wid owner
    env -u QT_QPA_PLATFORM /usr/bin/nukaporu >"$log" 2>&1 &
    pid=$!
    if ! ids=$(timeout 30 xdotool search --sync --onlyvisible --name '^ヌカポル$'); then
        kill "$pid" 2>/dev/null || true
        echo "no window \"ヌカポル\" within 30 s; the program printed:" >&2
        cat "$log" >&2
        return 1
    fi
    wid=${ids%%$'\n'*}
    owner=$(xdotool getwindowpid "$wid")
    if [[ $owner != "$pid" ]]; then
        kill "$pid" 2>/dev/null || true
        echo "the window \"ヌカポル\" belongs to process $owner, not to nukaporu ($pid)" >&2
        return 1
    fi
    echo "package-test: window \"ヌカポル\" ($wid) shown by /usr/bin/nukaporu"
    # The desktop matches the window to its menu entry (and icon) by the window's class
    # (xdotool compares it without regard to case).
    if ! xdotool search --class "^$wm_class\$" | grep -qxF "$wid"; then
        kill "$pid" 2>/dev/null || true
        echo "the window's class is not the desktop entry's StartupWMClass '$wm_class'" >&2
        return 1
    fi
    # No window manager runs here to ask the window to close, so close its X client instead.
    xdotool windowkill "$wid"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        echo "nukaporu still ran 10 s after its window was closed" >&2
        return 1
    fi
    wait "$pid" || true # a closed X connection ends Qt with a non-zero status
    echo "package-test: nukaporu ended after its window was closed"
}

wm_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/org.nukaporu.Nukaporu.desktop)
[[ -n $wm_class ]] || fail "the installed desktop entry names no StartupWMClass"
xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c "$(declare -f start_and_close); start_and_close '$work/nukaporu.log' '$wm_class'" ||
    fail "the installed program did not show and close its window"

# The installed web edition serves its page and stops cleanly on SIGTERM, as under systemd.
[[ -f /usr/lib/systemd/system/nukaporu-web.service ]] || fail "the package installed no nukaporu-web.service"
web_log="$work/nukaporu-web.log"
/usr/bin/nukaporu-web --listen 127.0.0.1:0 >"$web_log" 2>&1 &
web_pid=$!
web_address=""
for _ in $(seq 100); do
    web_address=$(sed -n 's|^nukaporu-web: \(http://[^ ]*\)$|\1|p' "$web_log")
    [[ -n $web_address ]] && break
    sleep 0.1
done
[[ -n $web_address ]] || { kill "$web_pid" 2>/dev/null; fail "nukaporu-web did not start: $(cat "$web_log")"; }
/usr/bin/python3 - "$web_address" <<'PY' || { kill "$web_pid"; fail "the installed nukaporu-web did not serve its page and a sheet"; }
import sys, urllib.request
base = sys.argv[1]
page = urllib.request.urlopen(base, timeout=30).read().decode()
assert "ヌカポル" in page and "問題作成" in page, page[:200]
sheet = urllib.request.urlopen(base + "sheet.pdf?year=2&kind=3&seed=1", timeout=60).read()
assert sheet.startswith(b"%PDF-")
PY
kill -TERM "$web_pid"
wait "$web_pid" || fail "nukaporu-web did not end cleanly on SIGTERM"
echo "package-test: /usr/bin/nukaporu-web served its page at $web_address"

echo "package-test: 1 passed, 0 failed"
