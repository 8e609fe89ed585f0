#!/usr/bin/env bash
# package_test.sh BUILD_DIR ID VERSION: builds the Debian package from the build with CPack
# (as a release is packaged), checks its metadata and contents and runs lintian on it.
set -euo pipefail
build=$1 id=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
need cpack dpkg-deb dpkg-shlibdeps fakeroot lintian

deb=$SCRATCH/ostrel_${version}_amd64.deb
(cd "$build" && cpack -G DEB -B "$SCRATCH" >"$SCRATCH/cpack.log" 2>&1) || {
  cat "$SCRATCH/cpack.log"
  fail "cpack failed"
}
[[ -f $deb ]] || fail "no $deb: $(ls "$SCRATCH")"

echo "== dpkg-deb --info"
info=$(dpkg-deb --info "$deb")
echo "$info"
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == ostrel ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == amd64 ]] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) == *'<maintainer@'*'>' ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Section) == hamradio ]] || fail "Section: $(field Section)"
# dpkg-shlibdeps computed the libraries the executable links; the ones it loads at run time
# are named by hand.
for lib in libqt6widgets6 libqt6charts6 libqt6sql6 libcups2 libqt6sql6-sqlite libc6 qt6-qpa-plugins; do
  [[ $(field Depends) == *"$lib"* ]] || fail "Depends lacks $lib: $(field Depends)"
done
# Nothing runs at install or removal: no script can touch a user's home.
for script in preinst postinst prerm postrm; do
  dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qx "./$script" && fail "the package has a $script"
done

echo "== dpkg-deb --contents"
contents=$(dpkg-deb --contents "$deb" | awk '{print $1, $2, $6}')
for path in ./usr/bin/Ostrelsim ./usr/share/ostrel/ANTENNAS.QVD ./usr/share/ostrel/EMULATOR.QVD \
  ./usr/share/ostrel/TOD.QVD ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
  ./usr/share/icons/hicolor/48x48/apps/$id.png ./usr/share/man/man1/ostrelsim.1.gz \
  ./usr/share/doc/ostrel/copyright ./usr/share/doc/ostrel/changelog.gz; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done
grep -v ' root/root ' <<<"$contents" && fail "files not owned by root"
grep -v ' \./usr/' <<<"$contents" | grep -v ' \./$' && fail "files outside /usr"
grep ' ./usr/bin/Ostrelsim$' <<<"$contents" | grep -q '^-rwxr-xr-x' || fail "the executable's mode"

echo "== lintian"
# Errors fail; warnings are shown (the README lists the ones that remain).
lint_status=0
lintian --tag-display-limit 0 "$deb" >"$SCRATCH/lintian.txt" 2>&1 || lint_status=$?
cat "$SCRATCH/lintian.txt"
grep -q '^E: ' "$SCRATCH/lintian.txt" && fail "lintian reports errors"
((lint_status == 0)) || fail "lintian ended with $lint_status"
echo "package checks passed"
