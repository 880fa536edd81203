#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR and checks the installed game:
#   install_test.sh tree|runner-finds-data SOURCE_DIR BUILD_DIR CMAKE
#   install_test.sh validate SOURCE_DIR BUILD_DIR CMAKE DESKTOP_VALIDATE APPSTREAMCLI
#   install_test.sh versions SOURCE_DIR BUILD_DIR CMAKE VERSION DEBIAN_RELEASE
# tree               every file in its place, the data files byte for byte,
#                    the icons at their sizes on transparency; the installed
#                    runner plays and writes nothing into the install
# runner-finds-data  the installed runner, run from an empty folder with a
#                    scratch home, finds the installed data files: its picture
#                    is the one the built runner shows in data/; the player's
#                    records.txt under the home, which the hall of fame
#                    rewrites, stays byte for byte (the runner plays a copy)
# validate           the desktop entry and the metainfo pass their validators
# versions           the package's one version: the changelog's top entry,
#                    the metainfo's latest release (and its date), every
#                    manual page and every program's --version say it
# Exit status 77 is a skip (ctest's SKIP_RETURN_CODE).
set -euo pipefail
mode=$1 source=$2 build=$3 cmake=$4
prefix=/opt/vorpel-test
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vorpel_install.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
installed=$root$prefix

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The install tree as a listing of every path with its size, mode and time,
# to see that a run changed nothing in it.
listing() { (cd "$1" && find . -printf '%p %s %m %T@\n' | sort); }

# The width and height of a PNG file, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }
# Its colour type, from its header: 6 is RGB with an alpha channel.
png_colour_type() { od -An -tu1 -j25 -N1 "$1" | tr -d ' '; }

DESTDIR=$root "$cmake" --install "$build" --prefix "$prefix" > "$scratch/install.log" || {
    cat "$scratch/install.log"
    fail "cmake --install failed"
}

built() { grep -q "^$1:BOOL=ON" "$build/CMakeCache.txt"; }
# The programs' folder under the prefix: bin, or games in a Debian package.
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:PATH=//p' "$build/CMakeCache.txt")
# The installed programs, each with its manual page.
programs=(vorpel-run vorpel-sheet vorpel-levels vorpel-demo)
if built VORPEL_WITH_SDL; then programs+=(vorpel); fi
manual_page() { [ "$1" = vorpel ] && echo share/man/man6/vorpel.6.gz || echo "share/man/man1/$1.1.gz"; }

# Plays a short script with the runner $1 in the folder $2, with $HOME and
# the XDG folders in the scratch home.
play() {
    local runner=$1 folder=$2 home=$scratch/home
    mkdir -p "$home"
    printf 'wait 2\nkey 3\nwait 2\nshot x.png\n' > "$scratch/script.txt"
    (cd "$folder" && env -u XDG_DATA_DIRS -u XDG_CONFIG_DIRS HOME="$home" XDG_DATA_HOME="$home/data" \
        XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_STATE_HOME="$home/state" \
        XDG_PICTURES_DIR="$home/pictures" "$runner" --seed 1 --script "$scratch/script.txt") ||
        fail "$runner in $folder ended with status $?"
    [ -f "$folder/x.png" ] || fail "$runner wrote no shot in $folder"
}

