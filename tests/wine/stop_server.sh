#!/bin/sh
# Stops the wine server of the tests' prefix once they are done.
"$(dirname "$1")/wineserver" -k 2>/dev/null
exit 0
