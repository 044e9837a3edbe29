#!/usr/bin/env bash
# The installed window, run from the staged tree on a virtual display: it opens with its title, its
# window icon comes from the installed hicolor icons, F1 hands the installed help page to the
# desktop's opener, and a SIGTERM closes it with the settings saved.
# Usage: check_window.sh STAGE-DIR APP-ID TITLE
set -uo pipefail
stage=$1 appid=$2 title=$3
for tool in xvfb-run:xvfb xdotool:xdotool strace:strace; do
    command -v "${tool%%:*}" >/dev/null || { echo "SKIP: ${tool%%:*} is not installed (package ${tool#*:})"; exit 77; }
done
if [[ ! -f /usr/share/icons/hicolor/index.theme ]]; then
    echo "SKIP: the hicolor icon theme is not installed (package hicolor-icon-theme)"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/config" "$work/run" "$work/bin"
chmod 700 "$work/run"
# The desktop's opener, as the program finds it on the PATH: it only notes what it was asked to open.
cat >"$work/bin/xdg-open" <<STUB
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
STUB
chmod +x "$work/bin/xdg-open"

cat >"$work/session.sh" <<'SESSION'
#!/usr/bin/env bash
# Runs on the virtual display: start, look, ask for help, end.
set -uo pipefail
stage=$1 work=$2 title=$3
strace -f -e trace=openat -o "$work/trace" "$stage/usr/bin/veltnt" >"$work/output" 2>&1 &
tracer=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$(sed 's/[][().*^$\\]/\\&/g' <<<"$title")\$" | head -1)
if [[ -z "$window" ]]; then
    echo "FAIL: no window titled '$title' appeared"
    kill "$tracer"
    exit 1
fi
echo "window $window: $(xdotool getwindowname "$window")"
pid=$(xdotool getwindowpid "$window")
timeout 20 xdotool windowfocus --sync "$window"
xdotool key F1
for _ in $(seq 100); do
    [[ -s "$work/opened" ]] && break
    sleep 0.2
done
kill -TERM "$pid"
for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
    echo "still running 30 s after SIGTERM" >"$work/status"
    kill -KILL "$pid"
    wait "$tracer"
else
    wait "$tracer"
    echo "exit status $?" >"$work/status"
fi
SESSION

# LeakSanitizer cannot work in a traced process (it stops the world with ptrace itself), so a
# sanitizer build runs here without it; the window's leaks are the business of its own tests.
asan=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
# No session bus: one that libdbus would start on its own (dbus-launch, where installed) outlives
# the window and holds the test's output open.
env -i PATH="$work/bin:$PATH" HOME="$work/home" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/no-bus" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" \
    XDG_DATA_DIRS="$stage/usr/share:/usr/share" LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="$asan" ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/session.sh" "$stage" "$work" "$title"
session=$?

status=0
fail() { echo "FAIL: $*"; status=1; }
[[ $session -eq 0 ]] || fail "the session on the virtual display failed"
echo "veltnt said:"; sed 's/^/  /' "$work/output"
[[ "$(cat "$work/status" 2>/dev/null)" == "exit status 0" ]] ||
    fail "veltnt did not end normally after SIGTERM ($(cat "$work/status" 2>/dev/null || echo 'no status'))"

help=$stage/usr/share/veltnt/veltnt.html
opened=$(cat "$work/opened" 2>/dev/null)
echo "help opened: ${opened:-nothing}"
[[ "$opened" == "file://$help" || "$opened" == "$help" ]] || fail "F1 did not open the installed help page $help"

# The window icon was read from the staged icon theme (the built-in one is only the fallback).
icons=$(grep -E "openat\(.*\"$stage/usr/share/icons/hicolor/[^\"]*/apps/$appid\.(png|svg)\".* = [0-9]+$" "$work/trace")
[[ -n "$icons" ]] || fail "the window icon was not read from $stage/usr/share/icons/hicolor"
echo "icon files read:"; sed -E 's/.*"(.*)".*/  \1/' <<<"$icons" | sort -u

settings="$work/config/Velt/Velt Network Tools.ini"
if [[ -f "$settings" ]]; then
    # ProdVer is written at start; LastButton only by the save at close.
    grep -qx "ProdVer=$title" "$settings" || fail "the settings lack ProdVer=$title"
    grep -q '^LastButton=' "$settings" || fail "the settings were not saved at close (no LastButton)"
else
    fail "no settings file $settings"
fi
exit $status
