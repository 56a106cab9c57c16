#!/usr/bin/env bash
# Builds the two .debs from a built tree and tries each alone, as its users get it: first what
# it would pull into a system that has nothing installed (apt's own answer, from an empty
# package status), then installed by itself: nukaporu shows its window and writes a PDF from
# the command line, nukaporu-web serves its page and a sheet and stops on SIGTERM. Each is
# removed again before the other is installed.
# It installs packages system-wide, so it runs only in CI (CI=true).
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
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
remove_both() {
    local package
    for package in nukaporu nukaporu-web; do
        if installed "$package"; then
            apt_get remove -y "$package" >/dev/null || echo "package-test: could not remove $package" >&2
        fi
    done
}

work=$(mktemp -d)
chmod 755 "$work" # apt reads a local .deb as its own unprivileged user
cleanup() {
    remove_both
    rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
    fail "cpack: $(cat "$work/cpack.log")"
deb_of() {
    local debs=("$work/$1"_*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "cpack made no single $1_*.deb: ${debs[*]}"
    basename "${debs[0]}"
}
desktop_deb=$(deb_of nukaporu)
web_deb=$(deb_of nukaporu-web)
echo "package-test: built $desktop_deb and $web_deb"

# fresh_install_list DEB [APT OPTIONS]: the packages apt would install for DEB on a system
# with nothing installed at all.
: > "$work/empty-status"
# The simulation reads apt's lists of what the archive offers; a machine may have none yet.
compgen -G "/var/lib/apt/lists/*_Packages*" >/dev/null || apt_get update
fresh_install_list() {
    local deb=$1
    shift
    (cd "$work" && apt-get -q -s -o Dir::State::status="$work/empty-status" "$@" install "./$deb") \
        > "$work/simulated.log" 2>&1 || fail "apt-get -s install ./$deb on an empty system: $(cat "$work/simulated.log")"
    awk '$1 == "Inst" {print $2}' "$work/simulated.log"
}
# refuse_in LIST WHAT PACKAGE...: fails when LIST names any of the packages.
refuse_in() {
    local list=$1 what=$2 package
    shift 2
    for package in "$@"; do
        ! grep -qxF "$package" <<<"$list" || fail "$what pulls in $package"
    done
}
# A server is installed without recommendations: Debian's Qt GUI library recommends a GTK
# theme plugin, which would bring widgets and CUPS with it.
web_fresh=$(fresh_install_list "$web_deb" --no-install-recommends)
grep -qxF nukaporu-web <<<"$web_fresh" || fail "apt would not install nukaporu-web from $web_deb"
refuse_in "$web_fresh" "nukaporu-web on a fresh system" nukaporu libqt6widgets6 \
    libqt6printsupport6 libcups2 qt6-translations-l10n
desktop_fresh=$(fresh_install_list "$desktop_deb")
for package in nukaporu libqt6widgets6 libqt6printsupport6 libcups2 fonts-ipafont-gothic \
    qt6-translations-l10n; do
    grep -qxF "$package" <<<"$desktop_fresh" || fail "nukaporu on a fresh system would lack $package"
done
refuse_in "$desktop_fresh" "nukaporu on a fresh system" nukaporu-web libmicrohttpd12
echo "package-test: on a fresh system nukaporu-web brings $(wc -l <<<"$web_fresh") packages," \
    "none of widgets, printing or the desktop program; nukaporu brings $(wc -l <<<"$desktop_fresh")"

# install_alone DEB PACKAGE: installs it with the other package absent.
install_alone() {
    # apt keeps the files of a package already installed at the same version: start clean.
    remove_both
    (cd "$work" && apt_get install -y "./$1")
    installed "$2" || fail "$2 is not installed after apt-get install ./$1"
}
# links_none BINARY LIBRARY...: fails when the binary, as the system loads it, links one.
links_none() {
    local binary=$1 library linked
    shift
    linked=$(ldd "$binary") || fail "ldd $binary: $linked"
    for library in "$@"; do
        ! grep -q "$library" <<<"$linked" || fail "$binary links $library:
$linked"
    done
}

install_alone "$desktop_deb" nukaporu
! installed nukaporu-web || fail "installing nukaporu installed nukaporu-web too"
[[ ! -e /usr/bin/nukaporu-web ]] || fail "nukaporu brought /usr/bin/nukaporu-web"
listing=$(dpkg -L nukaporu)
for path in /usr/bin/nukaporu \
    /usr/share/applications/org.nukaporu.Nukaporu.desktop \
    /usr/share/icons/hicolor/scalable/apps/org.nukaporu.Nukaporu.svg \
    /usr/share/metainfo/org.nukaporu.Nukaporu.metainfo.xml; do
    grep -qxF "$path" <<<"$listing" || fail "dpkg -L nukaporu does not list $path"
    [[ -f $path ]] || fail "$path is listed but not on disk"
done
[[ -x /usr/bin/nukaporu ]] || fail "/usr/bin/nukaporu is not executable"
links_none /usr/bin/nukaporu libmicrohttpd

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

# The command line of the same package, without a display.
env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/nukaporu --year 2 --kind 3 --seed 1 --pdf "$work/シート.pdf" \
    >"$work/cli.log" 2>&1 || fail "the installed nukaporu --pdf failed: $(cat "$work/cli.log")"
head -c 5 "$work/シート.pdf" | grep -q '^%PDF-' || fail "nukaporu --pdf wrote no PDF"
echo "package-test: /usr/bin/nukaporu --pdf wrote a sheet"

install_alone "$web_deb" nukaporu-web
! installed nukaporu || fail "installing nukaporu-web installed nukaporu too"
[[ ! -e /usr/bin/nukaporu ]] || fail "nukaporu-web brought /usr/bin/nukaporu"
links_none /usr/bin/nukaporu-web libQt6Widgets libQt6PrintSupport libcups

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

echo "package-test: 2 packages passed, 0 failed"
