# A new game on the shipped campaign: the opening, the elder's dialogue on Millbrook, a walk to the east road
# and across the warp point into Whisperwood.
source "$(dirname "$0")/lib.sh"

{
  echo "frames 3"
  echo "press LobbyWnd onBtnNewClicked"
  echo "seconds 1"
  echo "dump"
  echo "press StartWnd onBtnSkipClicked"
  echo "seconds 1"
  echo "shown StoryWnd"
  # Each line: the first key completes it, the next one (after the 0.5 s guard) moves on.
  read_lines 7
  echo "shown StoryWnd"
  echo "dump"
  echo "axis 0 -1"
  echo "seconds 1.7"
  echo "axis 1 0"
  echo "seconds 4.5"
  echo "axis 0 0"
  echo "seconds 1"
  echo "dump"
  echo "screenshot $WORK/forest.png"
} > "$WORK/script.txt"

out=$(play --script "$WORK/script.txt" 2>/dev/null)
echo "$out" | cut -c1-400
line 1 | grep -q '"scene":"Start"' || fail "the new game did not open the opening"
line 1 | grep -q '"m_moneyNum":500' || fail "the new game does not start with 500 money"
line 1 | grep -q '"m_equipId":\[0,0,0,0,89,0,0,0\]' || fail "Tarn does not wear item 89 in slot 4"
[ "$(line 2)" = "true" ] || fail "the opening dialogue is not shown on Millbrook"
[ "$(line 3)" = "false" ] || fail "the opening dialogue did not end"
line 4 | grep -q '"_heroStoryDate":\[\[1,1\]\]' || fail "the opening group did not set switch 1"
line 4 | grep -q '"m_curMapId":1,"m_heroPos":\[7,-2\],"hero":\[7,-2\]' || fail "the hero does not start at (7, -2) on map 1"
line 5 | grep -q '"m_curMapId":2' || fail "walking east did not cross the warp point into Whisperwood"
[ "$(png_size "$WORK/forest.png")" = "1280x720" ] || fail "no screenshot of the forest"
echo OK
