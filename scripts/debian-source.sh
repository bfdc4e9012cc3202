# shellcheck shell=bash
# Sourced by the scripts that build a library from Debian's own source:
# ensure_sources, source_version and fetch, for one source package each.

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# apt-get source needs a deb-src line for the archive the binaries come from:
# made from the deb lines, in either of apt's two formats.
ensure_sources() {
  if apt-cache showsrc "$1" 2>/dev/null | grep -q '^Version:'; then return; fi
  local deb822=/etc/apt/sources.list.d/quillfen-web-src.sources
  local classic=/etc/apt/sources.list.d/quillfen-web-src.list
  if [ ! -f "$deb822" ] && [ ! -f "$classic" ]; then
    echo "Adding Debian's source archive to apt" >&2
    local found=""
    for file in /etc/apt/sources.list.d/*.sources; do
      [ -f "$file" ] || continue
      if grep -q '^Types:.*\bdeb\b' "$file"; then
        sed 's/^Types:.*/Types: deb-src/' "$file" | $SUDO tee -a "$deb822" >/dev/null
        echo | $SUDO tee -a "$deb822" >/dev/null
        found=1
      fi
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$file" ] || continue
      if grep -q '^deb ' "$file"; then
        sed -n 's/^deb /deb-src /p' "$file" | $SUDO tee -a "$classic" >/dev/null
        found=1
      fi
    done
    [ -n "$found" ] || { echo "No Debian archive in apt's sources to take the sources from." >&2; exit 1; }
  fi
  $SUDO apt-get update -q >&2
}

source_version() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }

# fetch <source package>: unpacks it into a temporary folder, prints the tree.
fetch() {
  local work
  work=$(mktemp -d)
  (cd "$work" && apt-get source -q --download-only "$1" >&2 && dpkg-source -x --no-check ./*.dsc src >&2)
  echo "$work/src"
}

