# The campaign's roads on foot: the warp points of the bell tower, the far shore and the crypt antechamber
# land where their rows say, and the ones that wait for the story (the mooring, the drop, the paid ferry) stay
# shut on a new game.
source "$(dirname "$0")/lib.sh"

# Walks by the joystick for a number of frames (8 units a second, so 7.5 frames a unit).
walk() { echo "axis $1 $2"; echo "frames $3"; echo "axis 0 0"; echo "seconds 0.5"; }

{
  start_new_game
  read_lines 7
  # The tower's door leads down to the forest path, and the path back up into the tower.
  echo "warp 4 10 -13.5"
  echo "seconds 0.5"
  echo "screenshot $WORK/tower.png"
  walk 0 -1 11
  echo "dump"
  walk 0 1 11
  echo "dump"
  # The far shore: out along the pier's spur to the mooring, which waits for the paid crossing.
  echo "warp 64 0.49 -7.69"
  echo "seconds 0.5"
  walk 1 0 15
  walk 0 -1 30
  echo "dump"
  # Back to the pier, east along the mud path and north into the crypt's door.
  walk 0 1 32
  walk 1 0 191
  walk 0 1 25
  echo "dump"
  # Up the runner, east to the floor grate, which stays shut before the altar niche is searched.
  walk 0 1 82
  walk 1 0 49
  walk 0 -1 8
  echo "dump"
  # Back down the runner and out of the antechamber.
  walk -1 0 49
  walk 0 -1 85
  echo "dump"
  # The ferry's second crossing waits at the end of Whisperwood's dock until the token is paid.
  echo "warp 2 33.5 -22.5"
  echo "seconds 0.5"
  walk 0 -1 23
  echo "dump"
} > "$WORK/script.txt"

out=$(play --script "$WORK/script.txt" 2>/dev/null)
echo "$out" | grep -o '"MapSys":{[^}]*}'
at() { line "$1" | grep -o '"MapSys":{[^}]*}'; }
map() { at "$1" | grep -q "\"m_curMapId\":$2," || fail "$3 (got $(at "$1"))"; }
map 1 2 "the tower's door did not lead to Whisperwood"
at 1 | grep -q '"m_heroPos":\[40,-2.5\]' || fail "the tower's door did not land on the forest path at (40, -2.5)"
map 2 4 "the forest path did not lead up into the tower"
at 2 | grep -q '"m_heroPos":\[10,-13.5\]' || fail "the forest path did not land inside the tower's door"
map 3 64 "the mooring warped before the crossing was paid"
at 3 | grep -q '"hero":\[2\.4[0-9]*,-11\.6' || fail "the hero did not reach the mooring"
map 4 109 "the crypt's door did not lead into the antechamber"
at 4 | grep -q '"m_heroPos":\[12,-8.5\]' || fail "the crypt's door did not land at the foot of the runner"
map 5 109 "the floor grate opened before the altar niche was searched"
at 5 | grep -q '"hero":\[18\.5[0-9]*,1\.4' || fail "the hero did not reach the floor grate"
map 6 64 "the antechamber's stairs did not lead back to the far shore"
at 6 | grep -q '"m_heroPos":\[28,-5.5\]' || fail "the stairs did not land before the crypt's door"
map 7 2 "the paid ferry left before the crossing was paid"
at 7 | grep -q '"hero":\[33\.5,-25\.5' || fail "the hero did not reach the end of the dock"
[ "$(png_size "$WORK/tower.png")" = "1280x720" ] || fail "no screenshot of the tower"
echo OK
