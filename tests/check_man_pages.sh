#!/bin/sh
# The manual pages format without a warning: groff with every warning on, and
# man as a reader sees the page on an 80-column terminal (where a line that
# cannot be broken or adjusted is reported). Exits 77, which CTest counts as
# skipped, when groff or man is not installed.
#
# usage: check_man_pages.sh PAGE...
for tool in groff man; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: not checked"; exit 77; }
done
status=0
for page; do
  warnings=$(groff -ww -z -man "$page" 2>&1
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    printf '%s:\n%s\n' "$page" "$warnings"
    status=1
  fi
done
exit $status
