#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (or $BUILD_DIR) and runs them: the offscreen suite, then the
# desktop set in a private desktop session. Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-asan}
BUILD_DIR=$build_dir BUILD_TYPE=${BUILD_TYPE:-Debug} bash scripts/build.sh -DTALVERNE_SANITIZE=ON

# A report aborts the test process, so ctest counts the test as failed; leaks
# found at exit count too. The suppression files name only system libraries'
# own faults. The desktop set's program inherits these settings and runs in its
# own folder, hence the absolute paths.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:suppressions=$PWD/tests/asan.supp
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" -LE "manual|desktop"
bash scripts/desktop-session.sh ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -L desktop
