#!/usr/bin/env bash
# Builds every library the web build links, for WebAssembly, from Debian's own source
# packages of the versions the desktop build uses, into a cache folder:
#   $LANTERN_WEB_DEPS (default build/web-deps)/prefix/{include,lib}, with CMake package files
#   under prefix/lib/cmake and prefix/share/cmake.
# Each library has a stamp (prefix/stamps) that records its version, the toolchain, the flags
# and its recipe; a library whose stamp still matches is left alone, so a second run does
# nothing. The stamps live in the prefix so that removing the prefix rebuilds everything.
#
# Usage: tools/web/deps.sh [--jobs N]
#
# The recipes pass file lists from `sources` and `find` as words on purpose: no source path
# of these packages has a space in it.
# shellcheck disable=SC2046
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
CACHE=${LANTERN_WEB_DEPS:-$ROOT/build/web-deps}
JOBS=$(nproc)

usage() {
    echo "usage: tools/web/deps.sh [--jobs N]" >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case "$1" in
    --jobs)
        if [ $# -lt 2 ] || ! [[ $2 =~ ^[1-9][0-9]*$ ]]; then
            usage
        fi
        JOBS=$2
        shift 2
        ;;
    *) usage ;;
    esac
done

mkdir -p "$CACHE"
CACHE=$(cd "$CACHE" && pwd)
PREFIX=$CACHE/prefix
STAMPS=$PREFIX/stamps
LOGS=$CACHE/logs
DOWNLOADS=$CACHE/downloads
APT_DIR=$CACHE/apt
PACKAGE_FILES=$ROOT/tools/web/cmake
mkdir -p "$PREFIX/include" "$PREFIX/lib" "$STAMPS" "$LOGS" "$DOWNLOADS"

# Debian's emscripten finds its acorn module only there.
export NODE_PATH=/usr/share/nodejs

# ---------------------------------------------------------------------------------------
# The tools this script needs, installed the way tools/setup.sh installs the desktop's.

TOOLS=(emscripten dpkg-dev xz-utils bzip2 gcc make nlohmann-json3-dev)

