# Campaign steps 1 and 2 on a fresh game, played with keys and the joystick only: the chest in the elder's
# garden gives 3 Herbs once, the flowerpot by the inn 50 coins as money, and the innkeeper, the apothecary,
# the grocer, the pawnbroker and the smith each play their talk group and open their shop.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/campaign_route.bash"

# Each group's switch, read from one dump line.
switch() { echo "$1" | grep -q "\[$2,1\]"; }
# A shopkeeper's group ends in its shop, whose window the back key closes. The wait is part of the route: the
# woman who wanders the main street (seed 1) is then clear of the way to the pawnbroker.
leave_shop() { echo "key escape"; echo "seconds 1"; }

{
  opening
  village_chest; act; echo "dump"
  # The action key closes the pop-up; pressed once more, the opened chest gives nothing.
  act; act; echo "dump"
  village_flowerpot; act; echo "dump"; act
  village_innkeeper; act; lines 2
  village_apothecary; act; lines 2; leave_shop
  village_grocer; act; lines 2; leave_shop
  village_pawnbroker; act; lines 2; leave_shop
  village_smith; act; lines 2; leave_shop
  echo "dump"
  echo "shown StoryWnd"
  # Leaning on the smith, the hero still talks to him.
  echo "axis 0 1"; echo "frames 20"; echo "axis 0 0"; echo "frames 2"
  act
  echo "shown StoryWnd"
} > "$WORK/script.txt"

out=$(play --script "$WORK/script.txt" 2>/dev/null)
line 1 | grep -q '"windows":\[[^]]*"GetObjWnd"' || fail "the garden chest opened no item pop-up"
line 1 | grep -q '"m_BagDic":\[\[151,3\]\]' || fail "the garden chest did not give 3 Herbs"
line 2 | grep -q '"m_BagDic":\[\[151,3\]\]' || fail "the opened chest gave its Herbs again"
line 2 | grep -q '"m_GetHideObjList":\[2\]' || fail "the chest is not in the pick-up list once"
line 3 | grep -q '"m_moneyNum":550' || fail "the flowerpot's 50 coins did not go to the money"
line 3 | grep -q '217' && fail "the flowerpot's coins went into the bag"
last=$(line 4)
for g in 20 45 115 116 19; do switch "$last" "$g" || fail "talk group $g did not play to its end"; done
[ "$(line 5)" = "false" ] || fail "the smith's dialogue is still open"
[ "$(line 6)" = "true" ] || fail "the hero pressed against the smith cannot talk to him"
echo OK
