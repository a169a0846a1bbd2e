# The monkey run: 100,000 frames of seeded random play from the title (eight seeds of 12,500 frames side by
# side, so that the sanitizer build finishes in minutes), every invariant checked each frame. Together they must get past the title into the opening, onto
# the maps, into battles and through many windows, spending most of the time in play.
source "$(dirname "$0")/lib.sh"

seeds=(1 2 3 4 5 6 7 8)
for seed in "${seeds[@]}"; do
  (if echo "monkey $seed 12500" | "$RPG" --headless --data-dir "$WORK/data$seed" --script - >"$WORK/out$seed" 2>&1
   then echo 0; else echo 1; fi >"$WORK/rc$seed") &
done
wait
summaries=""
for seed in "${seeds[@]}"; do
  [ "$(cat "$WORK/rc$seed")" = 0 ] || fail "the monkey run of seed $seed failed: $(cat "$WORK/out$seed")"
  summary=$(grep "^monkey: seed $seed, 12500 frames;" "$WORK/out$seed") ||
    fail "no summary of 12500 frames for seed $seed: $(cat "$WORK/out$seed")"
  echo "$summary"
  summaries+="$summary"$'\n'
done
frames_in() { echo "$summaries" | grep -oE "[; ]$1 [0-9]+" | awk '{ n += $2 } END { print n + 0 }'; }
for scene in Lobby Start Map Battle; do
  [ "$(frames_in "$scene")" -gt 0 ] || fail "the monkey never reached the $scene scene"
done
[ "$(frames_in Map)" -gt 50000 ] || fail "the monkey spent only $(frames_in Map) of 100000 frames on the maps"
windows=$(echo "$summaries" | sed 's/.*windows seen://' | tr ' ' '\n' | grep -v '^$' | sort -u | wc -l)
echo "windows seen in all: $windows"
[ "$windows" -ge 15 ] || fail "the monkey saw only $windows windows"

# A broken rule stops the run at once, naming the seed, the frame, the scene and the last inputs.
{
  echo "frames 3"
  echo "set money -5"
  echo "monkey 9 50"
} >"$WORK/broken.txt"
if broken=$(play --script "$WORK/broken.txt" 2>&1); then fail "a negative money did not stop the monkey"; fi
echo "$broken" | grep -q "line 3: monkey seed 9, frame 0, scene Lobby: money -5 is below 0; last inputs:" ||
  fail "the monkey's report lacks its seed, frame, scene or rule: $broken"
