#!/bin/sh
# Starts or stops the wine server of the Windows tests' own wine prefix,
# $WINEPREFIX, which lies in the build tree: the tests neither need the
# user's wine prefix nor touch it, and run beside any other wine server.
# The first start makes the prefix, which takes several seconds.
#
# usage: wine_server.sh start WINESERVER WINE LOG
#        wine_server.sh stop WINESERVER
set -u
: "${WINEPREFIX:?must name a wine prefix for the tests}"
mode=$1 wineserver=$2

if [ "$mode" = stop ]; then
  "$wineserver" -k 2>/dev/null || echo "no wine server was running in $WINEPREFIX"
  exec "$wineserver" -w
fi

wine=$3 log=$4
mkdir -p "$WINEPREFIX" || exit 1
# The server and the services wineboot starts stay behind as daemons: they
# write to the log, never to the output that CTest reads to its end.
if ! { "$wineserver" -p && "$wine" wineboot; } </dev/null >"$log" 2>&1; then
  echo "FAIL: wine did not start in $WINEPREFIX; its output ($log):"
  cat "$log"
  exit 1
fi
