#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, and checks that the
# code is formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
