#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel
bash scripts/ci-printer.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
bash scripts/package-test.sh build
# The Windows edition under wine, when its Qt is in the cache (the developers' guide says how
# to fill it); otherwise it says that it skipped.
bash scripts/windows.sh --if-cached --test

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer. The package
# checks are left out: they test what ships, and a sanitized build never ships. So are the
# browser and load runs of the web edition: they drive the programs from outside and measure
# memory, which the sanitizers change; tst_webserver runs the server's threads here.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUKAPORU_SANITIZE=ON
cmake --build build-asan --parallel
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --label-exclude "packaging|browser|load"
