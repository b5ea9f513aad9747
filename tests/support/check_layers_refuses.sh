#!/bin/sh
# The layering check on a small tree of its own with one fault of each kind:
# an include of a program's header from the core (a one-part path), an
# include climbing out by "../", one program including another's header, and
# a folder that no layer names, and a domain folder that includes the
# console above it. Each must be reported, and the check fail.
set -u
check="$(dirname "$0")/check_layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/routegen/coordinates" "$tree/routegen/alignment" "$tree/routegen/job" "$tree/roadplot" "$tree/cogo" "$tree/extra"
echo '#include "landxml/design.hpp"' > "$tree/routegen/coordinates/record_layout.cpp"
echo '#include "../job/job.hpp"' > "$tree/routegen/alignment/geometry.cpp"
echo '#include "cogo/csv_reader.hpp"' > "$tree/roadplot/layout.cpp"
echo '#include "routegen/coordinates/coordinate_file.hpp"' > "$tree/cogo/main.cpp"
echo '' > "$tree/extra/helper.cpp"
echo '#include "common/console/stop.hpp"' > "$tree/routegen/job/job.cpp"
expected="routegen/coordinates/record_layout.cpp includes landxml, which lies above routegen/coordinates or beside it
routegen/alignment/geometry.cpp includes ../, which lies above routegen/alignment or beside it
routegen/job/job.cpp includes common/console, which lies above routegen/job or beside it
roadplot/layout.cpp includes cogo, which lies above roadplot or beside it
extra is in no layer"
output=$(sh "$check" "$tree")
status=$?
[ "$status" -eq 1 ] || { echo "status $status, not 1"; exit 1; }
[ "$output" = "$expected" ] || { printf 'got:\n%s\nexpected:\n%s\n' "$output" "$expected"; exit 1; }
