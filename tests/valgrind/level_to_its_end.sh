#!/usr/bin/env bash
# Levels played to their end under Valgrind's memory checker: a scripted play of
# the replay fixture to its win, and the bot on a shipped level. Any invalid read
# or write, use of an uninitialised value, or block lost for good (directly or
# not) fails the test; memory still reachable at exit (the engine's caches,
# the system libraries' own) is not a leak and is not counted. No suppressions
# are needed: the lab reaches SDL only to draw, and these plays draw nothing.
#
# usage: level_to_its_end.sh GLIMMORA_LAB SOURCE_DIR
# Exits 77 (skipped) when valgrind is not installed.
set -euo pipefail

readonly lab=$1 source=$2
if ! command -v valgrind >/dev/null 2>&1; then
  echo "SKIPPED: valgrind is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi

check() {
  local log
  log=$(mktemp)
  if ! valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
      --show-leak-kinds=definite,indirect "$lab" "$@" >/dev/null 2>"$log"; then
    echo "FAILED under valgrind: $*"
    grep '^==' "$log" | head -n 60
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
  echo "clean: $*"
}

check play --assets "$source/tests/fixtures/levels/replay" --chapter 1 --level 6 --seed 3 --swap 1,3,up --swap 2,4,up
check bot --assets "$source/assets" --chapter 2 --level 5 --runs 1 --seed 1
