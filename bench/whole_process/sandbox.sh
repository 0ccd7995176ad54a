#!/usr/bin/env bash
# Lays out a throw-away installation for the whole-process benchmarks and
# prints the environment that points the programs at it:
#   eval "$(bench/whole_process/sandbox.sh BUILD_DIR SANDBOX_DIR)"
# BUILD_DIR needs the targets tarvex tarvex_magick tarvex_http updater orlenda-reg bench_print_settings.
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
# tarvex stops at start-up with a dialog when a shared component is missing,
# and the settings program needs its own build: refuse early instead of hanging.
for p in src/apps/tarvex src/apps/tarvex_magick.so src/apps/tarvex_http.so src/apps/updater src/apps/orlenda-reg bench/bench_print_settings; do
  [ -x "$build/$p" ] || { echo "sandbox.sh: $build/$p missing; build tarvex tarvex_magick tarvex_http updater orlenda-reg bench_print_settings" >&2; exit 1; }
done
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
# A dialog under the offscreen platform waits for ever: give up after a while.
env "${vars[@]}" timeout -k 5 60 "$build/bench/bench_print_settings" >/dev/null ||
  { echo "sandbox.sh: bench_print_settings failed or waited on a dialog" >&2; exit 1; }
# One command-line print of a tiny picture: a start that waits on a dialog
# fails here, not in the middle of a benchmark.
printf 'P6\n8 8\n255\n%0192d' 0 | cjpeg > "$work/smoke.jpg"
(cd "$box" && env "${vars[@]}" timeout -k 5 30 "$box/program/tarvex" /p "$work/smoke.jpg" >/dev/null 2>&1) ||
  { echo "sandbox.sh: tarvex /p did not finish by itself" >&2; exit 1; }
for v in "${vars[@]}"; do printf 'export %q\n' "$v"; done
