#!/usr/bin/env bash
# Runs one test inside an X server of its own (scripts/with-xvfb.sh), so that
# tests which move the pointer, press keys and take the focus can run side by
# side without seeing each other's windows. Listing a test binary's tests
# opens no window and needs no server.
set -euo pipefail
case " $* " in
    *" --gtest_list_tests "*) exec "$@" ;;
esac
exec "$(dirname "$0")/../scripts/with-xvfb.sh" "$@"
