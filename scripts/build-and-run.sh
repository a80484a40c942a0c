#!/usr/bin/env bash
# Builds Brindlewave.clap and the command-line host, installs the module where Linux CLAP
# hosts look (~/.clap), generates a short test signal and renders it through the plug-in.
# Extra arguments go to the render, e.g.: ./scripts/build-and-run.sh --param "Rate (Sync)=1/8" --tempo 100
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BRINDLEWAVE_BUILD_DIR:-$root/build}"
out="$root/out"

"$root/scripts/install-deps.sh"

if [ -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" > /dev/null
else
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target brindlewave_clap brindlewave-host

clap_dir="$HOME/.clap"
mkdir -p "$clap_dir"
install -s -m 0644 "$build/plugin/Brindlewave.clap" "$clap_dir/Brindlewave.clap"
echo "Installed: $clap_dir/Brindlewave.clap"

host="$build/host/brindlewave-host"
mkdir -p "$out"
"$host" tone --out "$out/test-signal.wav" --seconds 4 --frequency 220

# The plug-in's defaults follow the host's tempo: a quarter-note-triplet tremolo at 120 bpm.
"$host" render "$clap_dir/Brindlewave.clap" \
    --in "$out/test-signal.wav" --out "$out/brindlewave-demo.wav" \
    --tempo 120 --playing --save-state "$out/brindlewave-demo.state" "$@"

echo
echo "Done. Listen to $out/brindlewave-demo.wav (the input was $out/test-signal.wav)."
echo "Parameters and their values: $host info $clap_dir/Brindlewave.clap"
