#!/usr/bin/env bash
# Installs the Debian packages the build needs; --test adds what the tests need, --bench what
# the benchmarks need and --windows what the Windows edition needs; they may be combined.
# Only packages that are missing are installed; nothing else on the machine is touched.
set -euo pipefail

want_test=false
want_bench=false
want_windows=false
for option in "$@"; do
    case "$option" in
        --test) want_test=true ;;
        --bench) want_bench=true ;;
        --windows) want_windows=true ;;
        *)
            echo "setup.sh: unknown option '$option' (it takes --test, --bench and --windows)" >&2
            exit 2
            ;;
    esac
done

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6 qt6-translations-l10n
    fcitx5-frontend-qt6
    libgl-dev
    # libqrencode: the QR code that opens a sheet's answer page in the web edition.
    libqrencode-dev
    libcups2-dev
    libmicrohttpd-dev libcpp-httplib-dev
    fonts-ipafont-gothic fonts-ipafont-mincho
    # rsvg-convert: the build draws the program's icon from its SVG.
    librsvg2-bin
)
if $want_bench; then
    # locales: the transitions are timed with the program in Japanese (ja_JP.UTF-8, below).
    packages+=(libbenchmark-dev libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev xvfb x11-utils openbox
        locales)
fi
if $want_windows; then
    # The MinGW-w64 cross compiler, dpkg-source for Qt's source, wine and Xvfb to run the
    # build, wixl and msitools for the MSI installer, zip for the program folder, python3 to
    # put the .exe's icon together, osslsigncode to sign a release when a certificate is given.
    packages+=(g++-mingw-w64-x86-64-posix dpkg-dev python3 wine wine64 xvfb xauth wixl msitools zip osslsigncode)
fi
if $want_test; then
    packages+=(
        poppler-utils xvfb xauth xdotool
        # zbarimg reads the printed QR codes back in the tests.
        zbar-tools
        # procps (pgrep): scripts/ci-printer.sh finds a stopped scheduler by name.
        cups cups-client printer-driver-cups-pdf procps
        desktop-file-utils appstream dpkg-dev libxml2-utils shared-mime-info
        chromium chromium-driver python3-selenium
        nginx-light openssl
        dbus-daemon at-spi2-core python3-pyatspi
    )
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi

# The benchmark runs the program as its users do, in Japanese: without the locale, Qt
# falls back to C and the windows lay out their captions differently.
if $want_bench && ! locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'; then
    echo "Generating the ja_JP.UTF-8 locale"
    if grep -qE '^#? *ja_JP\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        "${sudo_cmd[@]}" sed -i -E 's/^# *(ja_JP\.UTF-8 UTF-8)/\1/' /etc/locale.gen
    else
        echo 'ja_JP.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen > /dev/null
    fi
    "${sudo_cmd[@]}" locale-gen
fi
