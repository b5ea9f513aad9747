#!/bin/bash
# Builds the Debian package from the build folder, checks it with Debian's
# lintian (not one error or warning), unpacks it into a temporary folder and
# uses what it holds: every program has a manual page that man shows and is
# named in the description, the unpacked routegen and stakeout stake points on
# the example job, and the package declares the libraries it needs and who
# maintains it.
# Usage: debian_package_test.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Run from ctest under make, the jobserver of the outer make is not ours.
unset MAKEFLAGS MFLAGS MAKELEVEL

fail() {
  echo "$1" >&2
  exit 1
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack failed"
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

# lintian says "running with root privileges is not recommended" when run as
# root, as in a container; that line is no finding about the package.
command -v lintian >/dev/null || fail "lintian is not installed (Debian package lintian; tools/install-packages)"
if ! findings=$(lintian --fail-on error,warning "$deb" 2>&1); then
  echo "$findings"
  fail "lintian found errors or warnings in $(basename "$deb")"
fi

version=$(dpkg-deb -f "$deb" Version)
top=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/routegen/changelog.gz | gzip -dc | head -n 1)
[[ "$top" == "routegen ($version) "* ]] || fail "the changelog's top entry is not version $version: $top"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ "$maintainer" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "the maintainer has no mail address: $maintainer"

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends does not name $library: $depends"
done

dpkg-deb -x "$deb" "$work/root"
programs=("$work"/root/usr/bin/*)
[ -x "$work/root/usr/bin/routegen" ] || fail "no usr/bin/routegen in the package"
[ -f "$work/root/usr/share/doc/routegen/copyright" ] || fail "no usr/share/doc/routegen/copyright in the package"
description=$(dpkg-deb -f "$deb" Description)
for program in "${programs[@]}"; do
  name=$(basename "$program")
  page=$work/root/usr/share/man/man1/$name.1.gz
  [ -f "$page" ] || fail "$name has no manual page usr/share/man/man1/$name.1.gz"
  shown=$(MANPAGER=cat MANWIDTH=80 man -l "$page") || fail "man -l $name.1.gz failed"
  grep -q "^NAME" <<<"$shown" || fail "man -l $name.1.gz shows no NAME section"
  grep -Eq "^ *$name +- " <<<"$shown" || fail "man -l $name.1.gz does not name $name"
  grep -qw "$name" <<<"$description" || fail "the package's description does not name $name"
done

# The example job, made by the Makefile's own rule.
job=$work/job
make -s -C "$source" BUILD="$build" EXAMPLE="$job" "$job" >"$work/make.log" 2>&1 || {
  cat "$work/make.log"
  fail "the example job could not be made"
}

# Start-up on ROAD with the defaults, one point at station 100, then E.
status=0
(cd "$job" && printf 'ROAD\n1\n3\nROAD\n\n\n\n\nO100\n\nE' | "$work/root/usr/bin/routegen") \
  >"$work/screen.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ] || ! grep -qF '11  1+00.00\Rt0.00' "$work/screen.txt"; then
  cat -A "$work/screen.txt"
  fail "the unpacked routegen gave status $status and not the point at station 100"
fi

# The unpacked stakeout on the same job: a dry run of the centre line every 100.
sheet=$(cd "$job" && "$work/root/usr/bin/stakeout" stake ROAD.cr5 --lines 1-3 --station 0 --pvi ROAD.PVI \
  --every 100 --dry-run) || fail "the unpacked stakeout failed: $sheet"
grep -qF 'points would be stored' <<<"$sheet" || fail "the unpacked stakeout printed no sheet: $sheet"
echo "$(basename "$deb"): lintian clean; ${#programs[@]} programs with their pages; routegen and stakeout staked the example"
