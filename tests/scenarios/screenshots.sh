# The README's screenshots are the game's own: tools/screenshots takes them again into a scratch folder, and
# each must equal the committed picture in docs/screenshots byte for byte.
source "$(dirname "$0")/lib.sh"

"$SRC/tools/screenshots" "$WORK/shots" "$RPG" || fail "tools/screenshots could not take the pictures"
drifted=()
for shot in "$WORK"/shots/*.png; do
  name=$(basename "$shot")
  cmp -s "$shot" "$SRC/docs/screenshots/$name" || drifted+=("$name")
done
for committed in "$SRC"/docs/screenshots/*.png; do
  [ -e "$WORK/shots/$(basename "$committed")" ] || drifted+=("$(basename "$committed") (no longer taken)")
done
if [ ${#drifted[@]} -gt 0 ]; then
  fail "the game no longer looks like docs/screenshots/: ${drifted[*]}. If the change is meant, run" \
    "tools/screenshots, look at the new pictures and commit them."
fi
echo OK
