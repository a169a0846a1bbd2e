# The whole campaign once more on another seed: other encounters, other line-ups, the villagers elsewhere;
# the route does not depend on one lucky roll.
exec bash "$(dirname "$0")/playthrough.sh" "$1" "$2" 7
