# A battle played by keys alone on a fresh game: Tarn meets the three wolves of the ambush (made stronger),
# opens the extra menu, switches auto battle on and falls; the defeat window's focus moves to the give-up
# button, which returns to the title. A second run revives through the advertisement and the same battle starts again.
source "$(dirname "$0")/lib.sh"

# The shipped tables with wolves strong enough to beat Tarn alone: this script is about the defeat.
cp -r "$SRC/assets/Config" "$WORK/config"
awk '/<row id="1">/{wolf=1} wolf && /<at>/{sub(/<at>[0-9]+<\/at>/, "<at>200</at>"); wolf=0} {print}' \
  "$SRC/assets/Config/Monster.xml" > "$WORK/config/Monster.xml"

# $1 = what the defeat window is answered with: the keys that follow it.
session() {
  cat <<SCRIPT
frames 3
key return
seconds 1
key return
seconds 1
$(for i in $(seq 1 14); do echo "key space"; echo "seconds 0.6"; done)
battle 21
frames 3
dump
$(for i in 1 2 3 4; do echo "key down"; echo "frames 2"; done)
dump
key space
frames 2
dump
key space
seconds 60
dump
screenshot $WORK/defeat.png
$1
SCRIPT
}

expect_all() {  # expect_all OUTPUT WHAT PATTERN...: the next dump of OUTPUT matches every pattern
  local dump
  step=$((step + 1))
  dump=$(echo "$1" | sed -n "${step}p")
  local what="$2"
  shift 2
  for pattern in "$@"; do
    echo "$dump" | grep -qF -- "$pattern" || fail "$what: no $pattern in $(echo "$dump" | grep -o '"scene":"[^"]*"\|"focus":[^,}]*\|"windows":\[[^]]*\]' | tr '\n' ' ')"
  done
}

out=$(session "key right
frames 2
dump
key space
frames 3
dump" | play --config "$WORK/config" 2>/dev/null) || fail "give up: the script stopped"
step=0
expect_all "$out" "battle" '"scene":"Battle"' '"windows":["BattleWnd"]' '"focus":"BattleWnd/Btn_Role[1]"'
expect_all "$out" "down to the extra menu" '"focus":"BattleWnd/btn_Menu[2]"'
expect_all "$out" "extra menu" '"focus":"Go_PropMenuLayer/Btn_01"'
expect_all "$out" "defeat" '"DeadWnd"' '"focus":"DeadWnd/Btn_Relive"'
expect_all "$out" "give-up button" '"focus":"DeadWnd/Btn_Cancle"'
expect_all "$out" "title" '"scene":"Lobby"' '"windows":["LobbyWnd"]'
[ "$(png_size "$WORK/defeat.png")" = 1280x720 ] || fail "no screenshot of the defeat"

rm -rf "$WORK/data"
out=$(session "key space
frames 3
dump
ad watch
frames 2
ad close
frames 4
dump" | play --config "$WORK/config" 2>/dev/null) || fail "revive: the script stopped"
step=4
expect_all "$out" "revive asked" '"m_curHp":27,'
expect_all "$out" "battle again" '"scene":"Battle"' '"windows":["BattleWnd"]' '"m_curHp":110,'
echo OK
