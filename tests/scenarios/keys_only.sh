# A whole session by keys alone, once with the keyboard and once with a gamepad's buttons and d-pad: the title,
# a new game, the opening, the elder's dialogue, the menu's four pages, saving into slot 1, back to the title
# and loading slot 1 again. Every step checks where the focus is.
source "$(dirname "$0")/lib.sh"

# $1 = keyboard or gamepad. Directions are arrows or WASD on the keyboard, the d-pad (held for one frame)
# on the gamepad.
session() {
  if [ "$1" = keyboard ]; then
    act="key return" talk="key space" menu="key escape" back="key escape"
    right="key right" down="key s"
  else
    act="key pad_a" talk="key pad_a" menu="key pad_start" back="key pad_b"
    right="axis 1 0
frames 1
axis 0 0" down="axis 0 -1
frames 1
axis 0 0"
  fi
  cat <<SCRIPT
frames 3
dump
screenshot $WORK/$1-title.png
$act
seconds 1
dump
$act
seconds 1
dump
$(for i in $(seq 1 14); do echo "$talk"; echo "seconds 0.6"; done)
dump
$menu
frames 2
dump
screenshot $WORK/$1-menu.png
$(for page in 2 3; do echo "$right"; echo "frames 2"; echo "$act"; echo "frames 2"; echo "dump"; done)
$right
frames 2
$act
frames 2
dump
screenshot $WORK/$1-settings.png
$act
frames 2
dump
screenshot $WORK/$1-save.png
$act
frames 2
$back
frames 2
dump
$down
frames 2
$down
frames 2
$down
frames 2
dump
$act
frames 3
dump
$down
frames 2
$act
frames 2
dump
$act
seconds 1
dump
SCRIPT
}

for pad in keyboard gamepad; do
  rm -rf "$WORK/data"
  out=$(session $pad | play 2>/dev/null) || fail "$pad: the script stopped"
  step=0
  expect() {  # expect WHAT PATTERN...: the next dump matches every pattern
    step=$((step + 1))
    local what="$1" dump
    shift
    dump=$(echo "$out" | sed -n "${step}p")
    for pattern in "$@"; do
      echo "$dump" | grep -qF -- "$pattern" || fail "$pad, $what: no $pattern in $(echo "$dump" | grep -o '"scene":"[^"]*"\|"focus":[^,}]*\|"windows":\[[^]]*\]' | tr '\n' ' ')"
    done
  }
  expect "title" '"scene":"Lobby"' '"focus":"LobbyWnd/Btn_New"'
  expect "opening" '"scene":"Start"' '"focus":"StartWnd/Btn_Skip"'
  expect "dialogue" '"scene":"Map"' '"m_curStoryGroupId":1' '"focus":null'
  expect "dialogue read" '"_heroStoryDate":[[1,1]]' '"focus":null'
  expect "menu" '"PropWnd"' '"focus":"PropWnd/m_btnArray"' '"m_curPageIndex":0'
  expect "page 2" '"m_curPageIndex":1' '"focus":"PropWnd/m_btnArray[1]"'
  expect "page 3" '"m_curPageIndex":2' '"focus":"PropWnd/m_btnArray[2]"'
  expect "settings" '"m_curPageIndex":3' '"SettingWnd"' '"focus":"SettingWnd/Btn_Save"'
  expect "save screen" '"SaveWnd"' '"focus":"SaveWnd/SaveItem"'
  expect "saved and closed" '"SettingWnd","TiShiWnd"]' '"focus":"SettingWnd/Btn_Save"'
  expect "back button" '"focus":"SettingWnd/Btn_Back"'
  expect "back at the title" '"scene":"Lobby"' '"focus":"LobbyWnd/Btn_New"'
  expect "load screen" '"SaveWnd"' '"focus":"SaveWnd/SaveItem"'
  expect "loaded" '"scene":"Map"' '"_heroStoryDate":[[1,1]]'
  [ -f "$WORK/data/byXML1.txt" ] || fail "$pad: slot 1 was not written"
done
for shot in title menu settings save; do
  [ "$(png_size "$WORK/keyboard-$shot.png")" = 1280x720 ] || fail "no screenshot of the $shot"
done
echo OK
