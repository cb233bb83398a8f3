#!/bin/sh
# Stands in for the wine tests where a tool is missing: a skip with the
# reason, or a failure when CI=true, since CI must run them.
echo "wine tests skipped: $1"
if [ "${CI:-}" = true ]; then
    echo "CI=true: the wine tests must run here"
    exit 1
fi
exit 77
