# The monkey run: 400,000 frames of seeded random play from the title (eight seeds of 50,000 frames side by
# side, so that the sanitizer build finishes in minutes), every invariant checked each frame. Together they
# must get past the title into the opening, onto the maps, into battles and through the windows where the
# party's state changes hands, spending most of the time in play.
source "$(dirname "$0")/lib.sh"

seeds=(1 2 3 4 5 6 7 8)
frames=50000
for seed in "${seeds[@]}"; do
  (if echo "monkey $seed $frames" | "$RPG" --headless --data-dir "$WORK/data$seed" --script - >"$WORK/out$seed" 2>&1
   then echo 0; else echo 1; fi >"$WORK/rc$seed") &
done
wait
summaries=""
for seed in "${seeds[@]}"; do
  [ "$(cat "$WORK/rc$seed")" = 0 ] || fail "the monkey run of seed $seed failed: $(cat "$WORK/out$seed")"
  summary=$(grep "^monkey: seed $seed, $frames frames;" "$WORK/out$seed") ||
    fail "no summary of $frames frames for seed $seed: $(cat "$WORK/out$seed")"
  echo "$summary"
  summaries+="$summary"$'\n'
done
frames_in() { echo "$summaries" | grep -oE "[; ]$1 [0-9]+" | awk '{ n += $2 } END { print n + 0 }'; }
for scene in Lobby Start Map Battle; do
  [ "$(frames_in "$scene")" -gt 0 ] || fail "the monkey never reached the $scene scene"
done
total=$((${#seeds[@]} * frames))
[ "$(frames_in Map)" -gt $((total / 2)) ] || fail "the monkey spent only $(frames_in Map) of $total frames on the maps"
seen=$(echo "$summaries" | sed 's/.*windows seen://' | tr ' ' '\n' | grep -v '^$' | sort -u)
echo "windows seen in all: $(echo "$seen" | wc -l)"
# The shops (buy and sell), the bag, the equipment chooser, the skill page, the point store and the
# advertisement it shows, the battle's item menu and the save screen.
for window in BuyWnd SellWnd BagWnd ChooseEquipWnd SkillWnd AdWnd AdOverlay _daoJuLayer SaveWnd; do
  echo "$seen" | grep -qx "$window" || fail "the monkey never saw $window"
done
[ "$(echo "$seen" | wc -l)" -ge 25 ] || fail "the monkey saw only $(echo "$seen" | wc -l) windows"

# A broken rule stops the run at once, naming the seed, the frame, the scene and the last inputs.
{
  echo "frames 3"
  echo "set money -5"
  echo "monkey 9 50"
} >"$WORK/broken.txt"
if broken=$(play --script "$WORK/broken.txt" 2>&1); then fail "a negative money did not stop the monkey"; fi
echo "$broken" | grep -q "line 3: monkey seed 9, frame 0, scene Lobby: money -5 is below 0; last inputs:" ||
  fail "the monkey's report lacks its seed, frame, scene or rule: $broken"
