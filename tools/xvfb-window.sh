# Sourced by the window checks: a virtual X server on a free display, the game in a window on it,
# and waits that are for the thing itself with a generous limit (a full test run under the
# sanitizers can take many seconds for each start-up step), ending early if the game has quit.
# Whatever happens, the game and the server are ended when the check exits, and the game's own
# output goes to files in OUT, never to the check's caller, so no test runner waits on it.
# Use: xvfb_start OUT WxH; game_start ARGS...; window_find; shot_wait PATTERN; game_stop.

wait_limit=600  # tenths of a second for each wait
game=""
xvfb=""

xvfb_cleanup() {
  [ -n "$game" ] && { kill -TERM "$game" 2>/dev/null; sleep 0.2; kill -KILL "$game" 2>/dev/null; } || true
  # Waited for: a server still closing its sockets can take the next check's connections.
  [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; } || true
}
trap xvfb_cleanup EXIT

xvfb_start() {
  xvfb_out="$1"
  xvfb_screen="$2"
  rm -rf "$xvfb_out" && mkdir -p "$xvfb_out"
  # The server picks a free display itself and writes its number.
  Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3>"$xvfb_out/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq "$wait_limit"); do [ -s "$xvfb_out/display" ] && break; sleep 0.1; done
  [ -s "$xvfb_out/display" ] || { echo "$check: the virtual X server did not start"; exit 1; }
  export DISPLAY=":$(head -n 1 "$xvfb_out/display")"
  for _ in $(seq "$wait_limit"); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
}

game_start() {
  game_args=("$@")
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$program" "$@" >"$xvfb_out/summary.json" 2>"$xvfb_out/game.log" </dev/null &
  game=$!
}

game_running() { kill -0 "$game" 2>/dev/null; }

# Another program's server closing on the same display number can, for a moment, take this
# server's first connections; a game that could not reach the server starts again on a new one.
window_find() {
  window=""
  for attempt in 1 2 3; do
    for _ in $(seq "$wait_limit"); do
      window="$(xdotool search --name Tumblefern 2>/dev/null | head -n 1 || true)"
      [ -n "$window" ] && break
      game_running || break
      sleep 0.1
    done
    [ -z "$window" ] && ! game_running && grep -q "cannot start video" "$xvfb_out/game.log" || break
    echo "$check: the game could not reach $DISPLAY; starting again on a new server (attempt $((attempt + 1)))" >&2
    wait "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true
    xvfb_start "$xvfb_out" "$xvfb_screen"
    game_start "${game_args[@]}"
  done
  [ -n "$window" ] || {
    echo "$check: no window appeared on $DISPLAY (screen $(xdotool getdisplaygeometry 2>&1 || true), asked $xvfb_screen;" \
      "the server $(kill -0 "$xvfb" 2>/dev/null && echo runs || echo has ended))"
    cat "$xvfb_out/game.log"
    xwininfo -root -tree 2>&1 | head -20
    exit 1
  }
}

# Waits for a screenshot whose name holds PATTERN (any screenshot when it is empty).
shot_wait() {
  for _ in $(seq "$wait_limit"); do
    ls "$xvfb_out/shots" 2>/dev/null | grep -q -- "$1" && return 0
    game_running || break
    sleep 0.1
  done
  ls "$xvfb_out/shots" 2>/dev/null | grep -q -- "$1"
}

# Ends the game as a user's signal would (it writes its summary and recording first).
game_stop() {
  kill -TERM "$game" 2>/dev/null || true
  wait "$game" || true
  game=""
}
