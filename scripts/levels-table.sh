#!/usr/bin/env bash
# Writes docs/levels.md and docs/levels.png: the bot's report over every
# shipped level, with a fixed seed and run count so that the same game and
# levels always give the same files. Run it (or `make levels-table`) after
# changing a level or the rules, and commit what it writes.
#   scripts/levels-table.sh [BUILD]     BUILD: the build folder, ./build by default
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=20
seed=1
jobs=${JOBS:-$(nproc)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Status 1 means some run was stuck or failed: the report still lists them, and
# the table is written, but this script then fails too.
status=0
"$build/glimmora-lab" report --chapters 1-8 --runs "$runs" --seed "$seed" --jobs "$jobs" --out "$work" || status=$?
if [ ! -s "$work/report.md" ] || [ ! -s "$work/win_rate.png" ]; then
  echo "levels-table: the report was not written (status $status)" >&2
  exit 1
fi

mkdir -p "$root/docs"
{
  cat <<HEADER
# Level table

The bot's report over the 384 shipped levels, $runs runs a level on seeds $seed to $((seed + runs - 1)):
a modest count, so that the table is remade in a minute or two on a busy machine. With $runs runs a
level's 95 % interval is wide (20 wins of 20 read \`100 % (84–100)\`); for a finer reading play
more runs, across machines if need be (README, Lab: \`report --shard\`).

Remade by \`make levels-table\` (\`scripts/levels-table.sh\`); the plot is [levels.png](levels.png).

![Bot win rate by level](levels.png)

HEADER
  # The report's headings one level down, under this one; its --jobs is the
  # machine's, not the table's, and is left out so the file does not change with it.
  awk '/^```/ { fence = !fence }
       !fence && /^#/ { $0 = "#" $0 }
       !fence && /^Settings: / { sub(/ --jobs [0-9]+/, "") }
       { print }' "$work/report.md"
} >"$root/docs/levels.md"
cp "$work/win_rate.png" "$root/docs/levels.png"
echo "wrote docs/levels.md and docs/levels.png ($runs runs a level, seed $seed)"
exit "$status"
