# Campaign step 3 up to the battle, on a fresh game: the road into Whisperwood runs into Wren's ambush, whose
# trigger plays group 57 once and then stands down; the group's end asks for battle 21.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/campaign_route.bash"

{
  opening
  opening_to_forest
  forest_ambush
  echo "shown StoryWnd"
  lines 4
  echo "dump"
  echo "shown MapStory/57"
} > "$WORK/script.txt"

out=$(play --script "$WORK/script.txt" 2>"$WORK/log.txt")
line() { echo "$out" | sed -n "$1p"; }
[ "$(line 1)" = "true" ] || fail "walking into the ambush trigger played no dialogue"
line 2 | grep -q '\[57,1\]' || fail "group 57 did not end"
# Until battles exist the request is logged; afterwards the battle scene opens instead of the map.
if line 2 | grep -q '"scene":"Map"'; then
  grep -q 'enterBattle' "$WORK/log.txt" || fail "group 57 asked for no battle"
  [ "$(line 3)" = "false" ] || fail "the ambush trigger is still there after its group"
else
  line 2 | grep -q '"m_curBattleId":21' || fail "group 57 did not start battle 21"
fi
echo OK
