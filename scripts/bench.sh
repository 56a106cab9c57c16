#!/usr/bin/env bash
# Builds the benchmarks (release build in build-bench/) and runs them all: generation,
# drawing, start-up and memory against a minimal Qt program, and the windows' transitions
# under a window manager. Prints one table.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --bench
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUKAPORU_BENCH=ON -DBUILD_TESTING=OFF
cmake --build build-bench --parallel "${JOBS:-$(nproc)}"

rounds=${ROUNDS:-15}
out=build-bench/results
mkdir -p "$out"

build-bench/bench/bench_generation --benchmark_color=false > "$out/generation.txt"
build-bench/bench/bench_norepeats --benchmark_color=false > "$out/norepeats.txt"
build-bench/bench/bench_drawing --benchmark_color=false > "$out/drawing.txt" 2>/dev/null

# PDF output: a class set through the writer, and the command line from a cold start until
# its one-sheet PDF is written (a new process each time, no display).
build-bench/bench/bench_pdf --benchmark_color=false > "$out/pdf.txt" 2>/dev/null
: > "$out/commandline.txt"
for _ in $(seq "$rounds"); do
    start=$(date +%s%N)
    env -u DISPLAY -u WAYLAND_DISPLAY build-bench/src/nukaporu --year 2 --kind 13 \
        --pdf "$out/commandline.pdf" 2>/dev/null
    echo $((($(date +%s%N) - start) / 1000)) >> "$out/commandline.txt"
done

# The web edition: sheets and images from 1, 8 and 64 loopback clients, and a class set.
build-bench/bench/bench_web build-bench/src/nukaporu-web "${WEB_SECONDS:-5}" > "$out/web.txt" 2>/dev/null

# Start-up: each program under Xvfb until its window is mapped, alternating, so both see
# the same machine. windowtimer prints milliseconds and peak resident KiB.
# Xvfb picks a free display itself and writes its number once it takes connections.
: > "$out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$out/display" > /dev/null 2>&1 &
xvfb=$!
wm=
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    [[ -s $out/display ]] && break
    sleep 0.1
done
if [[ ! -s $out/display ]]; then
    echo "bench.sh: Xvfb did not start" >&2
    exit 1
fi
display=:$(head -n 1 "$out/display")
export XDG_RUNTIME_DIR=$out/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
: > "$out/startup-nukaporu.txt"
: > "$out/startup-minimal.txt"
: > "$out/startup-japanese.txt"
timer=build-bench/bench/windowtimer
for _ in $(seq "$rounds"); do
    DISPLAY=$display $timer ヌカポル build-bench/src/nukaporu >> "$out/startup-nukaporu.txt" 2>/dev/null
    DISPLAY=$display $timer minimal build-bench/bench/minimalwindow >> "$out/startup-minimal.txt" 2>/dev/null
    DISPLAY=$display $timer minimal build-bench/bench/minimalwindow --japanese \
        >> "$out/startup-japanese.txt" 2>/dev/null
done

# The transitions: a window manager on the same server, the program in Japanese as its
# users run it, each round a fresh start. transitiontimer prints "NAME first|again DRAWN
# ANSWERED CPU": milliseconds from the click, and the program's CPU milliseconds meanwhile.
DISPLAY=$display openbox --sm-disable > /dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
transition_rounds=${TRANSITION_ROUNDS:-9}
# A transition that fails is a row of its own that says so; the others are still timed.
DISPLAY=$display LANG=ja_JP.UTF-8 build-bench/bench/transitiontimer "$transition_rounds" \
    build-bench/src/nukaporu > "$out/transitions.txt" 2> "$out/transitions.err" ||
    echo "bench.sh: some transitions failed; their rows say why" >&2

