#!/usr/bin/env bash
# install_test.sh CMAKE BUILD -- installs BUILD under /usr/local in a temporary DESTDIR and checks
# that exactly the expected files arrive, that desktop-file-validate, appstreamcli and man accept
# them, and that the installed programs run from there.
set -euo pipefail
# A locale that always exists: man warns on standard error when LANG names one that is not
# installed (a bare server reached with the caller's LANG), and that is no fault of the page.
export LC_ALL=C.UTF-8
cmake=$1
build=$2

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr/local >/dev/null
root=$stage/usr/local

programs=(flyover flyover-gen flyover-snapshot)
# The importer is built where GDAL is (Linux); where it is built, it is installed.
[ ! -e "$build/bin/flyover-import" ] || programs+=(flyover-import)
expected=(share/applications/flyover.desktop share/applications/flyover-folder.desktop
          share/metainfo/org.example.flyover.metainfo.xml)
for program in "${programs[@]}"; do
  expected+=("bin/$program" "share/man/man1/$program.1")
done
for size in 48 128 256; do
  expected+=("share/icons/hicolor/${size}x$size/apps/flyover.png")
done
# Nothing outside the prefix, nothing missing, nothing unexpected.
diff -u <(printf '%s\n' "${expected[@]/#/usr/local/}" | sort) <(cd "$stage" && find . -type f -printf '%P\n' | sort)

desktop-file-validate "$root/share/applications/flyover.desktop" "$root/share/applications/flyover-folder.desktop"
grep -qx 'Exec=flyover --default' "$root/share/applications/flyover.desktop"
# A folder opened from a file manager is the one to fly over; the window is known by its class.
grep -qx 'Exec=flyover %f' "$root/share/applications/flyover-folder.desktop"
grep -qx 'MimeType=inode/directory;' "$root/share/applications/flyover-folder.desktop"
grep -qx 'StartupWMClass=flyover' "$root/share/applications/flyover.desktop"
appstreamcli validate --no-net "$root/share/metainfo/org.example.flyover.metainfo.xml" >/dev/null
for size in 48 128 256; do
  [ "$(identify -format %wx%h "$root/share/icons/hicolor/${size}x$size/apps/flyover.png")" = "${size}x$size" ]
done

for program in "${programs[@]}"; do
  [ -x "$root/bin/$program" ]
  "$root/bin/$program" --version | grep -qx "$program [0-9.]*"
  page=$root/share/man/man1/$program.1
  # man -l renders the page; groff's warnings (bad requests, lines it cannot fit) must be none.
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "man -l $page warns: $warnings" >&2; exit 1; }
  text=$(MANWIDTH=80 MANPAGER=cat man -l "$page")
  grep -q -- '--help' <<<"$text"
  grep -q -- '--version' <<<"$text"
  for section in 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
    grep -qx "$section" <<<"$text" || { echo "$page has no $section" >&2; exit 1; }
  done
done
grep -q 'Flying keys' <<<"$(MANPAGER=cat man -l "$root/share/man/man1/flyover.1")"
echo "installed and checked: ${#expected[@]} files"
