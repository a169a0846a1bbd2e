# Campaign step 5 on a fresh game: the ferryman's choice 3 without the bell-token shows hint 24 and goes
# nowhere; with it, the crossing lands on the far shore at (0.49, -7.69) and group 92 takes the token. The
# mooring then sails back to Whisperwood's dock, and the paid boat there crosses again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/campaign_route.bash"

{
  through_the_ambush
  forest_ferryman; act; lines 3
  echo "press SelectWnd onBtnSelect02Clicked"
  echo "seconds 0.3"
  echo "shown ImportantTiShiWnd"
  hint
  echo "dump"
  forest_to_tower
  bells_then_far_shore
  echo "dump"
  shore_to_mooring
  echo "dump"
  dock_to_ferry
  echo "dump"
  # Still holding the stick the way the dock ran, the hero stays on the far shore.
  echo "axis 0 -1"; echo "seconds 1"; echo "axis 0 0"; echo "frames 2"
  echo "dump"
} > "$WORK/script.txt"

quiet_roads_config
out=$(play --config "$WORK/config" --script "$WORK/script.txt" 2>/dev/null)
at() { line "$1" | grep -o '"MapSys":{[^}]*}'; }
[ "$(line 1)" = "true" ] || fail "the second option without the token showed no hint"
at 2 | grep -q '"m_curMapId":2,' || fail "the ferry crossed without the token"
line 2 | grep -q '\[92,1\]' && fail "group 92 played without the token"
at 3 | grep -q '"m_curMapId":64,"m_heroPos":\[0.49,-7.69\]' || fail "the crossing did not land at (0.49, -7.69)"
line 3 | grep -q '\[92,1\]' || fail "group 92 did not play on the far shore"
line 3 | grep -q '\[206,[1-9]' && fail "group 92 did not take the bell-token"
at 4 | grep -q '"m_curMapId":2,"m_heroPos":\[33.5,-22.5\]' || fail "the mooring did not sail back to the dock"
at 5 | grep -q '"m_curMapId":64,"m_heroPos":\[1.5,-7.5\]' || fail "the paid boat did not cross again"
at 6 | grep -q '"m_curMapId":64,' || fail "walking on from the paid boat's landing sailed straight back"
echo OK
