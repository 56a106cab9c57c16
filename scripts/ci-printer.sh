#!/usr/bin/env bash
# CI only: starts CUPS and makes a cups-pdf queue the default printer, so that the print
# tests have a real printer to print to. Does nothing at all unless CI=true, so a user's
# own printers are never touched. Safe to run again at any time: the print-failure tests
# run it to put the scheduler and the queue back after stopping, pausing or removing them.
set -euo pipefail

if [[ "${CI:-}" != "true" ]]; then
    exit 0
fi

queue=NukaporuPDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

as_root=()
if [[ $(id -u) -ne 0 ]]; then
    as_root=(sudo -n)
fi

for tool in /usr/sbin/cupsd lpstat lpadmin cupsenable cupsaccept; do
    if ! command -v "$tool" >/dev/null; then
        echo "ci-printer: $tool is missing (run scripts/setup.sh --test)" >&2
        exit 1
    fi
done
if [[ ! -f "$ppd" ]]; then
    echo "ci-printer: $ppd is missing (package printer-driver-cups-pdf)" >&2
    exit 1
fi

# lpstat -r exits 0 either way; only its text tells.
scheduler_running() {
    lpstat -r 2>/dev/null | grep -qx 'scheduler is running'
}

# A print test fills the spool behind a small tmpfs; it goes with the test.
if grep -q ' /var/spool/cups tmpfs ' /proc/mounts; then
    "${as_root[@]}" umount -l /var/spool/cups
fi

# A scheduler stopped by SIGSTOP answers nothing, lpstat included: let it go on first.
# Its pid file can be gone (an old scheduler shutting down removes the new one's), so every
# process named cupsd is looked at.
for pid in $(cat /run/cups/cupsd.pid 2>/dev/null; pgrep -x cupsd || true); do
    stat=$(cat "/proc/$pid/stat" 2>/dev/null || true)
    if [[ "$stat" == "$pid (cupsd) T "* ]]; then
        "${as_root[@]}" kill -CONT "$pid"
    fi
done

if ! scheduler_running; then
    "${as_root[@]}" mkdir -p /run/cups
    "${as_root[@]}" /usr/sbin/cupsd
    for _ in $(seq 1 60); do
        scheduler_running && break
        sleep 0.5
    done
    if ! scheduler_running; then
        echo "ci-printer: cupsd did not start" >&2
        exit 1
    fi
fi

if ! lpstat -v "$queue" >/dev/null 2>&1; then
    "${as_root[@]}" lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd"
fi
"${as_root[@]}" cupsenable "$queue"
"${as_root[@]}" cupsaccept "$queue"
"${as_root[@]}" lpadmin -d "$queue"
echo "ci-printer: $(lpstat -d)"
