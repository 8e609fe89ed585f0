#!/usr/bin/env bash
# install_test.sh BUILD_DIR ID VERSION: installs the built program into a scratch prefix,
# checks the installed files with the desktop validators, and starts the installed program
# offscreen as users with empty homes: each gets a data folder of their own, seeded from the
# installed defaults and never overwritten; a Data folder beside the executable or one named
# by --data-dir is used instead. The command-line answers are checked too.
set -euo pipefail
build=$1 id=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
defaults=$here/../../resources/data
source "$here/lib.sh"
need desktop-file-validate appstreamcli file gzip timeout sha256sum readelf

prefix=$SCRATCH/usr
cmake --install "$build" --prefix "$prefix" >"$SCRATCH/install.log" || {
  cat "$SCRATCH/install.log"
  fail "cmake --install failed"
}

echo "== installed files"
[[ -x $prefix/bin/Ostrelsim ]] || fail "no executable bin/Ostrelsim"
# Only system libraries are used: a search path of the program's own (a blank entry means
# the working folder) would let the loader pick a library from wherever it is started.
for exe in "$build/Ostrelsim" "$prefix/bin/Ostrelsim"; do
  paths=$(readelf -d "$exe" | grep -E 'RPATH|RUNPATH' || true)
  [[ -z $paths ]] || fail "$exe carries a library search path: $paths"
done
for f in "$defaults"/*; do
  cmp -s "$f" "$prefix/share/ostrel/${f##*/}" || fail "share/ostrel/${f##*/} differs from the default"
done
for n in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${n}x$n/apps/$id.png
  file -b "$png" | grep -q "^PNG image data, $n x $n, 8-bit/color RGBA" ||
    fail "icon $png: $(file -b "$png" 2>&1)"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
grep -q '<svg' "$svg" || fail "no scalable icon $svg"
gzip -t "$prefix/share/man/man1/ostrelsim.1.gz" || fail "the manual page is not gzip"
zcat "$prefix/share/man/man1/ostrelsim.1.gz" | grep -qF 'data\-dir' || fail "the manual page lacks --data-dir"
[[ -s $prefix/share/doc/ostrel/copyright ]] || fail "no copyright file"

echo "== validators"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream file lacks release $version"

# run_as NAME [ARGS...]: starts a program as the user NAME (a home of their own under the
# scratch folder, tips switched off) until its main window has been painted; the output is in
# $SCRATCH/NAME.out and .err, the status in $status.
program=$prefix/bin/Ostrelsim
run_as() {
  local name=$1 home=$SCRATCH/home-$1
  shift
  mkdir -p "$home/.config/Ostrel"
  printf '[Options]\nShow%%20Tips%%20at%%20Startup=0\n' >"$home/.config/Ostrel/Ostrelsim.conf"
  status=0
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
    OSTREL_EXIT_WHEN_SHOWN=1 timeout 60 "$program" "$@" >"$SCRATCH/$name.out" \
    2>"$SCRATCH/$name.err" || status=$?
}
started() {
  ((status == 0)) && grep -qx shown "$SCRATCH/$1.out" ||
    fail "the program as $1 ended with $status: $(cat "$SCRATCH/$1.out" "$SCRATCH/$1.err")"
}
sums() { (cd "$1" && sha256sum *); }

echo "== per-user data folder"
ann=$SCRATCH/home-ann/.local/share/Ostrel/Ostrelsim
run_as ann
started ann
for f in "$defaults"/*; do
  [[ -f $ann/${f##*/} ]] || fail "the first start did not seed ${f##*/}"
done
cmp -s "$defaults/ANTENNAS.QVD" "$ann/ANTENNAS.QVD" || fail "ANTENNAS.QVD was not seeded as shipped"
printf 'My Yagi\r\n' >>"$ann/ANTENNAS.QVD"
before=$(sums "$ann")
run_as ann
started ann
[[ $(sums "$ann") == "$before" ]] || fail "a second start changed the seeded files"
run_as bob
started bob
[[ -f $SCRATCH/home-bob/.local/share/Ostrel/Ostrelsim/TOD.QVD ]] || fail "bob got no folder of his own"
grep -q 'My Yagi' "$SCRATCH/home-bob/.local/share/Ostrel/Ostrelsim/ANTENNAS.QVD" &&
  fail "bob sees ann's antennas"
[[ $(sums "$ann") == "$before" ]] || fail "bob's start changed ann's files"

echo "== portable Data folder"
mkdir -p "$SCRATCH/portable"
cp "$program" "$SCRATCH/portable/"
cp -r "$defaults" "$SCRATCH/portable/Data"
printf 'Portable Loop\r\n' >>"$SCRATCH/portable/Data/ANTENNAS.QVD"
program=$SCRATCH/portable/Ostrelsim
run_as carol
started carol
[[ -e $SCRATCH/home-carol/.local/share/Ostrel ]] && fail "a portable copy made a per-user folder"
grep -q 'Portable Loop' "$SCRATCH/portable/Data/ANTENNAS.QVD" || fail "the portable antennas changed"
program=$prefix/bin/Ostrelsim

echo "== --data-dir"
run_as dave --data-dir "$SCRATCH/chosen/data"
started dave
[[ -f $SCRATCH/chosen/data/TOD.QVD ]] || fail "--data-dir: the folder was not created and seeded"
[[ -e $SCRATCH/home-dave/.local/share/Ostrel ]] && fail "--data-dir: a per-user folder was made too"
echo "not a folder" >"$SCRATCH/afile"
run_as dave --data-dir "$SCRATCH/afile"
((status == 2)) || fail "--data-dir naming a file ended with $status"
grep -q "$SCRATCH/afile is not a folder" "$SCRATCH/dave.err" || fail "--data-dir: $(cat "$SCRATCH/dave.err")"

echo "== command line"
# --help and --version need no display at all.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help) ||
  fail "--help ended with $?"
grep -q -- '--data-dir <DIR>' <<<"$out" || fail "--help: $out"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version) ||
  fail "--version ended with $?"
[[ $out == "Ostrelsim $version" ]] || fail "--version: $out"
run_as erin --no-such-option
((status == 2)) || fail "an unknown option ended with $status"
grep -q "Unknown option 'no-such-option'" "$SCRATCH/erin.err" || fail "unknown option: $(cat "$SCRATCH/erin.err")"
[[ -e $SCRATCH/home-erin/.local/share/Ostrel ]] && fail "an unknown option still made a data folder"
echo "all install checks passed"
