#!/bin/sh
# The layers of the code base, lowest first: a source file may include the
# headers of its own folder and of the folders below it, never of one above.
# The programs stand side by side on top: each may include the core and its
# own folder, never another program's (but for those named in builds_on). Every folder of src must be named here,
# so that a new one cannot slip past; an include that climbs out of its folder
# by "../" is refused too. (The compiler enforces the same through each
# library's include path; this names every fault at once, in words.)
# Run by ctest with the src folder as its argument; prints every fault and
# fails when there is one.
src="$1"
# ROUTEGEN's domain (coordinates to job) lies below the console and the tools'
# command line: it returns values and throws typed errors, which the shell and
# the tools word, and never talks to the user itself.
layers="common/math common/text common/files routegen/coordinates routegen/profile routegen/alignment routegen/staking routegen/job common/console common/cli routegen/exports routegen/shell"
programs="geosend geosim cogo landxml roadplot stakeout"
# The tools that another tool builds on: stakeout reads measured points with
# cogo's CSV reader and names a job as roadplot does.
builds_on() {
  case "$1" in
    stakeout) echo "cogo roadplot" ;;
  esac
}
status=0

# The folders an include names: the first two parts of a path into a
# folder with sub-folders (common, routegen), the first part otherwise.
included_folders() {
  sed -n 's/^#include "\([^"]*\)".*/\1/p' "$1" | while read -r path; do
    case "$path" in
      ../*|*/../*) echo "../" ;;
      */*/*) echo "${path%/*}" ;;
      */*) echo "${path%%/*}" ;;
    esac
  done
}

check_folder() {  # folder, the folders it may include
  folder=$1 allowed=$2
  for file in "$src/$folder"/*.hpp "$src/$folder"/*.cpp; do
    [ -e "$file" ] || continue
    for included in $(included_folders "$file"); do
      case " $allowed " in
        *" $included "*) ;;
        *) echo "${file#$src/} includes $included, which lies above $folder or beside it"; status=1 ;;
      esac
    done
  done
}

below=""
for layer in $layers; do
  below="$below $layer"
  check_folder "$layer" "$below"
done
for program in $programs; do
  check_folder "$program" "$below $program $(builds_on "$program")"
done

for dir in $(cd "$src" && find . -mindepth 1 -type d | sed 's|^\./||'); do
  case " $layers $programs " in
    *" $dir "*) ;;
    *) if [ -n "$(find "$src/$dir" -maxdepth 1 -name '*.[ch]pp')" ]; then
         echo "$dir is in no layer"
         status=1
       fi ;;
  esac
done
exit $status
