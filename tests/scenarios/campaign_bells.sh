# Campaign step 4 on a fresh game: through the ambush to the bell tower; each of the eight ropes plays its own
# group and then its partner, and the eighth partner brings Sela (second companion) with group 298, whose hint
# 41 hands over the bell-token. A rung rope leaves the map; the tower's chest holds the Oath Band.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/campaign_route.bash"

{
  through_the_ambush
  ambush_to_tower
  for k in 1 2 3 4 5 6 7; do "tower_rope$k"; act; lines 1; lines 1; done
  echo "dump"
  tower_rope8; act; lines 1; lines 1
  echo "shown StoryWnd"
  lines 6
  echo "shown ImportantTiShiWnd"
  hint
  echo "dump"
  echo "shown LiveObj/Rope1"
  tower_chest; act; act
  echo "dump"
} > "$WORK/script.txt"

quiet_roads_config
out=$(play --config "$WORK/config" --script "$WORK/script.txt" 2>/dev/null)
seven=$(line 1)
for g in 282 283 284 285 286 287 288 290 291 292 293 294 295 296; do
  echo "$seven" | grep -q "\[$g,1\]" || fail "rope group or partner $g did not play"
done
echo "$seven" | grep -q '"m_fri02":0' || fail "Sela came before the eighth bell"
[ "$(line 2)" = "true" ] || fail "the eighth bell did not bring group 298"
[ "$(line 3)" = "true" ] || fail "group 298 did not end in its hint"
line 4 | grep -q '"m_fri02":1' || fail "Sela did not join"
line 4 | grep -q '\[298,1\]' || fail "group 298 did not end"
line 4 | grep -q '\[206,1\]' || fail "hint 41 did not give the bell-token"
[ "$(line 5)" = "false" ] || fail "a rung rope is still on the map"
line 6 | grep -q '\[87,1\]' || fail "the tower's chest did not give the Oath Band"
echo OK
