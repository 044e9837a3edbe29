#!/usr/bin/env bash
# Start to mapped window under Xvfb: the Velt Network Tools window against GNOME Nettool, the same
# number of runs each in the same run of this script, median and ratio printed. Given a third
# program (a bare Qt Widgets window, say), it is measured too: the floor any Qt window starts from. The settings of
# both live in a scratch home, so no run finds the state of another.
#
# usage: bench/window_start.sh [path/to/veltnt] [runs] [another program]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=$(realpath "${1:-$root/build/src/app/veltnt}")
runs=${2:-9}
work=$(mktemp -d /tmp/vwstart-XXXXXX)
cleanup() {
    [[ -n ${DBUS_SESSION_BUS_PID:-} ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    [[ -n ${xvfb:-} ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work" "${runtime:-}"
}
trap cleanup EXIT

command -v Xvfb >/dev/null && command -v gnome-nettool >/dev/null && /usr/bin/python3 -c "import Xlib" 2>/dev/null ||
    "$root/scripts/install-deps.sh" "$root/bench/packages-bench.txt"
[[ -x $app ]] || { echo "no veltnt at $app (build it first)" >&2; exit 2; }

# A display number no other server holds: Xvfb picks it and writes it to the descriptor.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
display=
for _ in $(seq 100); do
    read -r -t 0.1 -u "$fd" display && break
done
[[ -n $display ]] || { echo "Xvfb did not start" >&2; exit 2; }
display=:$display
# A desktop session's runtime folder is private and in memory (/run/user/UID); /dev/shm stands in.
runtime=$(mktemp -d /dev/shm/vwstart-run-XXXXXX)
chmod 700 "$runtime"
export DISPLAY=$display HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$runtime
export NO_AT_BRIDGE=1 # neither program waits for an accessibility bus that is not there
# One session bus for both, started before the clock runs (a GTK application registers on it).
read -r DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -sd' ')
export DBUS_SESSION_BUS_ADDRESS

# The programs take turns run by run (see window_start.py); the median of each one's runs.
/usr/bin/python3 "$root/bench/window_start.py" "$runs" "$app" gnome-nettool ${3:+"$3"} >"$work/runs.txt"
median() { awk -v i="$1" '$1 == i {print $2}' "$work/runs.txt" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
ours=$(median 0)
theirs=$(median 1)
echo "== Start to mapped window under Xvfb (median of $runs runs)"
printf '  %-30s %6s ms\n' "veltnt" "$ours" "gnome-nettool" "$theirs"
ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
echo "  ratio ${ratio}x (goal: at most 0.50)"
if [[ -n ${3:-} ]]; then
    other=$(median 2)
    printf '  %-30s %6s ms (%s)\n' "$(basename "$3")" "$other" \
        "$(awk -v a="$other" -v b="$theirs" 'BEGIN { printf "%.2fx of gnome-nettool", (b > 0 ? a / b : 0) }')"
fi
