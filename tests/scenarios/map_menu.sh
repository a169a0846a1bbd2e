# The opening's dialogue is listed among the shown windows, topmost; the menu's tabs are reached by their
# array field's name.
source "$(dirname "$0")/lib.sh"

{
  start_new_game
  echo "dump"
  read_lines 7
  echo "press MapUIWnd onBtnMenuClicked"
  echo "frames 2"
  echo "tap PageSelectWnd/m_btnArray[2]"
  echo "frames 2"
  echo "dump"
  echo "press PageSelectWnd/m_btnArray[1] onBtn02Clicked"
  echo "frames 2"
  echo "dump"
} > "$WORK/script.txt"

out=$(play --script "$WORK/script.txt" 2>"$WORK/err") || fail "the script stopped: $(cat "$WORK/err")"
windows() { line "$1" | grep -o '"windows":\[[^]]*\]'; }
[ "$(windows 1)" = '"windows":["MapWnd","MapUIWnd","StoryWnd"]' ] || fail "opening: $(windows 1)"
line 2 | grep -q '"m_curPageIndex":2' || fail "the third tab did not open the skills page: $(line 2)"
windows 2 | grep -q '"StoryWnd"' && fail "the dialogue is still listed: $(windows 2)"
line 3 | grep -q '"m_curPageIndex":1' || fail "the second tab did not open the bag page: $(line 3)"
echo OK
