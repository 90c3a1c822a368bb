#!/usr/bin/env bash
# Installs what is missing, builds everything (tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, benchmarks in Release) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)

# One compiler cache for every clone of the project, wherever it lies: paths inside the tree are
# hashed relative to it, so a fresh clone builds from what an earlier one compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"

# Every engine object its own system block (BRK_POOL_BYPASS), so LeakSanitizer sees a leaked one.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRK_SANITIZE=ON -DBRK_POOL_BYPASS=ON -DBRK_TESTS=ON -DBRK_BENCH=OFF
cmake --build build/asan -j "$jobs"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRK_TESTS=OFF -DBRK_BENCH=ON
cmake --build build/release -j "$jobs"

# The sound engine's streaming thread and the network engine's threads under ThreadSanitizer:
# only their tests are built.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRK_SANITIZE_THREAD=ON -DBRK_TESTS=ON -DBRK_BENCH=OFF
# The framework's network session tests run the network engine's threads too.
cmake --build build/tsan -j "$jobs" --target test_sound test_network test_framework

# Tests that open a window or a GL context need a display: give them a virtual one.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
  done
fi
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

# No real sound card in CI: OpenAL Soft writes to its null device.
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# Every loader's fuzz target over its seeds and a few thousand generated inputs (with clang).
bash scripts/fuzz.sh --ci

# ctest starts a parallel run with the tests that took longest before, so the few long ones (the
# scripted runs through every level) do not start last on a machine with few cores. A fresh
# build takes the recorded times; later runs keep what ctest measures itself.
seed_test_times() {
  local times="$1/Testing/Temporary/CTestCostData.txt"
  if [ ! -s "$times" ]; then
    mkdir -p "$(dirname "$times")"
    cp "$2" "$times"
  fi
}
seed_test_times build/tsan tests/test-times-tsan.txt
seed_test_times build/asan tests/test-times-asan.txt

TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/tsan-suppressions.txt" ctest --test-dir build/tsan -R '^(Sound|Network|(HostTest|ClientTest|SessionPeer)\.)' \
  --output-on-failure -j "$jobs" --timeout 300
ctest --test-dir build/asan --output-on-failure -j "$jobs" --timeout 300
