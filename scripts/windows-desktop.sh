# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows checks on a virtual display (windows-window-check.sh,
# windows-installer-check.sh): a work folder, a new Wine prefix in it, Xvfb and openbox
# (for the title bars and their close buttons), all ended and removed when the script ends.
# Leaves `work` and DISPLAY set, and `pids` holding what it started.
work=$(mktemp -d)
display=:$((200 + RANDOM % 300))
pids=()
# No Mono or Gecko dialogue, and no menu entries on this machine's own desktop for the
# shortcuts made inside the prefix.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    wineserver --kill 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

wineboot --init >/dev/null 2>&1 </dev/null
wineserver --wait
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
sed 's|<titleLayout>.*</titleLayout>|<titleLayout>NLC</titleLayout>|' /etc/xdg/openbox/rc.xml \
    >"$work/openbox.xml"
openbox --config-file "$work/openbox.xml" >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
