#!/bin/sh
# The manual pages as man shows them at two widths, 80 and 100 columns.
#
# Their numerals with bars (a bar is U+0305 after its symbol), three ways:
#   - to a pager on a UTF-8 terminal (MAN_KEEP_FORMATTING=1): every bar of the
#     page's source follows its symbol, with no backspace beside it (a bar in
#     bold or italics is overstruck, and a pager then shows the bar alone);
#   - through a pipe, where man-db's col -b -p -x drops a bar followed
#     directly by a non-blank: each numeral with bars is told in words right
#     after it, as "I̅V̅CMXCIX (IV with bars, then CMXCIX)", so that no sentence
#     states a wrong numeral when bars are lost, and it shows all its bars or
#     none, never a numeral with bars on some symbols only; a numeral on a
#     line of its own (an example's output) has been told so before;
#   - on an ASCII device: every bar shows as "(bar)" after its symbol.
# Their quoted texts (the messages) through a pipe: each on one line, never
# hyphenated, and the same at both widths, never stretched.
# On an ASCII device, an example that writes the Unicode numeral characters
# shows no output line that they would be taken for.
# Exits 77, which CTest counts as skipped, when groff or man is not installed.
#
# usage: check_man_bars.sh WORK_DIR PAGE...
for tool in groff man; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: not checked"; exit 77; }
done
work=$1
shift
rm -rf "$work" && mkdir -p "$work" || exit 1
bar=$(printf '\314\205')
bs=$(printf '\b')
status=0
fail() {
  printf '%s: %s\n' "$page" "$*"
  status=1
}

