# Millbrook played with the keys only: after the opening the hero talks to the elder, takes the coins in the
# flowerpot by the inn (once: a second look finds nothing) and opens the chest in the garden.
source "$(dirname "$0")/lib.sh"

{
  start_new_game
  read_lines 7
  # Down the road, then right until the elder stops the hero; he faces the elder and talks.
  echo "axis 0 -1"; echo "frames 20"
  echo "axis 1 0"; echo "seconds 0.3"
  echo "axis 0 0"; echo "frames 2"
  echo "key space"; echo "seconds 0.6"
  echo "dump"
  for i in $(seq 1 4); do echo "key space"; echo "seconds 0.6"; done
  echo "shown StoryWnd"
  # Down to the inn's door and up against the flowerpot to its right.
  echo "axis -1 0"; echo "seconds 0.25"
  echo "axis 0 -1"; echo "seconds 1.35"
  echo "axis 1 0"; echo "seconds 0.95"
  echo "axis 0 1"; echo "frames 1"
  echo "axis 0 0"; echo "frames 20"
  echo "key space"; echo "frames 5"
  echo "key space"; echo "frames 5"
  echo "dump"
  # Back to the road, east along it and up through the gap into the garden, below the chest.
  echo "axis -1 0"; echo "frames 56"
  echo "axis 0 1"; echo "frames 59"
  echo "axis 1 0"; echo "frames 222"
  echo "axis 0 1"; echo "frames 31"
  echo "axis 0 0"; echo "frames 2"
  echo "key space"; echo "frames 5"
  echo "dump"
  echo "screenshot $WORK/garden.png"
} > "$WORK/script.txt"

out=$(play --script "$WORK/script.txt" 2>/dev/null)
echo "$out" | cut -c1-300
line 1 | grep -q '"m_curStoryGroupId":10' || fail "the elder did not answer the action key"
[ "$(line 2)" = "false" ] || fail "the elder's dialogue did not end"
line 3 | grep -q '"m_moneyNum":550' || fail "the flowerpot did not give its 50 coins exactly once"
line 3 | grep -q '"m_GetHideObjList":\[1\]' || fail "the flowerpot is not in the pick-up list"
line 4 | grep -q '"m_BagDic":\[\[151,3\]\]' || fail "the chest did not give its three herbs"
line 4 | grep -q '"m_GetHideObjList":\[1,2\]' || fail "the chest is not in the pick-up list"
[ "$(png_size "$WORK/garden.png")" = "1280x720" ] || fail "no screenshot of the garden"
echo OK
