# Millbrook's smithy and pawnshop played with the keys alone: the hero walks to the smith and talks to him,
# asks for two Venom Knives he cannot pay for, buys one, walks on to the pawnbroker and sells it back.
source "$(dirname "$0")/lib.sh"

# walk DIRECTION N: the key held for N single frames, 8/60 of a unit each.
walk() {
  for i in $(seq 1 "$2"); do echo "key $1"; echo "frames 1"; done
}
# keys K...: each key once, two frames apart.
keys() {
  for k in "$@"; do echo "key $k"; echo "frames 2"; done
}
# talk: the action key, then through the shopkeeper's two lines.
talk() {
  for i in 1 2 3 4 5; do echo "key space"; echo "seconds 0.6"; done
}

{
  echo "frames 3"
  keys return
  echo "seconds 1"
  keys return
  echo "seconds 1"
  for i in $(seq 1 14); do echo "key space"; echo "seconds 0.6"; done
  # Down to the road, then east until the smith at his door stops the hero.
  walk down 36
  walk right 100
  talk
  echo "dump"
  echo "screenshot $WORK/smithy.png"
  # The Venom Knife, twice: more than 500 money buys.
  keys right return right right right return return down return
  echo "dump"
  echo "text TiShiWnd/Text_Msg"
  echo "text BuyWnd/Text_TotalPrice"
  # One fewer, and buy.
  keys up return down return
  echo "dump"
  echo "screenshot $WORK/bought.png"
  keys escape
  echo "dump"
  # Round the smith and east to the pawnbroker.
  walk down 6
  walk right 56
  walk up 6
  walk right 4
  talk
  echo "dump"
  # The knife goes back; the emptied list hides the panel.
  keys right return right down return
  echo "dump"
  echo "shown SellWnd/ItemInfoLayer"
  echo "screenshot $WORK/sold.png"
  keys return
  echo "dump"
} > "$WORK/script.txt"

out=$(play --script "$WORK/script.txt" 2>/dev/null) || fail "the script stopped"
expect() {  # expect LINE WHAT PATTERN...
  local n="$1" what="$2" dump
  shift 2
  dump=$(line "$n")
  for pattern in "$@"; do
    echo "$dump" | grep -qF -- "$pattern" ||
      fail "$what: no $pattern in $(echo "$dump" | grep -o '"windows":\[[^]]*\]\|"focus":[^,}]*\|"m_moneyNum":[0-9]*\|"m_BagDic":\[[^]]*\]*' | tr '\n' ' ')"
  done
}
expect 1 "the smith's shop" '"BuyWnd"]' '"focus":"BuyWnd/BagItem"' '"m_moneyNum":500'
expect 2 "two knives refused" '"TiShiWnd"]' '"m_moneyNum":500' '"m_BagDic":[]'
[ "$(line 3)" = '"Not enough money."' ] || fail "the refusal said $(line 3)"
[ "$(line 4)" = '"Total: 720"' ] || fail "the total read $(line 4)"
expect 5 "one knife bought" '"m_moneyNum":140' '"m_BagDic":[[91,1]]'
expect 6 "the smithy closed" '"windows":["MapWnd","MapUIWnd"' '"m_moneyNum":140'
echo "$(line 6)" | grep -qF '"BuyWnd"' && fail "the smithy is still open"
expect 7 "the pawnshop" '"SellWnd"]' '"focus":"SellWnd/BagItem"'
expect 8 "the knife sold" '"m_moneyNum":320' '"m_BagDic":[[91,0]]' '"focus":"SellWnd/Btn_Cancle"'
[ "$(line 9)" = "false" ] || fail "the panel of an empty pawnshop is shown"
echo "$(line 10)" | grep -qF '"SellWnd"' && fail "the pawnshop is still open"
for shot in smithy bought sold; do
  [ "$(png_size "$WORK/$shot.png")" = 1280x720 ] || fail "no screenshot of the $shot"
done
echo OK
