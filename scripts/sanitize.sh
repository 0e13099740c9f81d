#!/usr/bin/env bash
# Builds Pomelo, setup and every test with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ and runs the tests there (arguments go to ctest, e.g. -R tst_tabstrip). Every
# report of either sanitizer, of any test or of a program a test starts, is written to
# build-sanitize/sanitizer-logs/ and printed at the end; the script fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer"
# -O1 and full debug information: stacks that name every inlined frame with its file and line.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOMELO_FULL_DEBUG_INFO=ON \
      -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
      -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" >/dev/null
cmake --build build-sanitize

logs="$PWD/build-sanitize/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
# The engine (Chromium inside Qt WebEngine) deletes some of its objects through a pointer of
# another size, at every page's end: that check is off. Leaks are checked but for those the
# engine and fontconfig keep until the process ends (tests/support/leak-suppressions.txt).
export ASAN_OPTIONS="new_delete_type_mismatch=0:log_path=$logs/asan:log_exe_name=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/leak-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:log_path=$logs/ubsan:log_exe_name=1"
status=0
(cd build-sanitize && ctest --output-on-failure -j2 "$@") || status=$?

if compgen -G "$logs/*" >/dev/null; then
  for log in "$logs"/*; do
    echo "=== $log"
    cat "$log"
  done
  exit 1
fi
exit "$status"
