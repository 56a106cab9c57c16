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
rm -f "$out"/*.failed

# From here on a measurement that fails does not end the script: it leaves NAME.failed
# saying why, its rows of the table say so, and the others are still measured and printed.
set +e
# why STEP CODE: the exit code and the last thing the step said on stderr.
why() {
    local last
    last=$(grep -v '^[[:space:]]*$' "$out/$1.err" 2>/dev/null | tail -n 1)
    echo "exit $2${last:+: $last}"
}
# measure STEP COMMAND...: runs one benchmark program into STEP.txt, its stderr in STEP.err.
measure() {
    local step=$1 code
    shift
    "$@" > "$out/$step.txt" 2> "$out/$step.err"
    code=$?
    if ((code != 0)); then
        why "$step" "$code" > "$out/$step.failed"
        echo "bench.sh: $step failed ($(cat "$out/$step.failed")); its rows say so" >&2
    fi
}

measure generation build-bench/bench/bench_generation --benchmark_color=false
measure norepeats build-bench/bench/bench_norepeats --benchmark_color=false
measure drawing build-bench/bench/bench_drawing --benchmark_color=false
# A message box's lines: long runs without a break point, and a sheet file's 1 MB label.
measure messages build-bench/bench/bench_messages --benchmark_color=false
# Memory over 1,000 save dialogs opened and cancelled.
measure savedialogs build-bench/bench/saverounds --dialogs 1000

# PDF output: a class set through the writer, and the command line from a cold start until
# its one-sheet PDF is written (a new process each time, no display).
measure pdf build-bench/bench/bench_pdf --benchmark_color=false
: > "$out/commandline.txt"
: > "$out/commandline.err"
for _ in $(seq "$rounds"); do
    start=$(date +%s%N)
    if env -u DISPLAY -u WAYLAND_DISPLAY build-bench/src/nukaporu --year 2 --kind 13 \
        --pdf "$out/commandline.pdf" 2>> "$out/commandline.err"; then
        echo $((($(date +%s%N) - start) / 1000)) >> "$out/commandline.txt"
    else
        why commandline $? > "$out/commandline.failed"
    fi
done

# The web edition: sheets and images from 1, 8 and 64 loopback clients, and a class set.
measure web build-bench/bench/bench_web build-bench/src/nukaporu-web "${WEB_SECONDS:-5}"

# Start-up: each program under Xvfb until its window is mapped, alternating, so both see
# the same machine. windowtimer prints milliseconds and peak resident KiB; a start that
# fails is counted and its reason kept, and the others still make the figure.
# Xvfb picks a free display itself and writes its number once it takes connections.
: > "$out/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$out/display" > "$out/xvfb.err" 2>&1 &
xvfb=$!
wm=
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    [[ -s $out/display ]] && break
    sleep 0.1
done
display=
if [[ -s $out/display ]]; then
    display=:$(head -n 1 "$out/display")
else
    echo "Xvfb did not start" > "$out/xvfb.failed"
    echo "bench.sh: Xvfb did not start; the start-up and transition rows say so" >&2
fi
export XDG_RUNTIME_DIR=$out/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
timer=build-bench/bench/windowtimer
# start_up STEP TITLE PROGRAM...: one start under windowtimer, appended to STEP.txt.
start_up() {
    local step=$1 code last
    shift
    DISPLAY=$display $timer "$@" >> "$out/$step.txt" 2> "$out/$step.last.err"
    code=$?
    cat "$out/$step.last.err" >> "$out/$step.err"
    if ((code != 0)); then
        failures[$step]=$((${failures[$step]:-0} + 1))
        last=$(grep -v '^[[:space:]]*$' "$out/$step.last.err" | tail -n 1)
        reasons[$step]="exit $code${last:+: $last}"
    fi
}
declare -A failures reasons
for step in startup-nukaporu startup-minimal startup-japanese; do
    : > "$out/$step.txt"
    : > "$out/$step.err"
done
if [[ -n $display ]]; then
    for _ in $(seq "$rounds"); do
        start_up startup-nukaporu ヌカポル build-bench/src/nukaporu
        start_up startup-minimal minimal build-bench/bench/minimalwindow
        start_up startup-japanese minimal build-bench/bench/minimalwindow --japanese
    done
fi

# The transitions: a window manager on the same server, the program in Japanese as its
# users run it, each round a fresh start. transitiontimer prints "NAME first|again DRAWN
# ANSWERED CPU": milliseconds from the click, and the program's CPU milliseconds meanwhile.
transition_rounds=${TRANSITION_ROUNDS:-9}
: > "$out/transitions.txt"
: > "$out/transitions.err"
if [[ -n $display ]]; then
    DISPLAY=$display openbox --sm-disable > /dev/null 2>&1 &
    wm=$!
    for _ in $(seq 100); do
        DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    # A transition that fails is a row of its own that says so; the others are still timed.
    DISPLAY=$display LANG=ja_JP.UTF-8 build-bench/bench/transitiontimer "$transition_rounds" \
        build-bench/src/nukaporu > "$out/transitions.txt" 2> "$out/transitions.err" ||
        echo "bench.sh: some transitions failed; their rows say why" >&2
else
    echo "Xvfb did not start" > "$out/transitions.err"
fi

median() { sort -g | awk '{v[NR] = $1} END {if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
column_median() { cut -d' ' -f"$2" "$1" | median; }
ours_ms=$(column_median "$out/startup-nukaporu.txt" 1)
ours_kib=$(column_median "$out/startup-nukaporu.txt" 2)
min_ms=$(column_median "$out/startup-minimal.txt" 1)
min_kib=$(column_median "$out/startup-minimal.txt" 2)
jp_ms=$(column_median "$out/startup-japanese.txt" 1)
jp_kib=$(column_median "$out/startup-japanese.txt" 2)

# failed_row LABEL REASON [TARGET]
failed_row() { echo "| $1 | failed: $2 | ${3:-} | no |"; }
# rows STEP PATTERN LABEL: a benchmark program's rows, or one saying why there are none.
rows() {
    if [[ -e $out/$1.failed ]]; then
        failed_row "$3" "$(cat "$out/$1.failed") (see $out/$1.err)"
    elif ! grep "^| $2" "$out/$1.txt"; then
        failed_row "$3" "no rows in $out/$1.txt"
    fi
}
# startup_failures: what the start-up rows add when some starts failed, or nothing.
startup_failures() {
    local step said=
    for step in startup-nukaporu startup-minimal startup-japanese; do
        if ((${failures[$step]:-0} > 0)); then
            said+="; $step: ${failures[$step]} of $rounds starts failed (${reasons[$step]})"
        fi
    done
    echo "$said"
}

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
table() {
    echo
    echo "| measure | figure | target | met |"
    echo "|---|---|---|---|"
    rows generation generation generation
    rows norepeats 'no repeats' 'no repeats'
    rows drawing drawing drawing
    rows pdf PDF PDF
    rows messages 'message lines' 'message lines'
    rows savedialogs 'memory, ' 'memory, save dialogs'
    rows web web web
    cli_label="nukaporu --pdf, one sheet, from a cold start to the file written"
    if [[ -s $out/commandline.txt ]]; then
        figure=$(awk -v us="$(median < "$out/commandline.txt")" 'BEGIN {printf "%.0f ms", us / 1000}')
        met=$(awk -v us="$(median < "$out/commandline.txt")" 'BEGIN {print (us < 150000) ? "yes" : "no"}')
        if [[ -e $out/commandline.failed ]]; then
            figure+="; $((rounds - $(wc -l < "$out/commandline.txt"))) of $rounds runs failed ($(cat "$out/commandline.failed"))"
            met=no
        fi
        echo "| $cli_label | $figure | < 150 ms | $met |"
    else
        failed_row "$cli_label" "$(cat "$out/commandline.failed" 2>/dev/null) (see $out/commandline.err)" "< 150 ms"
    fi
    startup_label="start-up until the window is shown"
    memory_label="peak memory until the window is shown"
    if [[ -e $out/xvfb.failed ]]; then
        failed_row "$startup_label" "Xvfb did not start (see $out/xvfb.err)" "< 1.3 × minimal"
        failed_row "$memory_label" "Xvfb did not start (see $out/xvfb.err)" "< 1.3 × minimal"
    elif [[ -z $ours_ms || -z $min_ms || -z $jp_ms ]]; then
        failed_row "$startup_label" "no start measured$(startup_failures)" "< 1.3 × minimal"
        failed_row "$memory_label" "no start measured$(startup_failures)" "< 1.3 × minimal"
    else
        said=$(startup_failures)
        awk -v o="$ours_ms" -v m="$min_ms" -v j="$jp_ms" -v said="$said" 'BEGIN {
            printf "| start-up until the window is shown | %.0f ms (minimal Qt window %.0f ms, with Japanese labels %.0f ms)%s | < 1.3 × minimal | %s (%.2f ×) |\n",
                o, m, j, said, (o < 1.3 * m && said == "") ? "yes" : "no", o / m }'
        awk -v o="$ours_kib" -v m="$min_kib" -v j="$jp_kib" -v said="$said" 'BEGIN {
            printf "| peak memory until the window is shown | %.1f MB (minimal %.1f MB, with Japanese labels %.1f MB)%s | < 1.3 × minimal | %s (%.2f ×) |\n",
                o / 1024, m / 1024, j / 1024, said, (o < 1.3 * m && said == "") ? "yes" : "no", o / m }'
    fi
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
}

table | tee "$out/table.md"
# Every row is printed; the exit code still tells a caller that some measurement failed.
if grep -q 'failed' "$out/table.md"; then
    echo "bench.sh: some measurements failed; their rows say why" >&2
    exit 1
fi
