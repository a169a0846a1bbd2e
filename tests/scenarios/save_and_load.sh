# Save on the map from the settings page into slot 3, go back to the title, continue and load it again.
source "$(dirname "$0")/lib.sh"

{
  start_new_game
  read_lines 7
  echo "axis 0 -1"
  echo "seconds 1"
  echo "axis 0 0"
  echo "frames 2"
  save_to_slot 3
  echo "dump"
  echo "press SaveWnd onCloseBtnClicked"
  echo "frames 1"
  echo "press SettingWnd onBtnBackClicked"
  echo "frames 3"
  echo "dump"
  echo "press LobbyWnd onBtnOldClicked"
  echo "frames 2"
  echo "press SaveWnd/SaveItem[2] onItemClicked"
  echo "seconds 1"
  echo "dump"
} > "$WORK/script.txt"

out=$(play --script "$WORK/script.txt" 2>/dev/null)
[ -f "$WORK/data/byXML3.txt" ] || fail "slot 3 was not written"
grep -q '<m_heroPosY>' "$WORK/data/byXML3.txt" || fail "the slot file has no hero position"
saved=$(line 1 | grep -o '"hero":\[[^]]*\]')
[ -n "$saved" ] || fail "no hero on the map when saving"
line 2 | grep -q '"scene":"Lobby"' || fail "back to title did not reach the lobby"
line 3 | grep -q '"scene":"Map"' || fail "loading slot 3 did not enter its map"
line 3 | grep -qF "$saved" || fail "the hero is not where the save put him ($saved): $(line 3 | grep -o '"MapSys":{[^}]*}')"
line 3 | grep -q '"_heroStoryDate":\[\[1,1\]\]' || fail "the switches did not come back"
echo OK
