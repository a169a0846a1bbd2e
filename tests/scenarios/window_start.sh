# The title in a real window (a virtual X display): it is presented and logged with its time, the software
# renderer starts no OpenGL (nor does the default one without a graphics device), and the music starts once the sound device has opened in the background; with
# the sound setting off it stays silent.
source "$(dirname "$0")/lib.sh"

command -v xvfb-run >/dev/null || { echo "SKIP: needs xvfb-run (package xvfb)"; exit 0; }
if [ -z "${RPG_VIRTUAL_DISPLAY:-}" ]; then
  RPG_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi

# Shows the title in a window until the music has had time to play, and prints the dump of the title and
# the OpenGL libraries the process had mapped. Arguments: data folder, then variables for the game.
title_run() {
  local data="$1"
  shift
  coproc GAME { exec env "$@" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$data/mixed.raw" \
    "$RPG" --data-dir "$data" --script - 2>/dev/null; }
  echo "frames 10" >&"${GAME[1]}"
  echo "dump" >&"${GAME[1]}"
  local dump
  read -r dump <&"${GAME[0]}"
  sleep 1
  echo "frames 2" >&"${GAME[1]}"
  echo "dump" >&"${GAME[1]}"
  read -r dump <&"${GAME[0]}"
  echo "$dump"
  grep -o 'libGL[A-Za-z_]*\.so[.0-9]*' "/proc/$GAME_PID/maps" | sort -u | tr '\n' ' '
  echo
  exec {GAME[1]}>&-
  wait "$GAME_PID" || fail "the windowed run failed"
}

# Whether the mixed output holds anything but silence.
heard() { [ -n "$(tr -d '\000' <"$1" | head -c 1)" ]; }

mkdir -p "$WORK/sw" "$WORK/gl" "$WORK/mute"
out=$(title_run "$WORK/sw" SDL_RENDER_DRIVER=software)
echo "$out" | cut -c1-300
echo "$out" | sed -n 1p | grep -q '"scene":"Lobby"' || fail "the window does not show the title"
echo "$out" | sed -n 1p | grep -q '"musicPlaying":true' || fail "the title music does not play"
[ -z "$(echo "$out" | sed -n 2p | tr -d ' ')" ] || fail "the software renderer loaded OpenGL: $(echo "$out" | sed -n 2p)"
grep -Eq "first frame presented after [0-9]+ ms" "$WORK/sw/rpg.log" || fail "the first frame's time is not logged"
grep -q "sound device opened (driver disk)" "$WORK/sw/rpg.log" || fail "the sound device did not open"
heard "$WORK/sw/mixed.raw" || fail "the title music was not heard"

out=$(title_run "$WORK/gl" SDL_RENDER_DRIVER=opengl)
echo "$out" | sed -n 1p | grep -q '"scene":"Lobby"' || fail "the OpenGL window does not show the title"
grep -Eq "first frame presented after [0-9]+ ms" "$WORK/gl/rpg.log" || fail "no first frame with OpenGL"

# No renderer named: without a graphics device the game draws with SDL's software renderer, OpenGL unloaded.
echo "IsSoundOn=0" > "$WORK/mute/preferences.ini"
out=$(title_run "$WORK/mute" -u SDL_RENDER_DRIVER)
echo "$out" | sed -n 1p | grep -q '"musicPlaying":false' || fail "music plays with the sound setting off"
if [ ! -e /dev/dri ]; then
  [ -z "$(echo "$out" | sed -n 2p | tr -d ' ')" ] ||
    fail "without a graphics device the default renderer loaded OpenGL: $(echo "$out" | sed -n 2p)"
fi
grep -q "sound device opened (driver disk)" "$WORK/mute/rpg.log" || fail "the sound device did not open"
! heard "$WORK/mute/mixed.raw" || fail "music was heard with the sound setting off"
echo OK
