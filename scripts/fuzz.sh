#!/usr/bin/env bash
# Builds the loaders' libFuzzer targets with clang (build/fuzz) and runs them over seed corpora
# that fuzz_seeds writes. Nothing happens without clang.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   each target SECONDS long (default 300), growing its
#                                           corpus in build/fuzz/corpus/<target>
#   scripts/fuzz.sh --ci [TARGET...]        each target over its seeds and 3000 generated inputs,
#                                           at most 12 s each (the CI stage)
# A finding is kept as build/fuzz/findings/<target>-crash-... (or leak-, timeout-, oom-); rerun
# it with build/fuzz/bin/fuzz_<target> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang is not installed; skipped"
  exit 0
fi

mode=long
seconds=300
if [ "${1:-}" = "--ci" ]; then
  mode=ci
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
targets=(object_stream decoded_image raw_image bitmap_font gui_image icon collision_grid rendering_grid wave_file ogg_file lua_source network_framing saved_game replay_file framework_stream session_messages game_save)
if [ $# -gt 0 ]; then targets=("$@"); fi

# Each engine object its own system block (BRK_POOL_BYPASS), so a leaked one is a finding.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRK_FUZZ=ON -DBRK_POOL_BYPASS=ON \
  -DBRK_TESTS=OFF -DBRK_BENCH=OFF >/dev/null
build_targets=(fuzz_seeds)
for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
# The game's saved games are made by playing the game: only built when its target runs.
game_seeds=false
for t in "${targets[@]}"; do [ "$t" = game_save ] && game_seeds=true; done
if $game_seeds; then build_targets+=(fuzz_game_seeds); fi
cmake --build build/fuzz -j "$(nproc)" --target "${build_targets[@]}"

seeds=build/fuzz/seeds
findings=build/fuzz/findings
rm -rf "$seeds"
mkdir -p "$findings"
build/fuzz/bin/fuzz_seeds "$seeds"
if $game_seeds; then
  ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy build/fuzz/bin/fuzz_game_seeds "$seeds"
fi

# Sounds go to no device, windows to no display: the loaders are what is tried.
export ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

failed=()
for t in "${targets[@]}"; do
  args=(-timeout=10 -rss_limit_mb=2560 -artifact_prefix="$findings/$t-" -print_final_stats=0)
  if [ -f "$seeds/$t.dict" ]; then args+=(-dict="$seeds/$t.dict"); fi
  mkdir -p "$seeds/$t"
  work=$(mktemp -d)
  if [ "$mode" = ci ]; then
    args+=(-runs=3000 -max_total_time=12 "$work" "$seeds/$t")
  else
    corpus=build/fuzz/corpus/$t
    mkdir -p "$corpus"
    args+=(-max_total_time="$seconds" "$corpus" "$seeds/$t")
  fi
  log="$work.log"
  start=$SECONDS
  if build/fuzz/bin/"fuzz_$t" "${args[@]}" >"$log" 2>&1; then
    echo "fuzz_$t: clean ($(grep -c . "$log" >/dev/null && grep -Eo '#[0-9]+' "$log" | tail -1 | tr -d '#') inputs, $((SECONDS - start)) s)"
  else
    echo "fuzz_$t: FAILED"
    tail -60 "$log"
    failed+=("$t")
  fi
  rm -rf "$work" "$log"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (kept in $findings)"
  exit 1
fi
echo "fuzz: every target clean"
