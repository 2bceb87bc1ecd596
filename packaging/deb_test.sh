#!/usr/bin/env bash
# deb_test.sh CMAKE CPACK BUILD -- makes BUILD's Debian package, unpacks it into a temporary root and
# checks that it holds the programs (stripped) and their files and nothing else, that every
# dependency dpkg-shlibdeps found is installed here in a version that satisfies it, and that the
# unpacked flyover runs.
set -euo pipefail
cmake=$1
cpack=$2
build=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=("$work"/out/*.deb)
[ ${#deb[@]} = 1 ] || { echo "expected one package, got: ${deb[*]}" >&2; exit 1; }
dpkg-deb -x "${deb[0]}" "$work/root"
root=$work/root/usr

# The package holds what `cmake --install` puts under the prefix (install_test.sh checks each
# file): no test program, nothing outside /usr.
DESTDIR=$work/stage "$cmake" --install "$build" --prefix /usr >/dev/null
diff -u <(cd "$work/stage" && find . -type f | sort) <(cd "$work/root" && find . -type f | sort)
for program in "$root"/bin/*; do
  file "$program" | grep -q ', stripped' || { echo "$program is not stripped" >&2; exit 1; }
done

# Every dependency, each a list of alternatives, holds for a package installed here.
IFS=',' read -ra groups <<<"$(dpkg-deb -f "${deb[0]}" Depends)"
[ ${#groups[@]} -gt 0 ]
for group in "${groups[@]}"; do
  satisfied=0
  IFS='|' read -ra alternatives <<<"$group"
  for alternative in "${alternatives[@]}"; do
    read -r name relation version <<<"$(tr -d '()' <<<"$alternative")"
    state=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$name" 2>/dev/null) || continue
    [ "${state%% *}" = installed ] || continue
    [ -z "$relation" ] || dpkg --compare-versions "${state#* }" "$relation" "$version" || continue
    satisfied=1
  done
  [ $satisfied = 1 ] || { echo "no installed package satisfies: $group" >&2; exit 1; }
done

"$root/bin/flyover" --version | grep -qx "flyover [0-9.]*"
echo "$(basename "${deb[0]}"): ${#groups[@]} dependencies satisfied, flyover runs from the unpacked package"