case $mode in
tree)
    for p in "${programs[@]}"; do
        [ -x "$installed/$bindir/$p" ] || fail "$bindir/$p is not installed"
        gzip -t "$installed/$(manual_page "$p")" || fail "the manual page of $p is not a gzip file"
    done
    for f in default.pcx default.txt demo.txt; do
        cmp "$source/data/$f" "$installed/share/vorpel/$f" || fail "share/vorpel/$f differs from data/$f"
    done
    for f in share/applications/io.github.vorpel.Vorpel.desktop share/metainfo/io.github.vorpel.Vorpel.metainfo.xml \
        share/doc/vorpel/copyright share/doc/vorpel/changelog.Debian.gz share/doc/vorpel/README.md.gz \
        share/doc/vorpel/choices.md.gz; do
        [ -s "$installed/$f" ] || fail "$f is not installed"
    done
    # The desktop entry starts the game where the build's prefix puts it.
    exec_line=$(grep '^Exec=' "$installed/share/applications/io.github.vorpel.Vorpel.desktop")
    configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
    [ "$exec_line" = "Exec=$configured/$bindir/vorpel" ] || fail "the desktop entry says $exec_line"
    for size in 16 24 32 48 64 128 256; do
        icon=$installed/share/icons/hicolor/${size}x${size}/apps/io.github.vorpel.Vorpel.png
        [ -f "$icon" ] || fail "the ${size}x${size} icon is not installed"
        [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
        [ "$(png_colour_type "$icon")" = 6 ] || fail "the ${size}x${size} icon has no transparency"
    done
    # Installed elsewhere, every file stays under the prefix.
    stray=$(cd "$root" && find . -mindepth 1 -not -path ".$prefix" -not -path ".$prefix/*" | grep -v '^\./opt$' || true)
    [ -z "$stray" ] || fail "installed outside the prefix: $stray"

    # The installed runner plays a game folder of its own (a copy of the
    # installed files) and leaves the install as it was.
    before=$(listing "$root")
    mkdir "$scratch/folder"
    cp "$installed"/share/vorpel/* "$scratch/folder/"
    play "$installed/$bindir/vorpel-run" "$scratch/folder"
    [ "$(listing "$root")" = "$before" ] || fail "the run changed the install: $(diff <(echo "$before") <(listing "$root"))"
    echo "installed under DESTDIR, every file in place; the installed runner plays and leaves the install unchanged"
    ;;
runner-finds-data)
    before=$(listing "$root")
    mkdir -p "$scratch/empty" "$scratch/data" "$scratch/home/data/vorpel"
    cp "$source/data/default.pcx" "$source/data/default.txt" "$source/data/demo.txt" "$scratch/data/"
    printf ' 7 MINE\n' > "$scratch/home/data/vorpel/records.txt"
    cp "$scratch/home/data/vorpel/records.txt" "$scratch/records.before"
    cp "$scratch/records.before" "$scratch/data/records.txt"  # the same list on both pictures
    play "$installed/$bindir/vorpel-run" "$scratch/empty"
    cmp "$scratch/records.before" "$scratch/home/data/vorpel/records.txt" ||
        fail "the installed runner rewrote the player's records.txt"
    [ "$(cd "$scratch/empty" && ls -A)" = "x.png" ] || fail "the run wrote into its folder: $(ls -A "$scratch/empty")"
    play "$build/runner/vorpel-run" "$scratch/data"
    cmp "$scratch/data/x.png" "$scratch/empty/x.png" || fail "the installed runner shows another picture than in data/"
    [ "$(listing "$root")" = "$before" ] || fail "the run changed the install"
    echo "the installed runner found its data files from an empty folder"
    ;;
validate)
    desktop_validate=${5:-} appstreamcli=${6:-}
    case "$desktop_validate$appstreamcli" in
    '' | *NOTFOUND*)
        echo "SKIPPED: desktop-file-validate or appstreamcli is not installed (scripts/setup.sh installs them)"
        exit 77
        ;;
    esac
    "$desktop_validate" "$installed/share/applications/io.github.vorpel.Vorpel.desktop" ||
        fail "desktop-file-validate refuses the desktop entry"
    "$appstreamcli" validate --no-net --pedantic "$installed/share/metainfo/io.github.vorpel.Vorpel.metainfo.xml" ||
        fail "appstreamcli refuses the metainfo"
    ;;
versions)
    version=$5 release=$6
    top=$(gzip -dc "$installed/share/doc/vorpel/changelog.Debian.gz" | head -n 1)
    [[ $top == "vorpel ($version-$release) "* ]] || fail "the changelog's top entry is '$top', the package $version-$release"
    metainfo=$installed/share/metainfo/io.github.vorpel.Vorpel.metainfo.xml
    latest=$(grep -o -m 1 '<release version="[^"]*" date="[^"]*"' "$metainfo")
    changed=$(gzip -dc "$installed/share/doc/vorpel/changelog.Debian.gz" | sed -n 's/^ -- .*>  //p' | head -n 1)
    [ "$latest" = "<release version=\"$version\" date=\"$(date -u -d "$changed" +%F)\"" ] ||
        fail "the metainfo's latest release is '$latest', the changelog's top entry $version of $changed"
    for p in "${programs[@]}"; do
        title=$(gzip -dc "$installed/$(manual_page "$p")" | grep -m 1 '^\.TH')
        [[ $title == *"\"Vorpel $version\""* ]] || fail "the manual page of $p says '$title'"
        said=$(SDL_VIDEODRIVER=dummy "$installed/$bindir/$p" --version) || fail "$p --version ended with status $?"
        [ "$said" = "$p $version" ] || fail "$p --version says '$said'"
    done
    echo "the changelog, the metainfo, the manual pages and the programs all say $version"
    ;;
*) fail "unknown mode '$mode'" ;;
esac
