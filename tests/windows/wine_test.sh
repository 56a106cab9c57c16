#!/usr/bin/env bash
# The Windows edition under wine, on an X display (run it inside xvfb-run):
#   bash tests/windows/wine_test.sh BUILD_WINDOWS_DIR LINUX_NUKAPORU
# It unpacks the zip into a fresh wine prefix and compares the Windows program with the
# Linux one, then installs and removes the MSI. The wine prefix's locale is C.UTF-8, whose
# Windows code page (1252) holds no Japanese: names get through only on the wide APIs.
set -uo pipefail

build=$(cd "$1" && pwd)
linux_program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
zip=$(ls "$build"/nukaporu-*-windows-x64.zip | head -n1)
msi=${zip%.zip}.msi
name=$(basename "$zip" .zip)

work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml=' LC_ALL=C.UTF-8
wineboot --init >/dev/null 2>&1
drive_c=$WINEPREFIX/drive_c
unzip -q "$zip" -d "$drive_c"
exe="C:\\$name\\nukaporu.exe"

failures=0
pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# Runs the Windows program with the given arguments; its standard output, without the CR.
run_windows() { wine "$exe" "$@" 2>"$work/stderr" | tr -d '\r'; }

# --- the kind list: the Linux program's, line for line, 68 kinds in Japanese and then the
# three 百ます grids
windows_list=$(run_windows --list-kinds)
linux_list=$("$linux_program" --list-kinds)
if [[ "$windows_list" == "$linux_list" ]] && (($(grep -c $'^[1-3]\t' <<<"$windows_list") == 68)) &&
    (($(grep -cE $'^百ます\t(plus|minus|times)\t' <<<"$windows_list") == 3)) &&
    grep -q $'^2\t7\t' <<<"$windows_list" && grep -q '足し算' <<<"$windows_list"; then
    pass "--list-kinds prints the 68 kinds and the three grids as the Linux build does"
else
    fail "--list-kinds differs from the Linux build's"
    diff <(echo "$linux_list") <(echo "$windows_list") | head -n 10
fi