for page; do
  # The bars of the source: every \[u0305] but in comments and .fchar lines.
  want=$(grep -v -e '^\.\\"' -e '^\.fchar' "$page" | grep -o '\\\[u0305\]' | wc -l)

  for width in 80 100; do
    LC_ALL=C.UTF-8 MAN_KEEP_FORMATTING=1 MANPAGER=cat MANWIDTH=$width man -l "$page" >"$work/pager" 2>&1
    LC_ALL=C.UTF-8 MANPAGER=cat MANWIDTH=$width man -l "$page" >"$work/pipe" 2>&1
    LC_ALL=C MANPAGER=cat MANWIDTH=$width man -l "$page" >"$work/ascii" 2>&1

    export LC_ALL=C
    # The quoted texts, one a line, with a line's end inside one shown as "|".
    awk 'BEGIN { RS = "\001" } {
      n = split($0, part, "\"")
      for (i = 2; i < n; i += 2) { gsub(/\n/, "|", part[i]); print part[i] }
    }' "$work/pipe" >"$work/quoted-$width"
    if grep '|' "$work/quoted-$width" >"$work/cut"; then
      fail "at $width columns a quoted text is cut across lines through a pipe:"
      LC_ALL=C.UTF-8 cat "$work/cut"
    fi
    if ! awk '/^ *\$ .*--unicode/ { getline; exit $0 ~ /^ *$/ ? 0 : 1 }' "$work/ascii"; then
      fail "at $width columns an ASCII device shows the letters of --unicode's output as its output"
    fi
    if grep -q -e "$bs$bar" -e "$bar$bs" "$work/pager"; then
      fail "at $width columns a bar is set in bold or italics, which a pager shows without its symbol:"
      grep -e "$bs$bar" -e "$bar$bs" "$work/pager" | LC_ALL=C.UTF-8 sed "s/.$bs//g"
    fi
    shown=$(sed "s/[IVXLCDMivxlcdm]$bar//g" "$work/pager" | grep -c "$bar")
    [ "$shown" -eq 0 ] || fail "$shown lines to a pager have a bar after no symbol"
    shown=$(grep -o "$bar" "$work/pager" | wc -l)
    [ "$shown" -eq "$want" ] || fail "the source has $want bars, a pager gets $shown"

    shown=$(grep -o '[IVXLCDMivxlcdm](bar)' "$work/ascii" | wc -l)
    [ "$shown" -eq "$want" ] || fail "the source has $want bars, an ASCII device shows $shown as (bar)"
    if grep -q -e "$bar" -e '[^IVXLCDMivxlcdm](bar)' "$work/ascii"; then
      fail "an ASCII device shows a bar other than as (bar) after a symbol"
    fi

    # Line N of the pager's text, without its overstrikes, is line N through a
    # pipe, with some bars lost; the numerals are found in the one and their
    # words looked for in the other.
    LC_ALL=C.UTF-8 sed "s/.$bs//g" "$work/pager" >"$work/plain"
    awk -v bar="$bar" -v want="$want" '
      # The words that tell numeral: its barred symbols, then the rest.
      function words(numeral,   barred, rest, c) {
        barred = rest = ""
        while (numeral != "") {
          c = substr(numeral, 1, 1)
          numeral = substr(numeral, 2)
          if (substr(numeral, 1, length(bar)) == bar) {
            if (rest != "") return ""
            barred = barred c
            numeral = substr(numeral, length(bar) + 1)
          } else {
            rest = rest c
          }
        }
        return barred " with " (length(barred) == 1 ? "a bar" : "bars") (rest == "" ? "" : ", then " rest)
      }
      # A pattern for numeral as it comes through a pipe: each bar kept or lost.
      function lossy(numeral,   pattern, c) {
        pattern = ""
        while (numeral != "") {
          c = substr(numeral, 1, 1)
          numeral = substr(numeral, 2)
          if (substr(numeral, 1, length(bar)) == bar) {
            pattern = pattern c "(" bar ")?"
            numeral = substr(numeral, length(bar) + 1)
          } else {
            pattern = pattern c
          }
        }
        return pattern
      }
      # Reports numeral shown with some of its bars but not all.
      function partly(n, numeral, shown,   kept, all) {
        kept = gsub(bar, bar, shown)
        all = gsub(bar, bar, numeral)
        if (kept == 0 || kept == all) return
        printf "line %d: %s shows %d of its %d bars through a pipe: %s\n", n, numeral, kept, all, shown
        status = 1
      }
      function squeeze(text) {
        gsub(/[ \t]+/, " ", text)
        sub(/^ /, "", text)
        sub(/ $/, "", text)
        return text
      }
      FNR == NR { plain[FNR] = $0; next }
      { pipe[FNR] = $0; lines = FNR }
      END {
        status = 0
        found = 0
        for (n = 1; n <= lines; n++) {
          line = plain[n]
          text = squeeze(pipe[n] " " pipe[n + 1] " " pipe[n + 2])
          alone = squeeze(pipe[n])
          while (match(line, "([IVXLCDM](" bar ")?)+")) {
            numeral = substr(line, RSTART, RLENGTH)
            line = substr(line, RSTART + RLENGTH)
            if (index(numeral, bar) == 0) continue
            found += gsub(bar, bar, numeral)
            told = words(numeral)
            if (told == "") {
              printf "line %d: %s has a bar after a symbol without one\n", n, numeral
              status = 1
            } else if (match(alone, "^" lossy(numeral) "$")) {
              partly(n, numeral, alone)
              if (!(numeral in known)) {
                printf "line %d: %s stands alone, not told in words (%s) before\n", n, numeral, told
                status = 1
              }
            } else if (match(text, lossy(numeral) "[\"\047)]* \\(" told "\\)")) {
              shown = substr(text, RSTART, RLENGTH)
              text = substr(text, RSTART + RLENGTH)
              match(shown, "^" lossy(numeral))
              partly(n, numeral, substr(shown, 1, RLENGTH))
              known[numeral] = 1
            } else {
              printf "line %d: %s is not followed by \"(%s)\" through a pipe:\n%s\n", n, numeral, told, pipe[n]
              status = 1
            }
          }
        }
        if (found != want) {
          printf "the source has %d bars, %d are on the numerals found\n", want, found
          status = 1
        }
        exit status
      }' "$work/plain" "$work/pipe" | sed "s|^|$page at $width columns: |" | grep . && status=1
    unset LC_ALL
  done
  if ! cmp -s "$work/quoted-80" "$work/quoted-100"; then
    fail "a quoted text differs between 80 and 100 columns, stretched or cut:"
    LC_ALL=C.UTF-8 diff "$work/quoted-80" "$work/quoted-100"
  fi
done
exit $status
