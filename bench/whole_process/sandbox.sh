#!/usr/bin/env bash
# Lays out a throw-away installation for the whole-process benchmarks and
# prints the environment that points the programs at it:
#   eval "$(bench/whole_process/sandbox.sh BUILD_DIR SANDBOX_DIR)"
# then, for example (time each pair in one run, turn about):
#   /usr/bin/time -v "$TARVEX_PROGRAM_DIR/tarvex" /p cover.jpg
#   /usr/bin/time -v djpeg -outfile /dev/null cover.jpg
#   /usr/bin/time -v img2pdf --pagesize Legal^T --imgsize 10.75inx7.25in -o /tmp/x.pdf cover.jpg
#   LD_PRELOAD=BUILD_DIR/bench/libfirst_paint_probe.so /usr/bin/time -v "$TARVEX_PROGRAM_DIR/tarvex"
#   LD_PRELOAD=BUILD_DIR/bench/libfirst_paint_probe.so /usr/bin/time -v BUILD_DIR/bench/empty_main_window
set -euo pipefail
build=$(realpath "$1")
box=$(realpath -m "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$box"/{program,data,config,runtime,cache}
chmod 0700 "$box/runtime"
vars=(TARVEX_PROGRAM_DIR="$box/program" XDG_DATA_HOME="$box/data" XDG_CONFIG_HOME="$box/config"
      XDG_CACHE_HOME="$box/cache" XDG_RUNTIME_DIR="$box/runtime" APPDATA="$box/config" HOME="$box"
      ORLENDA_WEB_HOST=127.0.0.1:9 ORLENDA_FTP_HOST=127.0.0.1 ORLENDA_FTP_PORT=9
      QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}")
# scripts/install takes the programs from build/: give it this build's.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$root/data" "$root/CMakeLists.txt" "$work/"
mkdir -p "$work/scripts" "$work/build"
cp "$root/scripts/install" "$work/scripts/"
ln -s "$build/src" "$work/build/src"
env "${vars[@]}" "$work/scripts/install" >/dev/null
env "${vars[@]}" "$build/bench/bench_print_settings" >/dev/null
for v in "${vars[@]}"; do printf 'export %q\n' "$v"; done
