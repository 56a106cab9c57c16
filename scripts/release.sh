#!/usr/bin/env bash
# Makes the files of a release in one folder, release/VERSION/: the Windows zip and MSI, the
# Debian packages and SHA256SUMS over them all. The version is the project's, in
# CMakeLists.txt; the files go up as they are on the release page of the project's
# repository.
#
#   bash scripts/release.sh [FOLDER]
#
# The Windows files are unsigned unless a code-signing certificate is given: see
# NUKAPORU_SIGN_PKCS12 in scripts/windows.sh. NUKAPORU_WINDOWS_JOBS is passed on.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
version=$(sed -n -E 's/^project\(nukaporu VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
out=${1:-$root/release/$version}
jobs=${NUKAPORU_WINDOWS_JOBS:-$(nproc)}

if [[ -n "${NUKAPORU_SIGN_PKCS12:-}" && ! -r "$NUKAPORU_SIGN_PKCS12" ]]; then
    echo "release.sh: cannot read the certificate $NUKAPORU_SIGN_PKCS12" >&2
    exit 1
fi

# The Debian packages, from a release build of their own: whatever packages CPack makes.
bash "$root/scripts/setup.sh"
debs=$root/build-release
rm -rf "$debs"
cmake -S "$root" -B "$debs" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$debs" --parallel "$jobs"
(cd "$debs" && cpack -G DEB)

# The Windows edition: the zip and the MSI.
NUKAPORU_WINDOWS_JOBS=$jobs bash "$root/scripts/windows.sh"

rm -rf "$out"
mkdir -p "$out"
cp "$debs"/*.deb "$out/"
cp "$root/build-windows/nukaporu-$version-windows-x64.zip" "$root/build-windows/nukaporu-$version-windows-x64.msi" "$out/"
(cd "$out" && sha256sum -- * >SHA256SUMS)
echo "release.sh: ヌカポル $version in $out:"
(cd "$out" && ls -l)
