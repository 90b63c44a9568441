#!/usr/bin/env bash
# Installs what is missing, builds, starts the private test server and runs
# every test. Extra arguments go to ctest (for example -R tst_settings); a
# filter that matches no test is a failure.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$REPO_ROOT/tools/install-deps.sh"
build_project
"$REPO_ROOT/tools/db-server.sh" start test
cd "$BUILD_DIR"
# The programs that share the test server take it in turn (a resource lock
# of each test); the others run beside them.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j"$(nproc)" "$@"
