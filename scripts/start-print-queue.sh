#!/usr/bin/env bash
# Starts CUPS if it is not running and makes its PDF printer (cups-pdf) the
# default print queue, so that printing can be tested through a real queue as
# on a user's machine. Prints the folder where the PDF printer writes its
# files. Needs root (CI runs as root, without systemd); fails otherwise.
set -euo pipefail
queue=Quirendola-PDF
conf=/etc/cups/cups-pdf.conf

log() { echo "start-print-queue: $*" >&2; }

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    if [ "$(id -u)" -ne 0 ]; then
        log "CUPS is not running and starting it needs root"
        exit 1
    fi
    # No systemd here: the scheduler is started directly and runs on as a daemon.
    /usr/sbin/cupsd
    for _ in $(seq 1 50); do
        lpstat -r 2>/dev/null | grep -q 'is running' && break
        sleep 0.2
    done
    lpstat -r 2>/dev/null | grep -q 'is running' || { log "CUPS did not start"; exit 1; }
fi

if ! lpstat -v "$queue" >/dev/null 2>&1; then
    ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    [ -e "$ppd" ] || ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
    lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" 2>/dev/null
fi
# PDF pages reach cups-pdf as PostScript; the cairo renderer keeps the text of
# the pages readable in the PDF that comes out (the others lose it).
lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo
cupsenable "$queue"
cupsaccept "$queue"
lpadmin -d "$queue"
lpoptions -d "$queue" >/dev/null

# Where cups-pdf writes the files of the user printing (the tests' user).
out='${HOME}/PDF'
if [ -r "$conf" ]; then
    line=$(grep -E '^Out[[:space:]]' "$conf" | tail -n 1 || true)
    [ -n "$line" ] && out=$(echo "$line" | sed -E 's/^Out[[:space:]]+//')
fi
out=${out//'${HOME}'/$HOME}
out=${out//'${USER}'/$(id -un)}
mkdir -p "$out"
log "default queue $queue, output in $out"
echo "$out"
