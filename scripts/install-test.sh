#!/usr/bin/env bash
# The game installs like a desktop game. Configures a copy of the tree, builds
# the game, installs it into a scratch prefix and packs the Debian package,
# deletes the copy, then, from another folder:
# - plays the installed game headless and prints its scores, and checks that
#   neither touched the deleted copy and that the first read the installed assets;
# - checks the .desktop entry, the metainfo, the icons, the manual page and
#   that they, the changelog and --version name one version;
# - checks the package's control data, and plays it unpacked into a scratch root
#   (and runs lintian on it where lintian is installed).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup.sh
bash scripts/install-missing.sh desktop-file-utils appstream man-db groff-base dpkg-dev file strace

app_id=io.github.quillfen.Quillfen
sizes=(16 32 48 64 128 256 512)
jobs="${QUILLFEN_INSTALL_TEST_JOBS:-$(nproc)}"
# The real path: the game knows its own folder by its real path.
scratch=$(realpath "$(mktemp -d "${TMPDIR:-/tmp}/quillfen-install.XXXXXX")")
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/copy"
build="$copy/build"
prefix="$scratch/prefix"
elsewhere="$scratch/elsewhere"
mkdir -p "$copy" "$elsewhere" "$scratch/home"

fail() { echo "install test: $*" >&2; exit 1; }
step() { echo "== $*"; }

step "copying the tree (what git tracks or would track) to $copy"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -f "$file" ] && printf '%s\0' "$file"; done |
  tar -C "$root" --null -T - -cf - | tar -C "$copy" -xf -

step "configuring and building the game alone"
# Debian's hardening flags, as a package of the game would be built with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
CXXFLAGS=$(echo $flags | tr ' ' '\n' | grep -v -e '^-g$' -e '^-O2$' -e '^-ffile-prefix-map=' | tr '\n' ' ')
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$copy"
fi
cmake -S "$copy" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUILLFEN_TESTS=OFF -DQUILLFEN_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" >"$scratch/build.log" 2>&1 || { tail -40 "$scratch/build.log"; fail "the build failed"; }
unset CXXFLAGS LDFLAGS

step "installing into $prefix and packing the .deb"
cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build"/quillfen_*.deb)
mv "$deb" "$scratch/"
deb="$scratch/$(basename "$deb")"
version=$(sed -n 's/^project(quillfen VERSION \([0-9.]*\).*/\1/p' "$copy/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"

step "deleting the copy"
rm -rf "$copy"

# The game as a player starts it: another folder, a home of its own, no overrides.
run() {
  (cd "$elsewhere" && env -u QUILLFEN_DATA_DIR -u XDG_DATA_HOME HOME="$scratch/home" "$@")
}
# Runs the game under strace when it can (a container may forbid ptrace), and
# says which files it opened in $scratch/opened.
traced() {
  if strace -f -qq -e trace=file -o "$scratch/opened" true 2>/dev/null; then
    run strace -f -qq -e trace=file -o "$scratch/opened" "$@"
  else
    : >"$scratch/opened"
    run "$@"
  fi
}
untouched_copy() {
  if grep -F "$copy" "$scratch/opened"; then fail "$1 looked into the deleted copy (above)"; fi
}

bin="$prefix/bin/quillfen"
step "the installed game plays headless and prints its scores"
traced "$bin" --headless --seconds 5 >"$scratch/run.out" 2>&1 || { cat "$scratch/run.out"; fail "--headless --seconds 5 failed"; }
untouched_copy "--headless"
if [ -s "$scratch/opened" ] && ! grep -qF "$prefix/share/quillfen/assets/CharacterInfo.json" "$scratch/opened"; then
  fail "--headless did not read the installed assets"
fi
[ -d "$scratch/home/.local/share/Quillfen/Quillfen" ] || fail "no saved-data folder in ~/.local/share/Quillfen/Quillfen"
traced "$bin" --print-scores >"$scratch/scores.out" 2>&1 || { cat "$scratch/scores.out"; fail "--print-scores failed"; }
untouched_copy "--print-scores"
said=$(run "$bin" --version)
[ "$said" = "quillfen $version" ] || fail "--version says '$said', not 'quillfen $version'"

step "without its assets, the installed game names where it looked"
mv "$prefix/share/quillfen/assets" "$scratch/assets-aside"
if run "$bin" --headless --seconds 1 >"$scratch/missing.out" 2>&1; then fail "it started without its assets"; fi
grep -qF "$prefix/share/quillfen/assets" "$scratch/missing.out" || { cat "$scratch/missing.out"; fail "the message does not name the installed assets"; }
mv "$scratch/assets-aside" "$prefix/share/quillfen/assets"

step "the desktop entry, the metainfo, the icons and the manual page"
desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
grep -qx "Exec=$bin" "$desktop" || fail "the desktop entry does not start $bin"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry names another icon"
grep -qx "Categories=Game;ArcadeGame;" "$desktop" || fail "the desktop entry is not in Game;ArcadeGame;"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
for size in "${sizes[@]}"; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "$icon: $(file -b "$icon")"
done
manual="$prefix/share/man/man6/quillfen.6.gz"
warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >"$scratch/manual.txt")
[ -z "$warnings" ] || fail "the manual page renders with warnings: $warnings"
grep -q -- "--headless" "$scratch/manual.txt" || fail "the rendered manual page has no --headless"
zcat "$manual" | grep -q "^\.TH QUILLFEN 6 \".*\" \"Quillfen $version\"" || fail "the manual page is not of $version"
grep -q "^## $version " "$prefix/share/doc/quillfen/CHANGELOG.md" || fail "CHANGELOG.md's newest release is not $version"
[ -s "$prefix/share/doc/quillfen/LICENSE" ] || fail "no LICENSE"

step "the Debian package"
dpkg-deb -I "$deb" | tee "$scratch/control" | sed -n '/^ Package:/p;/^ Version:/p;/^ Depends:/p'
grep -q "^ Version: $version-" "$scratch/control" || fail "the package is not of $version"
# Box2D is the system's library, or built into the game with its notice beside the licence.
needed_packages="libsdl2-2.0-0 libepoxy0 libstdc++6 fonts-dejavu-core"
if ldd "$prefix/bin/quillfen" | grep -q libbox2d; then
  needed_packages="$needed_packages libbox2d"
else
  [ -s "$prefix/share/doc/quillfen/LICENSE.Box2D" ] || fail "Box2D is built in but its licence is not installed"
fi
for needed in $needed_packages; do
  grep "^ Depends:" "$scratch/control" | grep -q "$needed" || fail "the package does not depend on $needed"
done
dpkg-deb -x "$deb" "$scratch/root"
grep -qx "Exec=/usr/games/quillfen" "$scratch/root/usr/share/applications/$app_id.desktop" ||
  fail "the package's desktop entry does not start /usr/games/quillfen"
traced "$scratch/root/usr/games/quillfen" --headless --seconds 5 >"$scratch/deb.out" 2>&1 ||
  { cat "$scratch/deb.out"; fail "the unpacked package's game failed"; }
untouched_copy "the unpacked package's game"
if command -v lintian >/dev/null; then
  # The package is not meant for Debian's archive: an upload would close an ITP bug.
  lintian --suppress-tags initial-upload-closes-no-bugs "$deb" | tee "$scratch/lintian.out"
  if grep -q "^E:" "$scratch/lintian.out"; then fail "lintian finds errors"; fi
fi

echo "install test: passed"
