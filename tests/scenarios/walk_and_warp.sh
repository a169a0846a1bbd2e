# Walking into a warp point: the console's warp builds a map from a template of our own, the hero walks
# by the axes into the warp point and arrives on the target map at the warp row's spot.
source "$(dirname "$0")/lib.sh"

tables="Story StoryGroup StoryNpc TiShi LanguageText Map HideObj BagObj MapWarpPoint Battle MapMonster Monster
Equipment UseObject Throw Skill Hero01Skills Hero02Skills Hero03Skills HeJi Level MapStory MapNpc MapLiveObj
MapSelect Sound AdStore"
mkdir -p "$WORK/config" "$WORK/assets/Prefabs/Map"
for t in $tables; do echo "<root/>" > "$WORK/config/$t.xml"; done
cp -r "$SRC/assets/Scenes" "$SRC/assets/Prefabs" "$WORK/assets/"

cat > "$WORK/config/Map.xml" <<'XML'
<root>
<row id="1"><res>Prefabs/Map/Field</res></row>
<row id="2"><res>Prefabs/Map/Field</res></row>
<row id="3"><res>Prefabs/Map/Nowhere</res></row>
</root>
XML
# Switch 1 is set once the opening group has ended.
cat > "$WORK/config/MapWarpPoint.xml" <<'XML'
<root>
<row id="20"><tar_map_id>2</tar_map_id><tar_hero_pos_x>3</tar_hero_pos_x><tar_hero_pos_y>-2</tar_hero_pos_y><switch_on>1</switch_on></row>
</root>
XML
cat > "$WORK/config/StoryGroup.xml" <<'XML'
<root>
<row id="1"><min>1</min><max>1</max></row>
</root>
XML
echo '<root><row id="1"><strWords>0</strWords></row></root>' > "$WORK/config/Story.xml"
# 10x6 tiles; warp point 20 stands 1.5 tiles to the right of (7, -2).
cat > "$WORK/assets/Prefabs/Map/Field.tmx" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="10" height="6" tilewidth="16" tileheight="16" infinite="0">
 <objectgroup id="1" name="WarpPoint">
  <object id="1" name="20" x="136" y="16" width="16" height="32"/>
 </objectgroup>
 <objectgroup id="2" name="Boundary" visible="0">
  <object id="2" name="Edge" x="0" y="0"><polygon points="0,0 160,0 160,96 0,96"/></object>
 </objectgroup>
</map>
XML

run() { play --assets "$WORK/assets" --config "$WORK/config" "$@"; }

out=$(run <<'SCRIPT'
frames 1
# The opening group, played and closed in the lobby, sets switch 1 (one more Space would start a new game).
story 1
seconds 1
key space
seconds 1
warp 1 7 -2
seconds 0.2
dump
# 1.2 tiles to the warp point's edge at 8 tiles a second: there in the ninth frame.
axis 1 0
frames 9
axis 0 0
seconds 0.2
dump
SCRIPT
)
echo "$out"
first=$(echo "$out" | sed -n 1p)
last=$(echo "$out" | sed -n 2p)
echo "$first" | grep -q '"scene":"Map"' || fail "the warp did not reach the map scene"
echo "$first" | grep -q '"MapSys":{"m_curMapId":1,"m_heroPos":\[7,-2\],"hero":\[7,-2\]}' || fail "the hero is not at (7, -2) on map 1"
echo "$last" | grep -q '"MapSys":{"m_curMapId":2,"m_heroPos":\[3,-2\],"hero":\[3,-2\]}' || fail "walking into warp point 20 did not reach map 2 at (3, -2)"

# A map without a template is refused and leaves everything as it was; a malformed warp fails.
for bad in "warp 3 0 0" "warp 2 x 0" "warp 2 1"; do
  set +e
  err=$(printf 'frames 1\n%s\n' "$bad" | run 2>&1 >/dev/null)
  code=$?
  set -e
  [ "$code" -eq 1 ] || fail "'$bad' exited $code"
  echo "$err" | grep -q 'warp:' || fail "'$bad' gave no reason: $err"
done
echo OK
