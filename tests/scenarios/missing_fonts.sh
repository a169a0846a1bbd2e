# Without the pixel font or any Chinese font the game still starts and draws, and standard error and the log
# name the packages to install. fontconfig is pointed at a folder holding only DejaVu.
source "$(dirname "$0")/lib.sh"

[ -d /usr/share/fonts/truetype/dejavu ] || { echo "SKIP: needs fonts-dejavu-core"; exit 0; }
cat > "$WORK/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>$WORK/fontcache</cachedir></fontconfig>
CONF

err=$(printf 'frames 2\nscreenshot %s\n' "$WORK/title.png" | FONTCONFIG_FILE="$WORK/fonts.conf" play 2>&1 >/dev/null) ||
  fail "the game did not run without its fonts: $err"
echo "$err"
echo "$err" | grep -q "install the package fonts-unifont$" || fail "the missing pixel font is not named"
echo "$err" | grep -q "install the package fonts-unifont or fonts-wqy-microhei" || fail "the missing Chinese font is not named"
grep -q "fonts-unifont" "$WORK/data/rpg.log" || fail "the log does not name the package"
[ "$(png_size "$WORK/title.png")" = "1280x720" ] || fail "no title drawn"
echo OK
