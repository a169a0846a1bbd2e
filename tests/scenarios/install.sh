# The installed game: cmake --install puts rpg, its assets, the desktop entry and the icon under a prefix; the
# installed rpg, started from another folder, finds its assets beside its bin folder (also once the prefix is
# moved) and keeps its data in the user's folder, never among the assets.
source "$(dirname "$0")/lib.sh"

if ! command -v cmake > /dev/null; then
  echo "SKIP: cmake is not installed, so the installation cannot be tried"
  exit 0
fi
build=$(dirname "$RPG")
while [ "$build" != / ] && [ ! -e "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
[ -e "$build/CMakeCache.txt" ] || fail "no build folder above $RPG"

cmake --install "$build" --prefix "$WORK/prefix" > "$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(tail -5 "$WORK/install.log")"
for file in bin/rpg share/silent-bells/assets/Config/Map.xml share/silent-bells/assets/Img/UI/Lobby/key_art.png \
  share/applications/silent-bells.desktop share/icons/hicolor/256x256/apps/silent-bells.png; do
  [ -f "$WORK/prefix/$file" ] || fail "the installation lacks $file"
done
[ "$(png_size "$WORK/prefix/share/icons/hicolor/256x256/apps/silent-bells.png")" = 256x256 ] ||
  fail "the icon is not 256x256"
grep -qx 'Exec=rpg' "$WORK/prefix/share/applications/silent-bells.desktop" || fail "the desktop entry does not start rpg"

# From an unrelated folder, without --assets or --data-dir: the title, and the log in XDG_DATA_HOME.
title() {
  (cd "$WORK/elsewhere" && printf 'frames 3\nshown LobbyWnd\n' |
    XDG_DATA_HOME="$WORK/xdg" "$1" --headless --seed 1 --script - 2> "$WORK/err")
}
mkdir -p "$WORK/elsewhere"
[ "$(title "$WORK/prefix/bin/rpg")" = true ] || fail "the installed rpg did not reach the title: $(cat "$WORK/err")"
[ -f "$WORK/xdg/silent-bells/rpg.log" ] || fail "the installed rpg kept no log in \$XDG_DATA_HOME/silent-bells"
[ -z "$(find "$WORK/prefix/share" -name 'rpg.log*' -o -name 'preferences.ini')" ] ||
  fail "the installed rpg wrote its data among the installed files"

mv "$WORK/prefix" "$WORK/moved"
[ "$(title "$WORK/moved/bin/rpg")" = true ] || fail "the moved installation did not reach the title: $(cat "$WORK/err")"

# The assets it reads are the installed ones: without them it says which folder it missed.
mv "$WORK/moved/share/silent-bells/assets" "$WORK/hidden"
title "$WORK/moved/bin/rpg" > /dev/null && fail "the installed rpg started without its installed assets"
grep -qF "the asset folder $WORK/moved/share/silent-bells/assets does not exist" "$WORK/err" ||
  fail "the installed rpg looked elsewhere for its assets: $(cat "$WORK/err")"
echo OK
