# The bag and the equipment pages played by keys alone: a herb used from the bag's item tab, then a ring put on
# through the equipment page's chooser. Every step checks the focus, the bag and what the hero wears.
source "$(dirname "$0")/lib.sh"

steps() {  # one key, then a dump, per argument
  for k in "$@"; do printf 'key %s\nframes 2\ndump\n' "$k"; done
}

out=$({
  cat <<SCRIPT
frames 2
press LobbyWnd onBtnNewClicked
seconds 1
set switch 1 1
press StartWnd onBtnSkipClicked
seconds 1
set bag 151 2
set bag 87 1
SCRIPT
  # The menu, the bag tab, its item tab, the herb's button; closed with the back key.
  steps escape right return down up right return down return escape
  echo "screenshot $WORK/bag.png"
  # Again, on the equipment page: slot 0, the change button, the ring, the confirm button.
  steps escape down down return down down return return down return
  echo "screenshot $WORK/equip.png"
} | play 2>/dev/null) || fail "the script stopped"

step=0
expect() {  # expect WHAT FOCUS BAG WORN: the next dump's focus, bag and hero 0's slots 0, 1 and 4
  step=$((step + 1))
  local got
  got=$(echo "$out" | sed -n "${step}p" | python3 -c '
import json, sys
d = json.loads(sys.stdin.read())
worn = d["SaveSys"]["m_heroInfoArray"][0]["m_equipId"]
print(d["focus"], json.dumps(d["SaveSys"]["m_BagDic"]).replace(" ", ""), worn[0], worn[1], worn[4])')
  [ "$got" = "$2 $3 $4" ] || fail "$1: got '$got', wanted '$2 $3 $4'"
}
bag='[[151,2],[87,1]]' used='[[151,1],[87,1]]' worn='[[151,1],[87,0]]'
expect "menu" PropWnd/m_btnArray "$bag" "0 0 89"
expect "bag tab" "PropWnd/m_btnArray[1]" "$bag" "0 0 89"
expect "bag page" "PropWnd/m_btnArray[1]" "$bag" "0 0 89"
expect "first cell" PropWnd/BagItem "$bag" "0 0 89"
expect "equipment tab" PropWnd/Btn_Page01 "$bag" "0 0 89"
expect "item tab" PropWnd/Btn_Page02 "$bag" "0 0 89"
expect "item tab open" PropWnd/Btn_Page02 "$bag" "0 0 89"
expect "use button" PropWnd/Btn_Use "$bag" "0 0 89"
expect "herb used" PropWnd/Btn_Use "$used" "0 0 89"
expect "menu closed" None "$used" "0 0 89"
expect "menu again" PropWnd/m_btnArray "$used" "0 0 89"
expect "heads" PropWnd/headIconArray "$used" "0 0 89"
expect "slot 0" PropWnd/img_EquipFrameArray "$used" "0 0 89"
expect "slot 0 selected" PropWnd/img_EquipFrameArray "$used" "0 0 89"
expect "slot 4" "PropWnd/img_EquipFrameArray[4]" "$used" "0 0 89"
expect "change button" PropWnd/Btn_Change "$used" "0 0 89"
expect "chooser" ChooseEquipWnd/BagItem "$used" "0 0 89"
expect "ring selected" ChooseEquipWnd/BagItem "$used" "0 0 89"
expect "confirm button" ChooseEquipWnd/Btn_Use "$used" "0 0 89"
expect "ring worn" PropWnd/Btn_Change "$worn" "87 0 89"
for shot in bag equip; do
  [ "$(png_size "$WORK/$shot.png")" = 1280x720 ] || fail "no screenshot of the $shot page"
done
echo OK
