#!/usr/bin/env bash
# Makes the Debian package from a build tree, then checks what it holds, what it depends on,
# and that lintian finds no error in it.
#   check-package.sh BUILD_FOLDER
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || {
    cat "$out/cpack.log"
    exit 1
}
package="$(ls "$out"/cuisinotte_*.deb)"

contents="$(dpkg-deb -c "$package" | awk '{print $6}')"
for file in \
    ./usr/bin/cuisinotte \
    ./usr/lib/cuisinotte/firebird/firebird.conf \
    ./usr/share/cuisinotte/RECETTES.GDB \
    ./usr/share/cuisinotte/note.rtf \
    ./usr/share/cuisinotte/Cuisinotte.hlp \
    ./usr/share/applications/fr.quenelog.cuisinotte.desktop \
    ./usr/share/metainfo/fr.quenelog.cuisinotte.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/cuisinotte.png \
    ./usr/share/icons/hicolor/256x256/apps/cuisinotte.png \
    ./usr/share/icons/hicolor/scalable/apps/cuisinotte.svg \
    ./usr/share/man/man1/cuisinotte.1.gz \
    ./usr/share/doc/cuisinotte/copyright; do
    if ! grep -qxF "$file" <<<"$contents"; then
        echo "the package lacks $file"
        exit 1
    fi
done

# Found by dpkg-shlibdeps from the program itself, and the engine named by hand.
depends="$(dpkg-deb -f "$package" Depends)"
for dependency in libfbclient2 libqt6widgets6 libjpeg62-turbo firebird3.0-server-core; do
    if ! grep -qF "$dependency" <<<"$depends"; then
        echo "the package does not depend on $dependency: $depends"
        exit 1
    fi
done

lintian --fail-on error "$package"
