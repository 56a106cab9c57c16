#!/usr/bin/env bash
# Makes every picture of the guides (docs/screenshots/) again from the program itself: the
# main window through tools/windowshot, the sheets through tools/sheetshot (the preview's
# drawing at half size, 144 dpi, seed 1). Run it after a change to the window or the sheets
# and commit the pictures that changed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "${JOBS:-$(nproc)}" --target sheetshot windowshot
out=docs/screenshots
export QT_QPA_PLATFORM=offscreen

# The window as a teacher sees it after choosing 2年 and a kind.
build/tools/windowshot --year 2 --kind 10 "$out/window.png"
# 印刷イメージ of a year 2 kind, on the problems of seed 1.
build/tools/windowshot --year 2 --kind 13 --preview 1 "$out/preview.png"
# まとめて作る as it opens, and 混ぜて作る with two kinds sharing the grid.
build/tools/windowshot --dialog classset "$out/classset-dialog.png"
build/tools/windowshot --year 2 --kind 8 --dialog mix "$out/mix-dialog.png"

# NAME GRADE ROW OPTIONS...: one sheet of that year's row.
sheet() {
    local name=$1 grade=$2 row=$3
    shift 3
    build/tools/sheetshot --dpi 144 "$@" "$grade" "$row" "$out/$name.png"
}
# The answers and the numbers (答え, 問題番号).
sheet answers-none 2 13 --down 6
sheet answers-inline 2 13 --down 6 --answers
sheet answers-below 2 13 --down 6 --key
sheet numbers 2 13 --down 6 --numbers
# One line and the column form, kind by kind, with the answers.
while read -r name grade row; do
    sheet "$name-line" "$grade" "$row" --answers --down 6
    sheet "$name-columns" "$grade" "$row" --answers --down 6 --columns-form
done <<'KINDS'
two-digit-sum 2 10
three-digit-difference 2 19
three-addends 2 11
multiplication 3 15
division-remainder 3 22
decimals 3 28
KINDS
# The column form on squares.
sheet three-addends-squares 2 11 --answers --down 4 --columns-form --squares
sheet division-squares 3 26 --answers --down 4 --columns-form --squares
echo "screenshots: the pictures in $out/ are made again"
