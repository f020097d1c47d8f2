#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, and checks that the
# code is formatted. Then builds again with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/), runs every test under them,
# and runs each fuzz target a few seconds on its corpus. Any sanitizer
# finding fails the run. CORVANE_SKIP_SANITIZE=1 leaves the second build out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh
(cd build && ctest --output-on-failure --parallel "$(nproc)" "$@")

[ -n "${CORVANE_SKIP_SANITIZE:-}" ] && exit 0
scripts/build-sanitize.sh
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
(cd build-sanitize && ctest --output-on-failure --parallel "$(nproc)" "$@")
scripts/fuzz.sh "${CORVANE_FUZZ_SECONDS:-5}"
