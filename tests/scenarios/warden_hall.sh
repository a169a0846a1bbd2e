# The Warden's hall in the shipped campaign: walking up the Crypt Depths runs into the trigger of group 80
# (the boss fight's lead-in), and the ending, group 90, closes with hint 35, which sends the player to the
# title screen.
source "$(dirname "$0")/lib.sh"

field() { grep -o "\"$1\":[^,}]*" | head -1; }

walk=$({
  echo "frames 3"
  echo "press LobbyWnd onBtnNewClicked"
  echo "seconds 1"
  echo "set switch 1 1"
  echo "warp 111 12 -17.5"
  echo "seconds 0.5"
  echo "dump"
  echo "axis 0 1"
  echo "seconds 1"
  echo "axis 0 0"
  echo "frames 2"
  echo "dump"
} | play)
[[ $(echo "$walk" | sed -n 1p | field m_curStoryGroupId) == '"m_curStoryGroupId":0' ]] ||
  fail "a story plays where the party lands in the hall: $(echo "$walk" | sed -n 1p | field m_curStoryGroupId)"
[[ $(echo "$walk" | sed -n 2p | field m_curStoryGroupId) == '"m_curStoryGroupId":80' ]] ||
  fail "walking up the hall did not start group 80: $(echo "$walk" | sed -n 2p | field m_curStoryGroupId)"

ending=$({
  echo "frames 3"
  echo "press LobbyWnd onBtnNewClicked"
  echo "seconds 1"
  echo "set switch 1 1"
  echo "warp 111 12 -10"
  echo "seconds 0.5"
  echo "story 90"
  for _ in 1 2 3 4; do
    echo "seconds 0.6"
    echo "key space"
    echo "seconds 0.6"
    echo "key space"
  done
  echo "frames 1"
  echo "text ImportantTiShiWnd/Text_Msg"
  echo "seconds 0.6"
  echo "key space"
  echo "frames 2"
  echo "dump"
} | play)
echo "$ending" | grep -q 'The bells ring again. Thank you for playing!' || fail "hint 35 was not shown"
echo "$ending" | tail -1 | grep -q '"scene":"Lobby"' || fail "hint 35 did not return to the title screen"
echo OK
