# Campaign steps 6 and 7 on a fresh game: on the far shore the sunken boat's chest pays 300 coins as money
# and the reeds give 2 Antidotes; in the crypt's antechamber the chest gives a Life Draught, the altar niche
# the Homeward Lantern and then group 249, which opens the floor grate: the drop into the crypt's depths.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/campaign_route.bash"

{
  through_the_ambush
  ambush_to_tower
  bells_then_far_shore
  shore_to_mooring
  dock_to_ferry
  echo "dump"
  shore_boat; act; act
  shore_reeds; act; act
  echo "dump"
  shore_to_crypt
  crypt_chest; act; act
  echo "dump"
  crypt_niche; act
  echo "shown GetObjWnd"
  echo "shown StoryWnd"
  lines 3
  act
  echo "dump"
  crypt_to_depths
  echo "dump"
} > "$WORK/script.txt"

quiet_roads_config
out=$(play --config "$WORK/config" --script "$WORK/script.txt" 2>/dev/null)
money() { line "$1" | grep -o '"m_moneyNum":[0-9]*' | cut -d: -f2; }
before=$(money 1)
[ "$(money 2)" -eq $((before + 300)) ] || fail "the boat's chest did not pay 300 coins"
line 2 | grep -q '\[152,2\]' || fail "the reeds did not give 2 Antidotes"
line 2 | grep -q '\[217,' && fail "the boat's coins went into the bag"
line 3 | grep -q '\[181,1\]' || fail "the antechamber's chest did not give the Life Draught"
[ "$(line 4)" = "true" ] || fail "the altar niche opened no item pop-up"
[ "$(line 5)" = "true" ] || fail "the altar niche did not play group 249"
line 6 | grep -q '\[216,1\]' || fail "the altar niche did not give the Homeward Lantern"
line 6 | grep -q '\[249,1\]' || fail "group 249 did not end"
line 7 | grep -q '"m_curMapId":111,"m_heroPos":\[12,-17.5\]' || fail "the floor grate did not drop into the depths"
echo OK
