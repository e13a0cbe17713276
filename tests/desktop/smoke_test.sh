#!/usr/bin/env bash
# Plays the opening of the real game in a window on a virtual screen: title, chapter map,
# level grid, level. Each tap must change what the window shows, and the game must still be
# running in the level at the end.
#
# usage: smoke_test.sh GLIMMORA
# The game reads the files of the build it belongs to; its progress goes to a temporary folder.
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick are not installed.
set -euo pipefail

readonly glimmora=$1
readonly skipped=77
readonly title='^Glimmora2-AS-3\.15-2019\.7\.15$'
readonly width=480 height=800
readonly deadline=60  # seconds for the whole run

for tool in Xvfb xdotool import compare; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit $skipped
  fi
done

work=$(mktemp -d)
xvfb_pid='' game_pid=''
# Asks a process to end, and makes it after a few seconds.
stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# Whatever the game's exit status (a sanitizer build may report at exit), the
# virtual screen must go too, or CTest waits on it for ever.
finish() {
  set +e
  stop "$game_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAILED: $*"
  if [ -f "$work/game.log" ]; then
    echo "--- the game's last log lines:"
    tail -n 20 "$work/game.log"
  fi
  exit 1
}

past_deadline() { [ "$SECONDS" -ge "$deadline" ]; }

# Waits until the game has logged a line matching $1.
wait_for_log() {
  until grep -q -- "$1" "$work/game.log" 2>/dev/null; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for \"$1\""
    past_deadline && fail "no \"$1\" in the game's log after ${deadline} s"
    sleep 0.1
  done
}

start_screen() {
  # -displayfd picks a free display and writes its number once the server listens.
  Xvfb -displayfd 3 -screen 0 ${width}x${height}x24 -nolisten tcp 3>"$work/display" >/dev/null 2>"$work/xvfb.log" &
  xvfb_pid=$!
  until [ -s "$work/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    past_deadline && fail "Xvfb gave no display number"
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$work/display")"
}

start_game() {
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$glimmora" --data-dir "$work/data" >"$work/game.log" 2>&1 &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1) || true
  [ -n "$window" ] || fail "no window titled like $title"
}

shots=0
# Saves the window's picture as the next numbered shot and checks it differs from the one before.
shoot() {
  local step=$1
  shots=$((shots + 1))
  local shot="$work/$shots-$step.png"
  import -window "$window" "$shot" || fail "could not take the $step screenshot"
  if [ "$shots" -gt 1 ]; then
    local before
    before=$(ls "$work"/$((shots - 1))-*.png)
    # compare exits 0 for identical pictures, 1 for different ones, 2 on an error.
    local status=0
    compare -metric AE "$before" "$shot" null: 2>"$work/compare.txt" || status=$?
    [ "$status" -eq 1 ] || fail "the $step screen looks like the one before it (compare: $(cat "$work/compare.txt"))"
    echo "$step: $(cat "$work/compare.txt") pixels changed"
  fi
}

# Taps at window pixel ($1, $2): the left button is the touch.
tap() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Window pixels from design units: same scale at 480x800, y flipped.
readonly play_x=240 play_y=$((height - 330))
readonly house_x=118 house_y=$((height - 208))   # the map opens on its bottom end
# Level 1 is the grid's top left icon; the grid's step is 0.23 of the width, rows 1.1 steps apart.
readonly level_x=$(awk -v w=$width 'BEGIN { g = 0.23 * w; printf "%d", 0.5 * w - 1.5 * g }')
readonly level_y=$(awk -v w=$width -v h=$height 'BEGIN { g = 0.23 * w; printf "%d", h - (0.5 * h + 1.5 * 1.1 * g) }')

start_screen
start_game

sleep 0.3
shoot preloading
wait_for_log 'Flag::Y_button'  # the title is on
sleep 1.5                      # the play button's pop-in
shoot title
tap $play_x $play_y
wait_for_log 'name_button_play'
sleep 1
shoot map
tap $house_x $house_y
wait_for_log 'You click the chp : 1'
sleep 1
shoot grid
tap $level_x $level_y
wait_for_log 'Flag::num_target_score'  # the level is set up, after the loading scene
sleep 1                        # its goal dialog slides in
shoot level
kill -0 "$game_pid" 2>/dev/null || fail "the game ended in the level"
echo "passed in ${SECONDS} s"
