#!/usr/bin/env bash
# Installs the Debian packages the build needs (and, with --test, what the tests need).
# Only packages that are missing are installed; nothing else on the machine is touched.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6printsupport6 qt6-translations-l10n
    fcitx5-frontend-qt6
    libgl-dev
    fonts-ipafont-gothic fonts-ipafont-mincho
)
if [[ "${1:-}" == "--bench" ]]; then
    packages+=(libbenchmark-dev libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev xvfb x11-utils openbox)
fi
if [[ "${1:-}" == "--test" ]]; then
    packages+=(
        poppler-utils xvfb xauth xdotool
        cups cups-client printer-driver-cups-pdf
        desktop-file-utils appstream dpkg-dev libxml2-utils
    )
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo_cmd=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
