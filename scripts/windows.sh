#!/usr/bin/env bash
# Builds the Windows edition on Debian 12: a Windows Qt built once from Debian's own qt6-base
# source into a cache outside the repository, then the program cross-compiled against it,
# the program folder as a zip and an MSI installer, all in build-windows/.
#
#   bash scripts/windows.sh             # the Qt when not cached, the program, zip and MSI
#   bash scripts/windows.sh --qt-only   # only the cached Qt (CI finds it there afterwards)
#   bash scripts/windows.sh --test      # and then the tests under wine and Xvfb
#   bash scripts/windows.sh --if-cached # does nothing, and says so, without the cached Qt
#
# NUKAPORU_WINDOWS_CACHE moves the cache, NUKAPORU_WINDOWS_JOBS sets the parallel jobs (8 at
# most). With NUKAPORU_SIGN_PKCS12 (a code-signing certificate and its key, .pfx or .p12)
# the programs and the MSI are signed with osslsigncode; NUKAPORU_SIGN_PASSWORD_FILE holds
# its password, NUKAPORU_SIGN_TIMESTAMP names a time-stamping server. Unsigned without it. The tests compare with the Linux program in build/, built when missing.
set -euo pipefail
# Read in whole before it runs: editing the script during a long build cannot change that run.
{
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
qt_only=false
with_tests=false
if_cached=false
for option in "$@"; do
    case "$option" in
        --qt-only) qt_only=true ;;
        --test) with_tests=true ;;
        --if-cached) if_cached=true ;;
        *)
            echo "windows.sh: unknown option '$option' (it takes --qt-only, --test and --if-cached)" >&2
            exit 2
            ;;
    esac
done

# The Windows Qt has to be the host Qt's own version: the host's moc, rcc and uic build it.
qt_package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_package_version%%+*}
cache=${NUKAPORU_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/nukaporu}
# The cache is keyed by Debian's whole version and the fact that its patches are applied:
# a Qt built from another revision, or from the bare upstream tarball, is never reused.
qt_prefix=$cache/qt-$qt_package_version-debian-patched-mingw64
# libqrencode, which draws the QR codes, is built from Debian's source of the version the
# Linux build links (the same QR code for the same sheet), into a cache of its own.
qrencode_package_version=$(dpkg-query -W -f='${Version}' libqrencode-dev)
qrencode_version=${qrencode_package_version%%-*}
qrencode_prefix=$cache/qrencode-$qrencode_package_version-mingw64
jobs=${NUKAPORU_WINDOWS_JOBS:-$(nproc)}
((jobs > 8)) && jobs=8
if $if_cached && [[ ! -f "$qt_prefix/.complete" ]]; then
    echo "windows.sh: skipped the Windows edition: no Windows Qt in $qt_prefix" \
        "(bash scripts/windows.sh --qt-only builds it, once)"
    exit 0
fi
bash "$root/scripts/setup.sh" --windows $($with_tests && echo --test)
toolchain=$root/cmake/mingw-w64-x86_64.cmake
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)/cmake

# Writes one deb-src line per archive and suite the machine already uses (deb822 or one-line
# form), so the source comes from the same archive as the host's binary packages.
write_source_list() {
    local out=$1
    : >"$out"
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        awk '
            function flush() {
                if (types ~ /deb/ && uris != "") {
                    n = split(uris, u, " "); m = split(suites, s, " ")
                    for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                        printf "deb-src%s %s %s main\n", (key != "" ? " [signed-by=" key "]" : ""), u[i], s[j]
                }
                types = uris = suites = key = ""
            }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
            /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
            /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
            /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); key = $0 }
            END { flush() }
        ' /etc/apt/sources.list.d/debian.sources >>"$out"
    fi
    if [[ -f /etc/apt/sources.list ]]; then
        sed -n -E 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+).*/deb-src \1\2 \3 main/p' \
            /etc/apt/sources.list >>"$out"
    fi
    if [[ ! -s "$out" ]]; then
        echo "windows.sh: found no Debian archive in the machine's apt sources" >&2
        exit 1
    fi
}

