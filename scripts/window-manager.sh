# Sourced by the screenshot scripts: starts Openbox on $DISPLAY and waits until it manages the
# screen, so that every window gets its frame and title bar.
#   start_window_manager LOG LABEL
# sets `wm` to Openbox's process id (the caller stops it); prints Openbox's log and fails when it
# does not take the screen over within ten seconds.
start_window_manager() {
  local log=$1 label=$2 managing=""
  # Without a session manager: Openbox asks the one SESSION_MANAGER names first, and one that does
  # not answer keeps it from ever taking the screen over, which leaves every window unframed.
  env -u SESSION_MANAGER openbox --sm-disable >"$log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    kill -0 "$wm" 2>/dev/null || break
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then managing=yes; break; fi
    sleep 0.1
  done
  if [ -z "$managing" ]; then
    echo "$label: the window manager did not take the screen over"
    cat "$log"
    return 1
  fi
  sleep 1  # the window manager takes the screen over before the first window opens
}
