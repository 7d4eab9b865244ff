#!/usr/bin/env bash
# Set-up, build, run and test on a Debian 12 machine.
#   tools/dev.sh run   install what is missing, build the game alone, start it
#   tools/dev.sh test  install what is missing, build, run the whole test suite
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/suite_memory.sh

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-svg-dev qt6-multimedia-dev qt6-speech-dev qt6-speech-speechd-plugin qt6-speech-flite-plugin qt6-declarative-dev
  qt6-image-formats-plugins libqt6svg6 libgl-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libsndfile1-dev
  nlohmann-json3-dev libicu-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  speech-dispatcher speech-dispatcher-espeak-ng espeak-ng
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

configure() {  # configure DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

build() {  # build DIR [cmake options...]: everything, tests and benchmarks too
  configure "$@"
  cmake --build "$1" --parallel "$(nproc)"
}

# Line tables (-g1) are enough for backtraces, sanitizer reports and profiles,
# and compile a third faster than full debug info.
BUILD_OPTIONS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
SANITIZE_OPTIONS=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DQBK_SANITIZE=ON -DQBK_BUILD_BENCH=OFF)
# The race detector runs the engine's suites and the game's that start
# threads (painting ahead, paint helpers, write-behind files, the codec
# library, streamed audio, speech), built alone and at -O1, as it advises.
THREAD_FOLDERS="engine;game/account;game/app;game/board;game/dictionary;game/hub;game/intro;game/review;game/services;game/wordhelp"
THREAD_OPTIONS=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DQBK_SANITIZE=thread
                -DQBK_BUILD_BENCH=OFF -DQBK_BUILD_TOOLS=OFF "-DQBK_TEST_FOLDERS=$THREAD_FOLDERS")
THREAD_CHECKS="suppressions=$PWD/tests/thread_sanitizer.supp halt_on_error=0 second_deadlock_stack=1"

MEMORY_LINES=()
run_tests() {  # run_tests DIR: as many side by side as the cores and the free memory allow
  local dir=$1 resources=$PWD/$1/memory_resources.json budget pid status=0
  budget=$(QBK_LARGEST_TEST_MIB=$(cat "$dir/largest_test_memory") memory_resources "$resources")
  echo "Tests of $dir side by side within $budget MiB"
  # CTest's option that hands it the resource file, as this CTest names it.
  local resource_option
  resource_option=$(ctest --help | grep -o -- '--resource-[a-z]*-file' | head -n 1)
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" \
    "$resource_option" "$resources" &
  pid=$!
  watch_memory "$pid" "$dir/memory_watch" &
  wait "$pid" || status=$?
  wait
  MEMORY_LINES+=("$dir: $(memory_line "$dir/memory_watch")")
  echo "${MEMORY_LINES[-1]}"
  return "$status"
}

case "${1:-}" in
  run)
    install_missing
    configure build "${BUILD_OPTIONS[@]}"
    cmake --build build --parallel "$(nproc)" --target quillbrook  # and the codec library it opens
    exec ./build/quillbrook
    ;;
  test)
    install_missing
    build build "${BUILD_OPTIONS[@]}"
    run_tests build
    # The same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-sanitize "${SANITIZE_OPTIONS[@]}"
    ASAN_OPTIONS=detect_leaks=0 run_tests build-sanitize
    # And the suites that start threads under ThreadSanitizer.
    build build-tsan "${THREAD_OPTIONS[@]}"
    TSAN_OPTIONS=$THREAD_CHECKS run_tests build-tsan
    echo "The suite's memory:"
    printf '  %s\n' "${MEMORY_LINES[@]}"
    ;;
  *)
    echo "usage: tools/dev.sh run|test" >&2
    exit 2
    ;;
esac