install_missing_tools() {
    local missing=() package
    for package in "${TOOLS[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "web-deps: installing ${missing[*]}"
    local as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ---------------------------------------------------------------------------------------
# The compiler. emcc's compile step is clang with the flags that `emcc --cflags` prints;
# calling that clang directly makes the same objects without starting emcc's Python for
# every file, which costs more than compiling most of these files. emcc itself is the
# fallback when its clang cannot be found.

# Each command's whole output is read before its first line is taken: a reader that stops
# early would break the writer's pipe, and the script stops on a failed pipe.
find_compilers() {
    read -ra EM_FLAGS <<<"$(emcc --cflags)"
    EM_CXX=$(emcc -v -E -x c++ /dev/null 2>&1 | sed -n 's/^ *"\([^"]*clang++[^"]*\)".*/\1/p')
    EM_CXX=${EM_CXX%%$'\n'*}
    EM_CC=${EM_CXX/clang++/clang}
    if [ -z "$EM_CXX" ] || [ ! -x "$EM_CXX" ] || [ ! -x "$EM_CC" ]; then
        EM_FLAGS=()
        EM_CC=emcc
        EM_CXX=em++
    fi
    EM_VERSION=$(emcc --version)
    EM_VERSION=${EM_VERSION%%$'\n'*}
}

# Every library is optimised as Debian optimises the desktop's; no debug information.
OPT_FLAGS=(-O2)

# ---------------------------------------------------------------------------------------
# Versions: the desktop's installed package, or apt's candidate for it when it is not
# installed, as "SOURCE VERSION" of its Debian source package.

desktop_source() {
    local binary=$1 line
    line=$(dpkg-query -W -f='${db:Status-Status} ${source:Package} ${source:Version}' "$binary" 2>/dev/null || true)
    if [[ $line == installed\ * ]]; then
        echo "${line#installed }"
        return
    fi
    apt-cache show --no-all-versions "$binary" 2>/dev/null | awk '
        /^Package:/ { package = $2 }
        /^Version:/ { version = $2 }
        /^Source:/ { source = $2; if ($3 ~ /^\(/) sourceVersion = substr($3, 2, length($3) - 2) }
        END {
            if (!package) exit 1
            print (source ? source : package), (sourceVersion ? sourceVersion : version)
        }'
}

# "1:1.2.13.dfsg-1" -> "1.2.13.dfsg": without the epoch and the Debian revision.
debian_upstream() {
    local version=${1#*:}
    echo "${version%-*}"
}

# "2.26.5+dfsg-1" -> "2.26.5": the numbers a CMake version check compares.
numeric_version() {
    [[ $(debian_upstream "$1") =~ ^[0-9]+(\.[0-9]+)* ]] && echo "${BASH_REMATCH[0]}"
}

# ---------------------------------------------------------------------------------------
# Sources, through a private apt state whose deb-src entries mirror the system's own deb
# entries (same mirrors, suites and keys); the system's apt configuration is never touched.
# apt checks every file against the signed index as usual.

APT_OPTS=(
    -o "Dir::Etc::SourceList=$APT_DIR/sources.list"
    -o "Dir::Etc::SourceParts=$APT_DIR/sources.list.d"
    -o "Dir::State::Lists=$APT_DIR/lists"
    -o "Dir::Cache=$APT_DIR/cache"
    -o "APT::Sandbox::User=root"
)
APT_UPDATED=0

update_source_lists() {
    [ "$APT_UPDATED" -eq 1 ] && return
    rm -rf "$APT_DIR/sources.list.d"
    mkdir -p "$APT_DIR/sources.list.d" "$APT_DIR/lists/partial" "$APT_DIR/cache/archives/partial"
    : >"$APT_DIR/sources.list"
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$APT_DIR/sources.list"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && sed 's/^Types:.*/Types: deb-src/' "$file" >"$APT_DIR/sources.list.d/${file##*/}"
    done
    if [ ! -s "$APT_DIR/sources.list" ] && [ -z "$(ls "$APT_DIR/sources.list.d")" ]; then
        echo "web-deps: no apt sources in /etc/apt to take the Debian mirror from" >&2
        exit 1
    fi
    # A failing third-party entry does not stop the rest; a missing source says so below.
    apt-get "${APT_OPTS[@]}" update >"$LOGS/apt-update.log" 2>&1 ||
        echo "web-deps: apt-get update reported errors (see $LOGS/apt-update.log)"
    APT_UPDATED=1
}

# The newest offered revision of SOURCE with the same upstream version as VERSION.
newest_same_upstream() {
    local source=$1 upstream best="" version
    upstream=$(debian_upstream "$2")
    for version in $(apt-cache "${APT_OPTS[@]}" showsrc "$source" 2>/dev/null | sed -n 's/^Version: //p'); do
        [ "$(debian_upstream "$version")" = "$upstream" ] || continue
        if [ -z "$best" ] || dpkg --compare-versions "$version" gt "$best"; then
            best=$version
        fi
    done
    echo "$best"
}

# Unpacks Debian's source of SOURCE VERSION (its patches applied) into DIR, or the newest
# revision of the same upstream version when that one is no longer offered. Sets
# SOURCE_VERSION to the version unpacked.
unpack_source() {
    local source=$1 version=$2 dir=$3 log=$4
    update_source_lists
    SOURCE_VERSION=$version
    if ! (cd "$DOWNLOADS" && apt-get "${APT_OPTS[@]}" source --download-only "$source=$version") >>"$log" 2>&1; then
        SOURCE_VERSION=$(newest_same_upstream "$source" "$version")
        if [ -z "$SOURCE_VERSION" ]; then
            echo "no source of $source $(debian_upstream "$version") is offered" >>"$log"
            return 1
        fi
        (cd "$DOWNLOADS" && apt-get "${APT_OPTS[@]}" source --download-only "$source=$SOURCE_VERSION") >>"$log" 2>&1 ||
            return 1
    fi
    rm -rf "$dir"
    mkdir -p "${dir%/*}"
    dpkg-source -x "$DOWNLOADS/${source}_${SOURCE_VERSION#*:}.dsc" "$dir" >>"$log" 2>&1
}

# ---------------------------------------------------------------------------------------
# Compiling. Every library's build runs in WORK with its source tree at $SRC; objects go to
# $WORK/obj, JOBS at a time.

# compile FLAGS... -- SOURCES...: compiles each source (relative to $SRC) into $WORK/obj.
compile() {
    local flags=()
    while [ "$1" != "--" ]; do
        flags+=("$1")
        shift
    done
    shift
    mkdir -p "$WORK/obj"
    rm -f "$WORK/obj/FAILED"
    local source
    for source in "$@"; do
        while [ "$(jobs -pr | wc -l)" -ge "$JOBS" ]; do
            wait -n || true
        done
        compile_one "$source" "${flags[@]}" &
    done
    wait
    if [ -e "$WORK/obj/FAILED" ]; then
        echo "could not compile: $(sort "$WORK/obj/FAILED" | tr '\n' ' ')"
        return 1
    fi
}

compile_one() {
    local source=$1 compiler=$EM_CC
    shift
    case "$source" in *.cpp | *.cc) compiler=$EM_CXX ;; esac
    local object="$WORK/obj/${source//\//_}.o"
    (cd "$SRC" && "$compiler" "${EM_FLAGS[@]}" "${OPT_FLAGS[@]}" "$@" -c "$source" -o "$object") ||
        { echo "$source" >>"$WORK/obj/FAILED"; }
}

# archive NAME: every object compiled so far as prefix/lib/libNAME.a; the objects go.
archive() {
    rm -f "$PREFIX/lib/lib$1.a"
    emar rcs "$PREFIX/lib/lib$1.a" "$WORK"/obj/*.o
    rm -rf "$WORK/obj"
}

# install_headers DEST FILES...: copies headers (relative to $SRC) into prefix/include/DEST.
install_headers() {
    local dest=$PREFIX/include/$1
    shift
    mkdir -p "$dest"
    (cd "$SRC" && cp "$@" "$dest/")
}

# install_header_tree DEST BASE DIR: copies every header under BASE/DIR (BASE relative to
# $SRC) into prefix/include/DEST/DIR, keeping the folders below it.
install_header_tree() {
    local dest=$PREFIX/include/$1 base=$2 dir=$3
    (cd "$SRC/$base" && find "$dir" -name '*.h' -print0 | while IFS= read -r -d '' header; do
        mkdir -p "$dest/$(dirname "$header")"
        cp "$header" "$dest/$header"
    done)
}

# sources DIR PATTERN...: the files in DIR (relative to $SRC) that match a pattern, sorted.
sources() {
    local dir=$1 pattern
    shift
    for pattern in "$@"; do
        # shellcheck disable=SC2086 # the pattern is meant to be expanded
        (cd "$SRC" && ls $dir/$pattern)
    done | sed 's|^\./||' | sort
}

# ---------------------------------------------------------------------------------------
# The libraries, in build order. Each build_* function builds from $SRC and installs into
# the prefix; its body is part of its stamp, so changing a recipe rebuilds that library.

LIBRARIES=(zlib libpng ogg vorbis freetype harfbuzz SDL2 SDL2_mixer SDL2_image SDL2_ttf bullet recast nlohmann_json)

# The desktop package each library's version is read from.
declare -A DESKTOP_PACKAGE=(
    [zlib]=zlib1g [libpng]=libpng16-16 [ogg]=libogg0 [vorbis]=libvorbis0a
    [freetype]=libfreetype6 [harfbuzz]=libharfbuzz0b
    [SDL2]=libsdl2-2.0-0 [SDL2_mixer]=libsdl2-mixer-2.0-0 [SDL2_image]=libsdl2-image-2.0-0
    [SDL2_ttf]=libsdl2-ttf-2.0-0 [bullet]=libbullet-dev [recast]=librecast-dev
    [nlohmann_json]=nlohmann-json3-dev
)

# The libraries whose headers each one compiles against: a rebuilt one rebuilds these too.
declare -A NEEDS=(
    [libpng]="zlib" [vorbis]="ogg" [harfbuzz]="freetype"
    [SDL2_mixer]="SDL2 ogg vorbis" [SDL2_image]="SDL2 zlib libpng" [SDL2_ttf]="SDL2 freetype harfbuzz"
)

# The CMake package that find_package() reads for a library, from tools/web/cmake.
declare -A CMAKE_PACKAGE=(
    [SDL2]=SDL2 [SDL2_mixer]=SDL2_mixer [SDL2_image]=SDL2_image [SDL2_ttf]=SDL2_ttf [bullet]=Bullet
)

build_zlib() {
    # Records in zconf.h that the target has <unistd.h> and <stdarg.h>, as zlib's configure
    # does, so that the library and every user of its header agree on the size of z_off_t.
    sed -i -e '/^#ifdef HAVE_UNISTD_H.* may be/s/def HAVE_UNISTD_H\(.*\) may be/ 1\1 was/' \
        -e '/^#ifdef HAVE_STDARG_H.* may be/s/def HAVE_STDARG_H\(.*\) may be/ 1\1 was/' zconf.h
    compile -- $(sources . '*.c')
    archive z
    install_headers "" zlib.h zconf.h
}

build_libpng() {
    cp scripts/pnglibconf.h.prebuilt pnglibconf.h
    compile -I"$PREFIX/include" -- png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c \
        pngrtran.c pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
    archive png16
    ln -sf libpng16.a "$PREFIX/lib/libpng.a"
    install_headers libpng16 png.h pngconf.h pnglibconf.h
    ln -sf libpng16/png.h libpng16/pngconf.h libpng16/pnglibconf.h "$PREFIX/include/"
}

build_ogg() {
    # What configure would write for a target with <stdint.h>.
    sed -e 's/@INCLUDE_INTTYPES_H@/0/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/0/' \
        -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/; s/@USIZE32@/uint32_t/' \
        -e 's/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' include/ogg/config_types.h.in >include/ogg/config_types.h
    compile -Iinclude -- src/bitwise.c src/framing.c
    archive ogg
    install_headers ogg include/ogg/ogg.h include/ogg/os_types.h include/ogg/config_types.h
}

build_vorbis() {
    # Decoding only: the encoder and the tuning tools are left out.
    local flags=(-Iinclude -Ilib -I"$PREFIX/include")
    compile "${flags[@]}" -- lib/mdct.c lib/smallft.c lib/block.c lib/envelope.c lib/window.c lib/lsp.c \
        lib/lpc.c lib/analysis.c lib/synthesis.c lib/psy.c lib/info.c lib/floor1.c lib/floor0.c lib/res0.c \
        lib/mapping0.c lib/registry.c lib/codebook.c lib/sharedbook.c lib/lookup.c lib/bitrate.c
    archive vorbis
    compile "${flags[@]}" -- lib/vorbisfile.c
    archive vorbisfile
    install_headers vorbis include/vorbis/codec.h include/vorbis/vorbisfile.h
}

build_freetype() {
    # The modules a TrueType font needs (outlines, hinting, anti-aliased rendering). No
    # gzip-compressed or WOFF fonts: Debian's source has no gzip module. The options file is
    # changed the way FreeType's own CMake build changes it.
    mkdir -p config/freetype/config
    sed 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* #undef FT_CONFIG_OPTION_USE_ZLIB */|' \
        include/freetype/config/ftoption.h >config/freetype/config/ftoption.h
    cat >config/freetype/config/ftmodule.h <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF
    compile -DFT2_BUILD_LIBRARY -Iconfig -Iinclude -- \
        src/base/ftbase.c src/base/ftinit.c src/base/ftsystem.c src/base/ftdebug.c src/base/ftbbox.c \
        src/base/ftbitmap.c src/base/ftglyph.c src/base/ftmm.c src/base/ftstroke.c src/base/ftsynth.c \
        src/autofit/autofit.c src/truetype/truetype.c src/psnames/psnames.c src/sfnt/sfnt.c \
        src/smooth/smooth.c
    archive freetype
    install_headers freetype2 include/ft2build.h
    install_header_tree freetype2 include freetype
    cp config/freetype/config/ftoption.h config/freetype/config/ftmodule.h \
        "$PREFIX/include/freetype2/freetype/config/"
}

build_harfbuzz() {
    # The one-file build of the library with FreeType's font functions, as on the desktop;
    # single-threaded, so without pthread.
    sed -e 's/#mesondefine HB_HAS_FREETYPE/#define HB_HAS_FREETYPE 1/' \
        -e 's|#mesondefine \(.*\)|/* #undef \1 */|' src/hb-features.h.in >src/hb-features.h
    compile -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 -DHAVE_FT_GET_VAR_BLEND_COORDINATES=1 \
        -DHAVE_FT_SET_VAR_BLEND_COORDINATES=1 -DHAVE_FT_DONE_MM_VAR=1 -DHAVE_FT_GET_TRANSFORM=1 \
        -I"$PREFIX/include/freetype2" -- src/harfbuzz.cc
    archive harfbuzz
    local headers=(hb.h hb-aat-layout.h hb-aat.h hb-blob.h hb-buffer.h hb-common.h hb-cplusplus.hh
        hb-deprecated.h hb-draw.h hb-face.h hb-features.h hb-font.h hb-ft.h hb-map.h hb-ot-color.h
        hb-ot-deprecated.h hb-ot-font.h hb-ot-layout.h hb-ot-math.h hb-ot-meta.h hb-ot-metrics.h
        hb-ot-name.h hb-ot-shape.h hb-ot-var.h hb-ot.h hb-set.h hb-shape-plan.h hb-shape.h hb-style.h
        hb-unicode.h hb-version.h)
    install_headers harfbuzz "${headers[@]/#/src/}"
}

build_SDL2() {
    # SDL's own Emscripten configuration (include/SDL_config_emscripten.h) with the source
    # files SDL's CMake build compiles for it: video on a WebGL context, events with touch
    # and mouse, timers, audio and files. No threads: the page runs on one.
    compile -Iinclude -- \
        $(sources src '*.c') \
        $(sources src/atomic '*.c') $(sources src/audio '*.c') $(sources src/cpuinfo '*.c') \
        $(sources src/dynapi '*.c') $(sources src/events '*.c') $(sources src/file '*.c') \
        $(sources src/joystick '*.c') $(sources src/haptic '*.c') $(sources src/hidapi '*.c') \
        $(sources src/libm '*.c') $(sources src/locale '*.c') $(sources src/misc '*.c') \
        $(sources src/power '*.c') $(sources src/render '*.c' '*/*.c') $(sources src/sensor '*.c') \
        $(sources src/stdlib '*.c') $(sources src/thread '*.c') $(sources src/timer '*.c') \
        $(sources src/video '*.c' 'yuv2rgb/*.c') \
        $(sources src/audio/emscripten '*.c') $(sources src/audio/disk '*.c') $(sources src/audio/dummy '*.c') \
        $(sources src/video/emscripten '*.c') $(sources src/joystick/emscripten '*.c') \
        $(sources src/filesystem/emscripten '*.c') $(sources src/locale/emscripten '*.c') \
        $(sources src/misc/emscripten '*.c') $(sources src/power/emscripten '*.c') \
        $(sources src/timer/unix '*.c') $(sources src/loadso/dlopen '*.c') $(sources src/thread/generic '*.c') \
        $(sources src/haptic/dummy '*.c') $(sources src/sensor/dummy '*.c')
    archive SDL2
    install_headers SDL2 include/*.h
}

build_SDL2_mixer() {
    # WAVE and Ogg Vorbis (through libvorbisfile, as on the desktop); no other decoders.
    compile -DMUSIC_WAV -DMUSIC_OGG -Iinclude -Isrc -Isrc/codecs -I"$PREFIX/include/SDL2" -I"$PREFIX/include" -- \
        $(sources src '*.c') $(sources src/codecs '*.c')
    archive SDL2_mixer
    install_headers SDL2 include/SDL_mixer.h
}

build_SDL2_image() {
    # PNG through libpng, loading and saving; no other formats.
    compile -DLOAD_PNG -DSDL_IMAGE_SAVE_PNG=1 -I. -I"$PREFIX/include/SDL2" -I"$PREFIX/include" -- $(sources . 'IMG*.c')
    archive SDL2_image
    install_headers SDL2 SDL_image.h
}

build_SDL2_ttf() {
    compile -DTTF_USE_HARFBUZZ=1 -I"$PREFIX/include/SDL2" -I"$PREFIX/include/freetype2" \
        -I"$PREFIX/include/harfbuzz" -- SDL_ttf.c
    archive SDL2_ttf
    install_headers SDL2 SDL_ttf.h
}

build_bullet() {
    # Single precision, as Debian's default package (BulletConfig.cmake) gives the desktop.
    local module
    for module in LinearMath BulletCollision BulletDynamics; do
        compile -Isrc -- $(cd "$SRC" && find "src/$module" -name '*.cpp' | sort)
        archive "$module"
    done
    install_headers bullet src/btBulletCollisionCommon.h src/btBulletDynamicsCommon.h
    for module in LinearMath BulletCollision BulletDynamics; do
        install_header_tree bullet src "$module"
    done
}

build_recast() {
    local module
    for module in Recast Detour DetourCrowd; do
        compile -IRecast/Include -IDetour/Include -IDetourCrowd/Include -- $(sources "$module/Source" '*.cpp')
        archive "$module"
        install_headers recastnavigation "$module"/Include/*.h
    done
}

build_nlohmann_json() {
    # Header-only: Debian's installed headers and CMake package, moved to the prefix. Its
    # package files find the headers relative to themselves.
    rm -rf "$PREFIX/include/nlohmann" "$PREFIX/share/cmake/nlohmann_json"
    cp -r /usr/include/nlohmann "$PREFIX/include/"
    mkdir -p "$PREFIX/share/cmake"
    cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
}

# ---------------------------------------------------------------------------------------
# Stamps and the loop over the libraries.

# The helpers every recipe uses; changing one of them rebuilds everything.
SHARED_RECIPE=(compile compile_one archive install_headers install_header_tree sources unpack_source)

declare -A DESKTOP KEY

# The text a library's stamp must hold for it to be up to date.
stamp_key() {
    local name=$1 dep
    echo "library $name"
    echo "desktop ${DESKTOP[$name]}"
    echo "toolchain $EM_VERSION"
    echo "flags ${OPT_FLAGS[*]} ${EM_FLAGS[*]}"
    echo "recipe $({ declare -f "build_$name" "${SHARED_RECIPE[@]}"; } | sha256sum | cut -c1-16)"
    for dep in ${NEEDS[$name]:-}; do
        echo "needs $dep $(echo "${KEY[$dep]}" | sha256sum | cut -c1-16)"
    done
}

# Copies the library's CMake package file and writes its version file, each only when it
# differs from what the prefix has.
install_package_files() {
    local name=$1 version=$2 package=${CMAKE_PACKAGE[$1]:-}
    [ -n "$package" ] || return 0
    local dir=$PREFIX/lib/cmake/$package file
    mkdir -p "$dir"
    for file in "$PACKAGE_FILES/${package}Config.cmake" "$PACKAGE_FILES/${package}LibraryFunctions.json"; do
        [ -f "$file" ] || continue
        cmp -s "$file" "$dir/${file##*/}" || cp "$file" "$dir/"
    done
    sed "s/@VERSION@/$(numeric_version "$version")/" "$PACKAGE_FILES/ConfigVersion.cmake.in" >"$dir/version.new"
    if cmp -s "$dir/version.new" "$dir/${package}ConfigVersion.cmake"; then
        rm "$dir/version.new"
    else
        mv "$dir/version.new" "$dir/${package}ConfigVersion.cmake"
    fi
}

report() {
    printf 'web-deps: %-13s %-38s %s\n' "$1" "$2" "$3"
}

build_library() {
    local name=$1 source version
    read -r source version <<<"${DESKTOP[$name]}"
    LOG=$LOGS/$name.log
    WORK=$CACHE/work/$name
    SRC=$WORK/src
    : >"$LOG"
    local started=$SECONDS
    if [ "$name" != nlohmann_json ]; then
        if ! unpack_source "$source" "$version" "$SRC" "$LOG"; then
            report "$name" "$source $version" "FAILED to fetch or unpack its Debian source (see $LOG)"
            exit 1
        fi
    else
        SOURCE_VERSION=$version
        mkdir -p "$SRC"
    fi
    # In the background so that the recipe stops at its first failing step: a condition
    # would switch that off inside it.
    (cd "$SRC" && "build_$name") >>"$LOG" 2>&1 &
    if ! wait $!; then
        report "$name" "$SOURCE_VERSION" "FAILED (see $LOG)"
        tail -n 20 "$LOG" | sed 's/^/    /' >&2
        exit 1
    fi
    rm -rf "$WORK"
    { echo "${KEY[$name]}"; echo "source $source $SOURCE_VERSION"; } >"$STAMPS/$name"
    local note=""
    [ "$SOURCE_VERSION" != "$version" ] && note=" (the desktop's $version is no longer offered)"
    report "$name" "$SOURCE_VERSION" "built in $((SECONDS - started)) s$note"
}

main() {
    install_missing_tools
    find_compilers
    local name
    for name in "${LIBRARIES[@]}"; do
        DESKTOP[$name]=$(desktop_source "${DESKTOP_PACKAGE[$name]}") || {
            report "$name" "-" "FAILED: no installed or candidate package ${DESKTOP_PACKAGE[$name]}"
            exit 1
        }
        KEY[$name]=$(stamp_key "$name")
        if [ -f "$STAMPS/$name" ] && [ "$(sed '/^source /d' "$STAMPS/$name")" = "${KEY[$name]}" ]; then
            report "$name" "$(sed -n 's/^source [^ ]* //p' "$STAMPS/$name")" "up to date"
        else
            rm -f "$STAMPS/$name"
            build_library "$name"
        fi
        install_package_files "$name" "$(sed -n 's/^source [^ ]* //p' "$STAMPS/$name")"
    done
}

main
