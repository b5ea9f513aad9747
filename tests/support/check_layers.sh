#!/bin/sh
# The layers of the code base, lowest first: a source file may include the
# headers of its own folder and of the folders below it, never of one above.
# Run by ctest with the src folder as its argument; prints every upward
# include and fails when there is one.
src="$1"
layers="common/math common/text common/files common/console common/cli routegen/coordinates routegen/profile routegen/alignment routegen/job routegen/exports routegen/shell"
status=0
below=""
for layer in $layers; do
  below="$below $layer"
  for file in "$src/$layer"/*.hpp "$src/$layer"/*.cpp; do
    [ -e "$file" ] || continue
    for included in $(sed -n 's/^#include "\([a-z_]*\/[a-z_]*\)\/[^"]*".*/\1/p' "$file"); do
      case " $below " in
        *" $included "*) ;;
        *) echo "${file#$src/} includes $included, which lies above $layer"; status=1 ;;
      esac
    done
  done
done
exit $status
