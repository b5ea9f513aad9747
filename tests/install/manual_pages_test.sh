#!/bin/bash
# Every manual page in the folder: the usual sections, a title that names its
# file, and not one warning from man-db's groff run nor from mandoc's lint.
# Usage: manual_pages_test.sh MAN_FOLDER
set -uo pipefail
folder=$1
sections=("NAME" "SYNOPSIS" "DESCRIPTION" "OPTIONS|DIALOGUE" "FILES" "ENVIRONMENT" "EXIT STATUS" "EXAMPLES")
failures=0

fail() {
  echo "$1: $2"
  failures=$((failures + 1))
}

check_page() {
  local page=$1 name
  name=$(basename "$page" .1)
  local title
  title=$(sed -n 's/^\.TH  *\([^ ]*\) .*/\1/p' "$page" | head -n 1)
  [ "$title" = "${name^^}" ] || fail "$page" ".TH names \"$title\", not ${name^^}"
  grep -q "^$name \\\\- " "$page" || fail "$page" "the NAME line does not begin with \"$name \\-\""
  for section in "${sections[@]}"; do
    grep -Eq "^\.SH \"?($section)\"?\$" "$page" || fail "$page" "no section $section"
  done
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page" "man --warnings: $warnings"
  warnings=$(mandoc -T lint -W warning "$page" 2>&1)
  [ -z "$warnings" ] || fail "$page" "mandoc -T lint: $warnings"
}

shopt -s nullglob
pages=("$folder"/*.1)
[ ${#pages[@]} -gt 0 ] || { echo "no manual pages in $folder"; exit 1; }
for page in "${pages[@]}"; do check_page "$page"; done
[ "$failures" -eq 0 ] || exit 1
echo "${#pages[@]} manual pages checked"