# Fetches a Debian source package (NAME=VERSION) into the cache through a private apt state
# there; the system's apt configuration and lists stay as they are.
fetch_source() {
    local apt_dir=$cache/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$cache/source"
    write_source_list "$apt_dir/src.list"
    local apt_options=(
        -o Dir::Etc::SourceList="$apt_dir/src.list" -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
        -o APT::Sandbox::User=root -o DPkg::Lock::Timeout=900
    )
    apt-get "${apt_options[@]}" -q update
    (cd "$cache/source" && apt-get "${apt_options[@]}" -q source --download-only "$1")
}

build_qt() {
    if [[ -f "$qt_prefix/.complete" ]]; then
        echo "windows.sh: using the Windows Qt in $qt_prefix"
        return
    fi
    local started=$SECONDS
    # Debian's source package unpacked with its patches (security fixes among them), the tree
    # Debian's own binaries are built from.
    local dsc=$cache/source/qt6-base_${qt_package_version#*:}.dsc
    if [[ ! -f "$dsc" ]]; then
        fetch_source "qt6-base=$qt_package_version"
    fi
    local work=$cache/qt-$qt_version-work
    rm -rf "$work" "$qt_prefix"
    mkdir -p "$work"
    dpkg-source --no-check -x "$dsc" "$work/source"
    # What the tree holds, for the program folder's note on Qt's source.
    mkdir -p "$qt_prefix"
    grep -v '^[[:space:]]*#' "$work/source/debian/patches/series" | sed '/^[[:space:]]*$/d' >"$qt_prefix/debian-patches.txt"
    # Only what the program and its tests use: Core, Gui, Widgets, PrintSupport, Test and the
    # Windows plugins. Debian's tarball lacks the wintab and iaccessible2 sources, hence no
    # tablet events; OpenGL stays on, as this Qt does not compile without it.
    cmake -S "$work/source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_openssl=OFF \
        -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    cmake --build "$work/build" --parallel "$jobs"
    cmake --install "$work/build"
    rm -rf "$work"
    touch "$qt_prefix/.complete"
    echo "windows.sh: built the Windows Qt $qt_version in $((SECONDS - started)) s into $qt_prefix"
}

# libqrencode as a DLL beside the program, as Qt's are: under the LGPL a user may put a
# libqrencode of their own build in its place without relinking the program. It takes
# seconds, so it is built wherever the cache lacks it, even with --if-cached.
build_qrencode() {
    if [[ -f "$qrencode_prefix/.complete" ]]; then
        echo "windows.sh: using the Windows libqrencode in $qrencode_prefix"
        return
    fi
    local started=$SECONDS
    local base=qrencode_${qrencode_package_version#*:}
    local dsc=$cache/source/$base.dsc
    # The files the source package is made of, as its .dsc lists them.
    local parts=()
    [[ -f "$dsc" ]] && mapfile -t parts < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* //p' "$dsc")
    local part missing=${#parts[@]}
    ((missing)) || missing=1
    for part in "${parts[@]}"; do
        [[ -f "$cache/source/$part" ]] && missing=$((missing - 1))
    done
    # apt checks each file it fetches against the archive's signed index; a part it cannot
    # fetch is told apart below.
    ((missing)) && { fetch_source "qrencode=$qrencode_package_version" || true; }
    [[ -f "$dsc" ]] && mapfile -t parts < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* //p' "$dsc")
    local orig=
    for part in "${parts[@]}"; do
        [[ "$part" == *.orig.tar.* ]] && orig=$cache/source/$part
    done
    if [[ ! -f "$dsc" || -z "$orig" || ! -f "$orig" ]]; then
        echo "windows.sh: could not fetch Debian's source of qrencode $qrencode_package_version" >&2
        exit 1
    fi
    local work=$cache/qrencode-work
    rm -rf "$work" "$qrencode_prefix"
    mkdir -p "$work" "$qrencode_prefix/source"
    local complete=true
    for part in "${parts[@]}"; do
        [[ -f "$cache/source/$part" ]] || complete=false
    done
    if $complete; then
        # Debian's tree, its patches applied.
        dpkg-source --no-check -x "$dsc" "$work/source"
        if [[ -f "$work/source/debian/patches/series" ]]; then
            grep -v '^[[:space:]]*#' "$work/source/debian/patches/series" | sed '/^[[:space:]]*$/d' \
                >"$qrencode_prefix/debian-patches.txt"
        else
            : >"$qrencode_prefix/debian-patches.txt"
        fi
    else
        # An archive that lacks Debian's part of the source still has its upstream tarball,
        # which the .dsc's checksum vouches for. The program folder says the patches are missing.
        local sum
        sum=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/p' "$dsc" | awk -v f="$(basename "$orig")" '$3 == f { print $1 }')
        if [[ -z "$sum" ]] || ! echo "$sum  $orig" | sha256sum -c --quiet; then
            echo "windows.sh: $orig does not match Debian's checksum" >&2
            exit 1
        fi
        echo "windows.sh: WARNING: Debian's patches of qrencode $qrencode_package_version could not be fetched;" \
            "libqrencode is built from the upstream tarball alone (the program folder says so)" >&2
        mkdir -p "$work/source"
        tar -xf "$orig" -C "$work/source" --strip-components=1
    fi
    cp "$dsc" "$qrencode_prefix/source/"
    for part in "${parts[@]}"; do
        [[ -f "$cache/source/$part" ]] && cp "$cache/source/$part" "$qrencode_prefix/source/"
    done
    cp "$work/source/COPYING" "$qrencode_prefix/COPYING"
    # The library alone: the qrencode tool and its PNG output are not needed.
    cmake -S "$work/source" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$qrencode_prefix" \
        -DBUILD_SHARED_LIBS=ON -DWITH_TOOLS=OFF -DWITH_TESTS=OFF
    cmake --build "$work/build" --parallel "$jobs"
    cmake --install "$work/build"
    rm -rf "$work"
    touch "$qrencode_prefix/.complete"
    echo "windows.sh: built the Windows libqrencode $qrencode_version in $((SECONDS - started)) s into $qrencode_prefix"
}

build_qt
$qt_only && exit 0
build_qrencode

build=$root/build-windows
version=$(sed -n -E 's/^project\(nukaporu VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
mingw=x86_64-w64-mingw32
mingw_runtime=(/usr/lib/gcc/$mingw/*-posix /usr/$mingw/lib)
# Tests that run under wine: the core's plain logic and its file failures, printing through
# Windows' spooler, and the window under a theme.
wine_tests=(tst_randomsource tst_numbertext tst_commandlineoptions tst_pdffilename tst_catalogue tst_griddrill tst_filefailure
    tst_windowsprint tst_windowsform tst_captions)

# The program, and with --test the tests that CTest runs under wine.
cmake -S "$root" -B "$build/program" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$qt_prefix;$qrencode_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    -DBUILD_TESTING="$($with_tests && echo ON || echo OFF)"
cmake --build "$build/program" --parallel "$jobs" --target nukaporu nukaporu-cli \
    $($with_tests && echo "${wine_tests[@]}")

# The program folder as windeployqt lays it out: the DLLs the program and its plugins
# import (Qt's and the MinGW runtime's), the plugins in their folders, Qt's Japanese texts.
# Qt 6 prints on Windows from Qt6PrintSupport.dll itself: there is no print plugin.
name=nukaporu-$version-windows-x64
dist=$build/$name
rm -rf "$dist"
mkdir -p "$dist"/{platforms,styles,translations,fonts,licenses}
x86_64-w64-mingw32-strip -o "$dist/nukaporu.exe" "$build/program/nukaporu.exe"
x86_64-w64-mingw32-strip -o "$dist/nukaporu-cli.exe" "$build/program/nukaporu-cli.exe"

# Signs a Windows file in place when a certificate is given.
sign() {
    [[ -n "${NUKAPORU_SIGN_PKCS12:-}" ]] || return 0
    local args=(sign -pkcs12 "$NUKAPORU_SIGN_PKCS12" -h sha256 -n "ヌカポル $version" -in "$1" -out "$1.signed")
    [[ -n "${NUKAPORU_SIGN_PASSWORD_FILE:-}" ]] && args+=(-readpass "$NUKAPORU_SIGN_PASSWORD_FILE")
    [[ -n "${NUKAPORU_SIGN_TIMESTAMP:-}" ]] && args+=(-ts "$NUKAPORU_SIGN_TIMESTAMP")
    osslsigncode "${args[@]}" >/dev/null
    mv "$1.signed" "$1"
    echo "windows.sh: signed $(basename "$1")"
}
sign "$dist/nukaporu.exe"
sign "$dist/nukaporu-cli.exe"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$qt_prefix/plugins/platforms/qoffscreen.dll" "$dist/platforms/"
cp "$qt_prefix/plugins/styles/"*.dll "$dist/styles/"
cp /usr/share/qt6/translations/qtbase_ja.qm "$dist/translations/"

# Copies every DLL the files import that is not Windows' own, and what those import.
copy_imports() {
    local pending=("$@") file dll found dir
    while ((${#pending[@]})); do
        file=${pending[0]}
        pending=("${pending[@]:1}")
        while read -r dll; do
            [[ -e "$dist/$dll" ]] && continue
            found=
            for dir in "$qt_prefix/bin" "$qrencode_prefix/bin" "$qrencode_prefix/lib" "${mingw_runtime[@]}"; do
                [[ -f "$dir/$dll" ]] && found=$dir/$dll && break
            done
            [[ -z "$found" ]] && continue # a system DLL
            cp "$found" "$dist/$dll"
            pending+=("$dist/$dll")
        done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
    done
}
copy_imports "$dist/nukaporu.exe" "$dist"/{platforms,styles}/*.dll
find "$dist" -name '*.dll' -newer "$dist/nukaporu.exe" -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# The IPA fonts stand in where Windows lacks its ＭＳ fonts.
for font in /usr/share/fonts/opentype/ipafont-gothic/ipag{,p}.ttf /usr/share/fonts/opentype/ipafont-mincho/ipam{,p}.ttf; do
    cp "$font" "$dist/fonts/"
done

# Licences: ours, Qt's with where its source comes from, and those of the fonts, the
# translations and the MinGW runtime.
tarball=$(ls "$cache"/source/qt6-base_"$qt_version"*.orig.tar.* | head -n1)
tar -xf "$tarball" -C "$dist/licenses" --strip-components=2 --wildcards '*/LICENSES/LGPL-3.0-only.txt' '*/LICENSES/GPL-3.0-only.txt'
cp "$root/LICENSE" "$dist/LICENSE.txt"
cp /usr/share/doc/qt6-base-dev/copyright "$dist/licenses/Qt-copyright.txt"
cp /usr/share/doc/qt6-translations-l10n/copyright "$dist/licenses/Qt-translations-copyright.txt"
cp /usr/share/doc/fonts-ipafont-gothic/copyright "$dist/licenses/IPA-fonts-copyright.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$dist/licenses/MinGW-GCC-runtime-copyright.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$dist/licenses/MinGW-w64-copyright.txt"
patches=$(sed 's/^/    /' "$qt_prefix/debian-patches.txt")
awk -v version="$qt_version" -v package="$qt_package_version" -v patches="$patches" '
    { gsub(/@QT_VERSION@/, version); gsub(/@QT_PACKAGE_VERSION@/, package) }
    /^@QT_PATCHES@$/ { print patches; next }
    { print }' "$root/cmake/windows/qt-source.txt" >"$dist/licenses/Qt-source.txt"
# libqrencode's licence (LGPL 2.1 or later), Debian's notice, and its source as built.
cp "$qrencode_prefix/COPYING" "$dist/licenses/LGPL-2.1.txt"
cp /usr/share/doc/libqrencode4/copyright "$dist/licenses/libqrencode-copyright.txt"
mkdir -p "$dist/licenses/libqrencode-source"
cp "$qrencode_prefix"/source/* "$dist/licenses/libqrencode-source/"
if [[ -f "$qrencode_prefix/debian-patches.txt" ]]; then
    qrencode_patches=$(sed 's/^/    /' "$qrencode_prefix/debian-patches.txt")
    [[ -n "$qrencode_patches" ]] || qrencode_patches='    (none)'
    qrencode_tree="Debian's patches were applied, in this order:"
else
    qrencode_patches=
    qrencode_tree="Debian's patches were not applied: the archive it was fetched from lacked Debian's part of the source."
fi
awk -v version="$qrencode_version" -v package="$qrencode_package_version" -v tree="$qrencode_tree" -v patches="$qrencode_patches" '
    { gsub(/@QRENCODE_VERSION@/, version); gsub(/@QRENCODE_PACKAGE_VERSION@/, package); gsub(/@QRENCODE_TREE@/, tree) }
    /^@QRENCODE_PATCHES@$/ { if (patches != "") print patches; next }
    { print }' "$root/cmake/windows/qrencode-source.txt" >"$dist/licenses/libqrencode-source.txt"
# Windows editors expect CRLF line ends.
find "$dist" -name '*.txt' -exec sed -i 's/\r\?$/\r/' {} +

rm -f "$build/$name.zip"
(cd "$build" && zip -q -r -X "$name.zip" "$name")

# The installer: every file of the folder, and the Start-menu entry.
(cd "$build" && find "$name" -type f | sort |
    wixl-heat --prefix "$name/" --component-group ProgramFiles --var var.SourceDir \
        --directory-ref INSTALLDIR --win64 >"$build/files.wxs")
# wixl takes the files' places relative to where it runs.
(cd "$build" && wixl --arch x64 -D Win64=yes -D Version="$version" -D SourceDir="$name" \
    -o "$name.msi" "$root/cmake/windows/nukaporu.wxs" files.wxs)
printf '\r\n\r\n932\t_ForceCodepage\r\n' >"$build/codepage.idt"
(cd "$build" && msibuild "$name.msi" -i codepage.idt \
    -q "UPDATE \`Property\` SET \`Value\`='ヌカポル' WHERE \`Property\`='ProductName'" \
    -q "UPDATE \`Registry\` SET \`Value\`='ヌカポルの設定' WHERE \`Registry\`='SheetFileTypeName'" \
    -q "UPDATE \`Shortcut\` SET \`Name\`='ヌカポル', \`Description\`='算数プリントを作る' WHERE \`Shortcut\`='StartMenuShortcut'" \
    -q "UPDATE \`LaunchCondition\` SET \`Description\`='新しい版のヌカポルがすでにインストールされています。' WHERE \`Condition\`='NOT WIX_DOWNGRADE_DETECTED'")
sign "$build/$name.msi"

echo "windows.sh: $(du -h "$build/$name.zip" | cut -f1) $build/$name.zip"
echo "windows.sh: $(du -h "$build/$name.msi" | cut -f1) $build/$name.msi"

$with_tests || exit 0

# Qt builds every program for Windows into the top of the build tree, where the tests
# find their DLLs and plugins; the first wine start sets up its prefix.
cp "$dist"/*.dll "$qt_prefix/bin/Qt6Test.dll" "$build/program/"
cp -r "$dist"/platforms "$dist"/styles "$build/program/"
# The prefix lives outside the tree and goes afterwards: its drive Z: is a link to /, which
# anything walking the tree would follow into the whole file system.
wine_home=$(mktemp -d)
trap 'rm -rf "$wine_home"' EXIT
export WINEPREFIX=$wine_home/prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
wineboot --init >/dev/null 2>&1
# Its server and desktop started without the display: gone before the tests start them on it.
wineserver -w
regex=$(IFS='|' && echo "^(${wine_tests[*]})\$")
# A screen as deep as a PC's: on Xvfb's default 8 bits wine makes no windows.
xvfb-run -a -s '-screen 0 1280x1024x24' ctest --test-dir "$build/program" --output-on-failure -R "$regex"
wineserver -k || true
unset WINEPREFIX

linux_program=$root/build/src/nukaporu
if [[ ! -x "$linux_program" ]]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$root/build" --parallel "$jobs" --target nukaporu
fi
xvfb-run -a -s '-screen 0 1280x1024x24' bash "$root/tests/windows/wine_test.sh" "$build" "$linux_program"
exit
}