# --- PDFs: the same text and page size as the Linux build's for the same seed, written
# to Windows paths with Japanese folder names and spaces. Columns: the file's folder and
# name under C:\, then the options.
pdf_cases=(
    'users\Public\Documents|b5.pdf|--year 2 --kind 7 --seed 1'
    'ヌカポル プリント\2年 3組|足し算 (1).pdf|--year 2 --kind 7 --seed 1'
    'Program Files\算数|暗算　23＋45.pdf|--year 3 --kind 5 --across 3 --down 8 --paper A4横 --seed 7'
    'users\Public\まとめ|3組.pdf|--year 2 --kind 13 --sheets 3 --answer-pages each --seed 2'
)
for row in "${pdf_cases[@]}"; do
    IFS='|' read -r folder file options <<<"$row"
    read -ra args <<<"$options"
    unix_folder=$drive_c/${folder//\\//}
    mkdir -p "$unix_folder"
    rm -f "$unix_folder/$file"
    run_windows "${args[@]}" --pdf "C:\\$folder\\$file" >/dev/null
    code=${PIPESTATUS[0]}
    "$linux_program" "${args[@]}" --pdf "$work/linux.pdf" >/dev/null 2>&1
    if ((code != 0)) || [[ ! -s "$unix_folder/$file" ]]; then
        fail "C:\\$folder\\$file ($options): exit code $code, $(cat "$work/stderr")"
        continue
    fi
    windows_size=$(pdfinfo "$unix_folder/$file" | grep -E '^(Page size|Pages):')
    linux_size=$(pdfinfo "$work/linux.pdf" | grep -E '^(Page size|Pages):')
    # In drawing order: Windows' font engine gives the fonts other heights (ascent and
    # descent) than FreeType, which regroups the lines pdftotext makes by layout.
    if ! cmp -s <(pdftotext -raw "$unix_folder/$file" -) <(pdftotext -raw "$work/linux.pdf" -); then
        fail "C:\\$folder\\$file ($options): its text differs from the Linux build's"
        diff <(pdftotext -raw "$work/linux.pdf" -) <(pdftotext -raw "$unix_folder/$file" -) | head -n 10
    elif [[ "$windows_size" != "$linux_size" ]]; then
        fail "C:\\$folder\\$file ($options): $windows_size, the Linux build $linux_size"
    else
        pass "C:\\$folder\\$file ($options): the Linux build's text and pages"
    fi
done
# JIS B5 is 182 × 257 mm, 515.9 × 728.5 points, which Qt writes in whole points.
if pdfinfo "$drive_c/users/Public/Documents/b5.pdf" 2>/dev/null | grep -q '^Page size: *516 x 729 pts'; then
    pass "--year 2 --kind 7 --seed 1 writes a JIS B5 page"
else
    fail "--year 2 --kind 7 --seed 1 does not write a JIS B5 page"
fi

# --- the IPA fonts shipped in the folder, when Windows lacks its ＭＳ fonts. With a
# fontconfig that knows no fonts wine sees none of the host's, so only the shipped ones
# can draw the Japanese.
mkdir -p "$work/nofonts"
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work/nofonts" >"$work/nofonts/fonts.conf"
FONTCONFIG_FILE=$work/nofonts/fonts.conf run_windows --year 1 --kind 0 --seed 3 --pdf 'C:\shipped.pdf' >/dev/null
if pdffonts "$drive_c/shipped.pdf" 2>/dev/null | grep -q IPAGothic &&
    cmp -s <(pdftotext "$drive_c/shipped.pdf" -) <("$linux_program" --year 1 --kind 0 --seed 3 --pdf "$work/linux.pdf" >/dev/null 2>&1 && pdftotext "$work/linux.pdf" -); then
    pass "without the host's fonts the sheet is drawn in the shipped IPAGothic"
else
    fail "without the host's fonts the sheet is not drawn in the shipped IPAGothic"
    pdffonts "$drive_c/shipped.pdf" 2>&1 | head -n 5
fi

# --- the console entry: a batch file waits for nukaporu-cli.exe, shows its output before
# the next line and gets its exit code. (On one cmd line %ERRORLEVEL% would be read before
# the program ran, so each check is a line of its own, as in a teacher's batch file.)
cli="C:\\$name\\nukaporu-cli.exe"
# Runs the lines as a batch file through cmd; its output (both streams), without the CR.
run_batch() {
    printf '%s\r\n' '@echo off' "$@" >"$drive_c/check.bat"
    wine cmd /c 'C:\check.bat' 2>&1 | tr -d '\r'
}
# Columns: the exit code, what the output holds before that code, the options.
cli_cases=(
    '0|MADE|--year 2 --kind 7 --seed 1 --pdf C:\cli.pdf'
    '2|--across|--year 2 --kind 7 --across 99 --pdf C:\cli-bad.pdf'
    '0|nukaporu (ヌカポル)|--version'
)
for row in "${cli_cases[@]}"; do
    IFS='|' read -r code before options <<<"$row"
    rm -f "$drive_c/cli.pdf"
    output=$(run_batch "\"$cli\" $options" 'set code=%ERRORLEVEL%' 'if exist C:\cli.pdf echo MADE' 'echo ERRORLEVEL=%code%')
    last=$(tail -n1 <<<"$output")
    if [[ "$last" == "ERRORLEVEL=$code" ]] && head -n -1 <<<"$output" | grep -qF -- "$before" &&
        ! grep -qE 'QFont|QStandardPaths|qt\.|Qt ' <<<"$output"; then
        pass "a batch file waits for nukaporu-cli $options: %ERRORLEVEL% $code, its output first"
    else
        fail "a batch file with nukaporu-cli $options: expected %ERRORLEVEL% $code after '$before'; got: $(tr '\n' '|' <<<"$output")"
    fi
done

# --- the QR code of the answer page: every page nukaporu-cli.exe writes with the school's
# address reads back (drawn at 300 dpi, as a phone reads a print) as the address and the
# code printed at that page's foot, and the Linux build gives the same codes for the same
# seed and settings.
address=http://school.example/nukaporu/
qr_cases=(
    '--year 2 --kind 7 --seed 1'
    '--year 3 --kind 5 --paper A4横 --sheets 2 --answer-pages each --seed 7'
    '--grid-drill times --grid-size 5×10 --seed 11'
)
# The QR codes zbarimg reads on one page of a PDF, one a line.
qr_codes_on() {
    pdftoppm -r 300 -f "$2" -l "$2" -singlefile -png "$1" "$work/qr-page" && zbarimg --raw -q "$work/qr-page.png" 2>/dev/null
}
for options in "${qr_cases[@]}"; do
    read -ra args <<<"$options"
    rm -f "$drive_c/qr.pdf"
    wine "$cli" "${args[@]}" --answer-address "$address" --pdf 'C:\qr.pdf' >/dev/null 2>"$work/stderr"
    code=$?
    "$linux_program" "${args[@]}" --answer-address "$address" --pdf "$work/linux-qr.pdf" >/dev/null 2>&1
    if ((code != 0)) || [[ ! -s "$drive_c/qr.pdf" ]]; then
        fail "nukaporu-cli $options --answer-address: exit code $code, $(cat "$work/stderr")"
        continue
    fi
    pages=$(pdfinfo "$drive_c/qr.pdf" | sed -n 's/^Pages: *//p')
    linux_pages=$(pdfinfo "$work/linux-qr.pdf" | sed -n 's/^Pages: *//p')
    problem=
    ((pages == linux_pages)) || problem="$pages pages, the Linux build $linux_pages"
    for ((page = 1; page <= pages && ${#problem} == 0; page++)); do
        printed=$(pdftotext -raw -f "$page" -l "$page" "$drive_c/qr.pdf" - | grep -xE '[0-9A-Z]+(-[0-9A-Z]+)+' | tail -n1)
        read_windows=$(qr_codes_on "$drive_c/qr.pdf" "$page")
        read_linux=$(qr_codes_on "$work/linux-qr.pdf" "$page")
        if [[ -z "$printed" || "$read_windows" != "${address}answers?code=$printed" ]]; then
            problem="page $page prints the code '$printed' and its QR code reads '$(tr '\n' '|' <<<"$read_windows")'"
        elif [[ "$read_windows" != "$read_linux" ]]; then
            problem="page $page reads '$read_windows', the Linux build's '$read_linux'"
        fi
    done
    if [[ -z "$problem" ]]; then
        pass "nukaporu-cli $options --answer-address: each of the $pages pages' QR code opens its own code's answer page, as the Linux build's"
    else
        fail "nukaporu-cli $options --answer-address: $problem"
    fi
done

# --- the command line sees the PC's fonts as the window does: a font installed in the
# prefix's Fonts folder (the host's are hidden) draws the sheet file's digits, and nothing
# but the sheet is said.
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$drive_c/windows/Fonts/"
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v 'DejaVu Sans (TrueType)' \
    /d DejaVuSans.ttf /f >/dev/null 2>&1
printf '{"format":"nukaporu","version":1,"year":2,"kind":{"row":7},"settings":{%s}}' \
    '"ProblemFontName":"DejaVu Sans","TitleFontName":"DejaVu Sans","InstructionFontName":"DejaVu Sans","NameFontName":"DejaVu Sans"' \
    >"$drive_c/dejavu.nukaporu"
FONTCONFIG_FILE=$work/nofonts/fonts.conf wine "$cli" --sheet 'C:\dejavu.nukaporu' --seed 1 \
    --pdf 'C:\dejavu.pdf' >"$work/stdout" 2>"$work/stderr"
code=$?
# Only the folder's IPA fonts could draw without it. (Wine reads the PostScript name of a
# font in its Fonts folder wrongly, so the font is told by not being an IPA font.)
if ((code == 0)) && pdffonts "$drive_c/dejavu.pdf" 2>/dev/null | tail -n +3 | grep -qv '^IPA' &&
    [[ ! -s "$work/stderr" ]]; then
    pass "the command line draws a sheet in a font of the PC's Fonts folder, with nothing on stderr"
else
    fail "the command line and the PC's fonts: exit code $code, fonts $(pdffonts "$drive_c/dejavu.pdf" 2>&1 |
        tail -n +3 | cut -d' ' -f1 | tr '\n' ' '), stderr: $(cat "$work/stderr")"
fi

# --- the programs' resources, read as Explorer reads them: an icon, the version of
# CMakeLists.txt, and a manifest for per-monitor DPI and the UTF-8 code page.
resources=$work/resources.exe
x86_64-w64-mingw32-g++-posix -O1 -static -municode -o "$resources" "$(dirname "${BASH_SOURCE[0]}")/resources.cpp" \
    -lversion -lshell32
version=$(sed -n -E 's/^project\(nukaporu VERSION ([0-9.]+).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")
for program in nukaporu nukaporu-cli; do
    answer=$(wine "$resources" "C:\\$name\\$program.exe" 2>&1 | tr -d '\r')
    expected=$(printf '%s\n' "icons=1" "FileVersion=$version" "ProductName=ヌカポル")
    if [[ "$(head -n 3 <<<"$answer")" == "$expected" ]] && grep -qx 'dpiAwareness=PerMonitorV2' <<<"$answer" &&
        grep -qx 'activeCodePage=UTF-8' <<<"$answer" && grep -qx 'commonControls=6.0.0.0' <<<"$answer"; then
        pass "$program.exe has the icon, version $version and its manifest"
    else
        fail "$program.exe's resources: $(tr '\n' '|' <<<"$answer")"
    fi
done

# Waits up to three minutes (a loaded machine starts wine slowly) for a window titled
# ヌカポル; prints its id.
find_window() {
    local id
    for _ in $(seq 360); do
        id=$(xdotool search --onlyvisible --name '^ヌカポル$' 2>/dev/null | head -n1)
        [[ -n "$id" ]] && echo "$id" && return 0
        sleep 0.5
    done
    return 1
}
# Waits up to the given seconds for the process to end; returns its exit code, 124 while
# it still runs.
wait_for_end() {
    local pid=$1
    for _ in $(seq $(($2 * 2))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            return
        fi
        sleep 0.5
    done
    return 124
}
# Starts a Windows program, waits for its main window, runs the command in while_shown
# (when set) and closes the window with Alt+F4.
while_shown=
window_check() {
    local what=$1
    shift
    wine "$@" >/dev/null 2>&1 &
    local pid=$! id
    if ! id=$(find_window); then
        fail "$what: no window titled ヌカポル within three minutes"
        kill "$pid" 2>/dev/null
        return
    fi
    [[ -n "$while_shown" ]] && $while_shown
    # A window that has only just been mapped may not take keys yet: Alt+F4 again until
    # the program ends, for two minutes at most.
    local code=124
    for _ in $(seq 30); do
        xdotool windowfocus --sync "$id" 2>/dev/null
        xdotool key --clearmodifiers alt+F4 2>/dev/null
        if wait_for_end "$pid" 4; then
            code=0
            break
        else
            code=$?
            ((code == 124)) || break
        fi
    done
    ((code == 124)) && kill "$pid" 2>/dev/null
    if ((code == 0)); then
        pass "$what: shows its window titled ヌカポル and ends when it is closed"
    else
        fail "$what: its window closed, but it ended with $code"
    fi
}
# --- UI Automation: another process finds the main window through it, by the program's
# own title, as a window (control type 50032).
uia_window=$work/uia_window.exe
x86_64-w64-mingw32-g++-posix -O1 -static -o "$uia_window" "$(dirname "${BASH_SOURCE[0]}")/uia_window.cpp" \
    -lole32 -loleaut32
uia_check() {
    local answer
    answer=$(wine "$uia_window" 2>"$work/uia_stderr" | tr -d '\r')
    if [[ "$answer" == $'ヌカポル\t50032' ]]; then
        pass "UI Automation names the main window ヌカポル, a window"
    else
        fail "UI Automation answers '$answer' for the main window: $(cat "$work/uia_stderr")"
    fi
}
while_shown=uia_check
window_check "the unzipped program" "$exe"
while_shown=

# --- the installer: a silent install, the Start-menu entry, the installed program runs,
# and a silent removal leaves nothing behind.
installed=$drive_c/Program\ Files/Nukaporu
# Wine keeps the Start menu under the user's profile.
start_menu_entry() { find "$drive_c" -path '*/Start Menu/Programs/ヌカポル.lnk'; }
registered() { wine reg query 'HKLM\Software\Nukaporu' >/dev/null 2>&1; }
wine msiexec /i "$(winepath -w "$msi")" /qn >/dev/null 2>&1
code=$?
if ((code == 0)) && [[ -f "$installed/nukaporu.exe" && -f "$installed/platforms/qwindows.dll" && -f "$installed/libqrencode.dll" &&
    -f "$installed/LICENSE.txt" && -f "$installed/licenses/LGPL-3.0-only.txt" && -f "$installed/licenses/LGPL-2.1.txt" && -n "$(start_menu_entry)" ]] &&
    registered; then
    pass "msiexec /i /qn installs the program, its libqrencode, the licences and the Start-menu entry"
else
    fail "msiexec /i /qn: exit code $code; installed: $(ls "$installed" 2>&1 | tr '\n' ' ')"
fi
if [[ -f "$installed/nukaporu.exe" ]]; then
    window_check "the installed program" "C:\\Program Files\\Nukaporu\\nukaporu.exe"
    # A sheet file opens with the installed program through the shell, as a double-click
    # does, and the type shows the program's icon.
    open_command=$(wine reg query 'HKLM\Software\Classes\Nukaporu.SheetFile\shell\open\command' /ve 2>/dev/null | tr -d '\r')
    icon=$(wine reg query 'HKLM\Software\Classes\Nukaporu.SheetFile\DefaultIcon' /ve 2>/dev/null | tr -d '\r')
    if grep -qF '"C:\Program Files\Nukaporu\nukaporu.exe" "%1"' <<<"$open_command" &&
        grep -qF '"C:\Program Files\Nukaporu\nukaporu.exe",0' <<<"$icon"; then
        pass "the MSI registers .nukaporu files to open with the program, with its icon"
    else
        fail "the MSI's .nukaporu registration: open '$open_command', icon '$icon'"
    fi
    mkdir -p "$drive_c/users/Public/Documents"
    cp "$drive_c/dejavu.nukaporu" "$drive_c/users/Public/Documents/2年の足し算.nukaporu"
    window_check "a sheet file opened by the shell" start /wait 'C:\users\Public\Documents\2年の足し算.nukaporu'

    diff_files=$(diff -r "$installed" "$drive_c/$name" 2>&1)
    if [[ -z "$diff_files" ]]; then
        pass "the installed folder holds the zip's files"
    else
        fail "the installed folder differs from the zip's: $(head -n 5 <<<"$diff_files")"
    fi
fi
wine msiexec /x "$(winepath -w "$msi")" /qn >/dev/null 2>&1
code=$?
if ((code == 0)) && [[ ! -e "$installed" && -z "$(start_menu_entry)" ]] && ! registered &&
    ! wine reg query 'HKLM\Software\Classes\.nukaporu' >/dev/null 2>&1; then
    pass "msiexec /x /qn removes the program folder, its Start-menu entry, its registry key and file type"
else
    fail "msiexec /x /qn: exit code $code; left: $(ls -d "$installed" 2>/dev/null) $(start_menu_entry)" \
        "$(registered && echo 'HKLM\Software\Nukaporu')"
fi

if ((failures)); then
    echo "wine_test.sh: $failures failed"
    exit 1
fi
echo "wine_test.sh: all passed"
