# The asset baker turns the same sources into the same bytes, and names the line of a bad source.
source "$(dirname "$0")/lib.sh"
BAKER="$(dirname "$RPG")/../../tools/bake/asset_baker"
[ -x "$BAKER" ] || fail "no asset_baker at $BAKER"

"$BAKER" "$SRC/content" "$WORK/first" >/dev/null
"$BAKER" "$SRC/content" "$WORK/second" >/dev/null
diff -r "$WORK/first" "$WORK/second" || fail "two bakes of the same sources differ"
[ "$(find "$WORK/first" -type f | wc -l)" -gt 100 ] || fail "the bake made too few files"
[ "$(png_size "$WORK/first/Img/Anim/Role/hero_down.png")" = "16x24" ] || fail "hero_down is not 16x24"
[ "$(png_size "$WORK/first/Img/Tiles/village.png" | cut -dx -f1)" = "128" ] || fail "the village tileset is not 8 tiles wide"

# A third bake over the first changes nothing and says nothing.
out=$("$BAKER" "$SRC/content" "$WORK/first")
[ -z "$out" ] || fail "a bake with nothing to do printed: $out"

# A bad source fails with file:line and a non-zero exit, and writes nothing.
mkdir -p "$WORK/bad/art"
cp "$SRC/content/palette" "$WORK/bad/palette"
printf 'size 2 1\nframe f\nkQ\nwrite Img/f f\n' >"$WORK/bad/art/broken.pic"
set +e
err=$("$BAKER" "$WORK/bad" "$WORK/bad-out" 2>&1)
code=$?
set -e
[ "$code" -ne 0 ] || fail "a bad source exited 0"
echo "$err" | grep -q "^$WORK/bad/art/broken.pic:3: unknown palette key 'Q'$" || fail "unexpected error: $err"
[ ! -e "$WORK/bad-out" ] || fail "a failed bake wrote files"
echo OK
