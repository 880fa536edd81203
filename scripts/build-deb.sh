#!/usr/bin/env bash
# Builds the Debian package the way Debian builds its own, with the
# distribution's hardening flags (fortify, stack protector, relro and bindnow;
# the compiler makes PIE by default), into build-deb/, and has lintian check
# it: scripts/build-deb.sh [cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."
# The game's build, dpkg-dev (the flags, and the dependencies cpack finds)
# and lintian; no tests.
scripts/setup.sh g++ cmake make pkg-config libsdl2-dev zlib1g-dev libpng-dev nlohmann-json3-dev dpkg-dev lintian

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads no CPPFLAGS: the preprocessor's flags (_FORTIFY_SOURCE) go with
# the compiler's. Given as options, they hold on a build folder configured before.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
scripts/build.sh build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@"
package=$(cd build-deb && cpack -G DEB | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')
[ -f "$package" ] || { echo "cpack made no package" >&2; exit 1; }
echo "$package: $(stat -c %s "$package") bytes"
lintian "$package"