median() { sort -g | awk '{v[NR] = $1} END {if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column_median() { cut -d' ' -f"$2" "$1" | median; }
ours_ms=$(column_median "$out/startup-nukaporu.txt" 1)
ours_kib=$(column_median "$out/startup-nukaporu.txt" 2)
min_ms=$(column_median "$out/startup-minimal.txt" 1)
min_kib=$(column_median "$out/startup-minimal.txt" 2)
jp_ms=$(column_median "$out/startup-japanese.txt" 1)
jp_kib=$(column_median "$out/startup-japanese.txt" 2)

echo
echo "| measure | figure | target | met |"
echo "|---|---|---|---|"
grep '^| generation' "$out/generation.txt"
grep '^| no repeats' "$out/norepeats.txt"
grep '^| drawing' "$out/drawing.txt"
grep '^| PDF' "$out/pdf.txt"
grep '^| web' "$out/web.txt"
awk -v us="$(median < "$out/commandline.txt")" 'BEGIN {
    printf "| nukaporu --pdf, one sheet, from a cold start to the file written | %.0f ms | < 150 ms | %s |\n",
        us / 1000, (us < 150000) ? "yes" : "no" }'
awk -v o="$ours_ms" -v m="$min_ms" -v j="$jp_ms" 'BEGIN {
    printf "| start-up until the window is shown | %.0f ms (minimal Qt window %.0f ms, with Japanese labels %.0f ms) | < 1.3 × minimal | %s (%.2f ×) |\n",
        o, m, j, (o < 1.3 * m) ? "yes" : "no", o / m }'
awk -v o="$ours_kib" -v m="$min_kib" -v j="$jp_kib" 'BEGIN {
    printf "| peak memory until the window is shown | %.1f MB (minimal %.1f MB, with Japanese labels %.1f MB) | < 1.3 × minimal | %s (%.2f ×) |\n",
        o / 1024, m / 1024, j / 1024, (o < 1.3 * m) ? "yes" : "no", o / m }'
# One row per transition: the median until the window was drawn and answered a ping,
# done again in the same run, and the first of each run beside it; or why it failed.
figures() { awk -v n="$1" -v p="$2" '$1 == n && $2 == p && $3 != "failed" {print $4}' "$out/transitions.txt"; }
transition() {
    local name=$1 label=$2 again first tries failures reason figure met
    again=$(figures "$name" again | median)
    first=$(figures "$name" first | median)
    tries=$(awk -v n="$name" '$1 == n' "$out/transitions.txt" | wc -l)
    failures=$(awk -v n="$name" '$1 == n && $3 == "failed"' "$out/transitions.txt" | wc -l)
    reason=$(awk -v n="$name" '$1 == n && $3 == "failed" {sub(/^[^ ]+ [^ ]+ failed /, ""); print; exit}' \
        "$out/transitions.txt")
    if [[ $name == start ]]; then
        again=$first
    fi
    if [[ -z $again || -z $first ]]; then
        if ((tries == 0)); then
            reason="not measured (see $out/transitions.err)"
        fi
        echo "| $label | failed: $reason | < 100 ms | no |"
        return
    fi
    if [[ $name == start ]]; then
        figure=$(awk -v f="$first" 'BEGIN {printf "%.0f ms", f}')
        met=$(awk -v f="$first" 'BEGIN {print (f < 100) ? "yes" : "no"}')
    else
        figure=$(awk -v a="$again" -v f="$first" 'BEGIN {printf "%.0f ms (first of the run %.0f ms)", a, f}')
        met=$(awk -v a="$again" -v f="$first" 'BEGIN {print (a < 100 && f < 100) ? "yes" : "no"}')
    fi
    if ((failures > 0)); then
        figure="$figure; $failures of $tries tries failed: $reason"
        met=no
    fi
    echo "| $label | $figure | < 100 ms | $met |"
}
transition start "start until the main window is shown and answers"
transition help-open "ヘルプ: help window shown"
transition help-close "closing the help window until the main window answers"
transition preview-open "印刷イメージ: preview shown and drawn"
transition preview-close "closing the preview until the main window answers"
transition preview-grid-open "印刷イメージ on a 15 × 100 grid"
transition preview-grid-close "closing that preview until the main window answers"
transition printer "プリンターの設定: dialog shown"
transition font "フォント dialog shown"
transition colour "答えの色 dialog shown"
echo
echo "($rounds alternating start-ups each; $transition_rounds rounds of transitions under openbox;"
echo "medians. Raw figures in $out/.)"
