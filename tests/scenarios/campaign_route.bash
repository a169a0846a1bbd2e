# Routes of the campaign walkthrough, for the campaign_*.sh scenarios: each function prints the console lines
# of one leg (joystick runs along tile centres, 7.5 frames a tile). The legs were checked on the shipped maps
# with the hero's own collisions; a leg ends facing the thing it leads to, or stepping into a warp point.

# A new game through the opening: the elder's seven lines, two keys each (finish the line, then move on).
opening() {
  start_new_game
  lines 7
}
# A new game through Wren's ambush, up to Wren joining (the way campaign_ambush.sh checks).
through_the_ambush() {
  opening
  opening_to_forest
  forest_ambush; lines 4; fight_ambush
}
# In the bell tower: the eight ropes rung, the bell-token's hint and the tower's chest; then out to the forest,
# where the ferryman at the tower's door carries the party with its token to the far shore (the way
# campaign_bells.sh and campaign_ferry.sh check).
bells_then_far_shore() {
  for k in 1 2 3 4 5 6 7 8; do "tower_rope$k"; act; lines 1; lines 1; done
  lines 6; hint
  tower_chest; act; act
  tower_to_forest
  tower_door_ferryman; act; lines 3
  echo "press SelectWnd onBtnSelect02Clicked"
  echo "seconds 1"
  lines 3
}
# Dismisses N dialogue lines.
lines() { read_lines "$1"; echo "seconds 0.3"; }
# The action key, then a pause for what it opens.
act() { echo "key space"; echo "seconds 0.6"; }
# An important hint: past its tap guard, then closed with the action key.
hint() { echo "seconds 0.6"; echo "key space"; echo "seconds 0.5"; }

village_chest() {
  printf '%s\n' 'axis 1 0' 'frames 4' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 4' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 37' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 217' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 30' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
village_flowerpot() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 38' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 127' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 52' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 38' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
village_innkeeper() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 7' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
village_apothecary() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 105' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
village_grocer() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 52' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
village_pawnbroker() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 75' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 59' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 38' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
village_smith() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 60' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
village_to_forest() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 22' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 60' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 98' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 4' 'axis 0 0' 'seconds 1'
}
opening_to_forest() {
  printf '%s\n' 'axis 1 0' 'frames 4' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 4' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 97' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 225' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 4' 'axis 0 0' 'seconds 1'
}
forest_ambush() {
  printf '%s\n' 'axis 1 0' 'frames 120' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 2' 'axis 0 0' 'frames 2'
}
forest_ferryman() {
  printf '%s\n' 'axis -1 0' 'frames 2' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 112' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 58' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2'
}
forest_to_tower() {
  printf '%s\n' 'axis 0 1' 'frames 66' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 38' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 98' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 4' 'axis 0 0' 'seconds 1'
}
ambush_to_tower() {
  printf '%s\n' 'axis -1 0' 'frames 2' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 150' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 105' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 4' 'axis 0 0' 'seconds 1'
}
tower_door_ferryman() {
  printf '%s\n' 'axis 1 0' 'frames 4' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 105' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 45' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 45' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2'
}
dock_to_ferry() {
  printf '%s\n' 'axis 0 -1' 'frames 15' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 4' 'axis 0 0' 'seconds 1'
}
tower_rope1() {
  printf '%s\n' 'axis 1 0' 'frames 4' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 52' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 53' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
tower_rope2() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 23' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
tower_rope3() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 52' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
tower_rope4() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 23' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
tower_rope5() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 90' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 30' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 8' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
tower_rope6() {
  printf '%s\n' 'axis 1 0' 'frames 23' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
tower_rope7() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 52' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
tower_rope8() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 23' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
tower_chest() {
  printf '%s\n' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 15' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 44' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
tower_to_forest() {
  printf '%s\n' 'axis -1 0' 'frames 60' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 76' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 4' 'axis 0 0' 'seconds 1'
}
shore_to_mooring() {
  printf '%s\n' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 15' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 22' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 4' 'axis 0 0' 'seconds 1'
}
shore_boat() {
  printf '%s\n' 'axis 1 0' 'frames 30' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 74' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 1' 'axis 0 0' 'frames 2'
}
shore_reeds() {
  printf '%s\n' 'axis 1 0' 'frames 2' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 30' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 7' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2'
}
shore_to_crypt() {
  printf '%s\n' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 112' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 158' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 15' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 4' 'axis 0 0' 'seconds 1'
}
crypt_chest() {
  printf '%s\n' 'axis 1 0' 'frames 4' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 105' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 68' 'axis 0 0' 'frames 2' 'axis -1 0' 'frames 1' 'axis 0 0' 'frames 2'
}
crypt_niche() {
  printf '%s\n' 'axis 1 0' 'frames 1' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 68' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 8' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 1' 'axis 0 0' 'frames 2'
}
crypt_to_depths() {
  printf '%s\n' 'axis 0 -1' 'frames 2' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 44' 'axis 0 0' 'frames 2' 'axis 1 0' 'frames 45' 'axis 0 0' 'frames 2' 'axis 0 -1' 'frames 1' 'axis 0 0' 'frames 2' 'axis 0 1' 'frames 4' 'axis 0 0' 'seconds 1'
}

# The shipped tables without the random encounters, into $WORK/config: the walks are timed, and an encounter
# on the way would cut one short (encounters have tests of their own).
quiet_roads_config() {
  cp -r "$SRC/assets/Config" "$WORK/config"
  awk '/<row /{row=$0; inrow=1; next} inrow{row=row "\n" $0; if (/<\/row>/) {inrow=0; if (row !~ /<type>0<\/type>/) print row}; next} {print}' \
    "$SRC/assets/Config/Battle.xml" > "$WORK/config/Battle.xml"
}
# Wren's ambush, battle 21: auto battle from the extra menu wins it; the victory, Tarn's level-up and the
# prize close with the action key, then group 58 (three lines) and hint 2, with which Wren joins.
fight_ambush() {
  echo "frames 3"
  for _ in 1 2 3 4; do echo "key down"; echo "frames 2"; done
  echo "key space"; echo "frames 2"; echo "key space"; echo "seconds 20"
  for _ in 1 2 3; do echo "key space"; echo "seconds 0.6"; done
  lines 3
  echo "key space"; echo "seconds 0.6"
}
