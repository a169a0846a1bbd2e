# Campaign step 3 on a fresh game: the road into Whisperwood runs into Wren's ambush, whose trigger plays
# group 57 once; its end starts battle 21, which auto battle wins; back on the road where the hero stood,
# group 58 and hint 2 follow, and Wren joins. The trigger has stood down.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/campaign_route.bash"

{
  opening
  opening_to_forest
  forest_ambush
  echo "shown StoryWnd"
  lines 4
  echo "dump"
  fight_ambush
  echo "dump"
  echo "shown MapStory/57"
} > "$WORK/script.txt"

quiet_roads_config
out=$(play --config "$WORK/config" --script "$WORK/script.txt" 2>/dev/null)
[ "$(line 1)" = "true" ] || fail "walking into the ambush trigger played no dialogue"
line 2 | grep -q '\[57,1\]' || fail "group 57 did not end"
line 2 | grep -q '"scene":"Battle"' || fail "group 57 did not start a battle"
line 2 | grep -q '"m_curBattleId":21' || fail "group 57 did not start battle 21"
at=$(line 2 | grep -o '"m_heroPos":\[[^]]*\]' | sed 's/m_heroPos/hero/')
line 3 | grep -q '"scene":"Map"' || fail "the victory did not lead back to the map"
line 3 | grep -qF "$at" || fail "the hero is not back where the battle began ($at)"
line 3 | grep -q '"m_fri01":1' || fail "Wren did not join after group 58 and hint 2"
line 3 | grep -q '\[58,1\]' || fail "group 58 did not play"
line 3 | grep -q '"windows":\["MapWnd","MapUIWnd"\]' || fail "a window is still open after the hint"
[ "$(line 4)" = "false" ] || fail "the ambush trigger is still there after its group"
echo OK
