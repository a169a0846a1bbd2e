# A choice and an important hint played through the console, over the shipped tables plus a few rows: a
# group ending in choice 4, whose second button needs item 204 (hint 24 without it, group 268 with it), and
# a group ending in hint 26, the 8000-coin toll.
source "$(dirname "$0")/lib.sh"

cp -r "$SRC/assets/Config" "$WORK/config"
# Adds rows at the end of a copied table (its closing tag stands on a line of its own).
add_rows() {
  local file="$WORK/config/$1.xml"
  { sed '/<\/root>/,$d' "$file"; printf '%s\n' "$2" '</root>'; } > "$file.new" && mv "$file.new" "$file"
}
add_rows StoryGroup '<row id="900"><min>100</min><max>100</max><selectId>4</selectId></row>
<row id="901"><min>100</min><max>100</max><tiShiId>26</tiShiId></row>
<row id="268"><min>101</min><max>101</max></row>'
add_rows MapSelect '<row id="4"><select_01>9901</select_01><select_02>9902</select_02></row>'
add_rows BagObj '<row id="204"><name>9901</name><res>Img/Icon/Item/item_151</res></row>'
add_rows LanguageText '<row id="9901"><en>Keep the key</en></row>
<row id="9902"><en>Hand over the key</en></row>'

# Ends the one-line group G: the first key completes the line, the next one (after 0.5 s) ends it.
end_group() { echo "story $1"; echo "key space"; echo "seconds 0.6"; echo "key space"; echo "frames 2"; }
{
  echo "frames 3"
  echo "press LobbyWnd onBtnNewClicked"
  echo "seconds 1"
  echo "set switch 1 1"
  echo "press StartWnd onBtnSkipClicked"
  echo "seconds 1"
  end_group 900
  echo "text SelectWnd/Text_Select02"
  echo "press SelectWnd onBtnSelect02Clicked"
  echo "frames 1"
  echo "text ImportantTiShiWnd/Text_Msg"
  echo "key space"
  echo "frames 1"
  echo "shown ImportantTiShiWnd"
  echo "seconds 0.5"
  echo "key space"
  echo "frames 1"
  echo "shown ImportantTiShiWnd"
  echo "set bag 204 1"
  end_group 900
  echo "press SelectWnd onBtnSelect02Clicked"
  echo "frames 1"
  echo "dump"
  echo "set money 9000"
  end_group 901
  echo "seconds 0.5"
  echo "key return"
  echo "frames 1"
  echo "dump"
} > "$WORK/script.txt"

out=$(play --config "$WORK/config" --script "$WORK/script.txt" 2>/dev/null)
echo "$out" | cut -c1-300
[ "$(line 1)" = '"Hand over the key"' ] || fail "choice 4 does not show its second caption"
[ "$(line 2)" = '"No token, no crossing."' ] || fail "choice 4 without item 204 did not show hint 24"
[ "$(line 3)" = "true" ] || fail "a key within half a second closed the hint"
[ "$(line 4)" = "false" ] || fail "the key did not close the hint after half a second"
line 5 | grep -q '"m_curStoryGroupId":268' || fail "choice 4 with item 204 did not play group 268"
line 6 | grep -q '"m_moneyNum":1000' || fail "hint 26 did not take 8000 of 9000 coins"
echo "set money 12x" | play --config "$WORK/config" 2>/dev/null && fail "set accepted a malformed number"
echo OK
