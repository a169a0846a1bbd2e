# tools/measure on the built game, headless: it reaches map 1 by play, walks there and prints figures that
# parse as positive numbers. No figure is compared with a target.
source "$(dirname "$0")/lib.sh"

out=$("$SRC/tools/measure" --quick --headless-only --json --rpg "$RPG") || fail "tools/measure failed"
echo "$out"
for key in headless_rss headless_fps; do
  median=$(echo "$out" | sed -n "s/.*\"$key\":{[^}]*\"median\":\([0-9.]*\),.*/\1/p")
  awk -v m="$median" 'BEGIN { exit !(m > 0) }' || fail "no positive $key figure"
done
[[ "$out" == *'"runs":1,'* ]] || fail "--quick did not make one run"
[[ "$out" != *title_ms* ]] || fail "--headless-only measured in a window too"
echo OK
