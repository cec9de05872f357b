# Sourced by the benchmark scripts: the display (a virtual X server of 1080×1920 when there is none,
# the calling script run again inside it), the audio device and a release build of `$@` in $dir.
# The caller sets `dir` and `jobs`.
if [ -z "${DISPLAY:-}" ] && [ -z "${VEXTOR_IN_XVFB:-}" ] && command -v xvfb-run >/dev/null; then
  export VEXTOR_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "${script_args[@]}"
fi
# The same device everywhere: a machine without a sound card would otherwise probe for one.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DVEXTOR_TESTS=OFF >/dev/null
cmake --build "$dir" -j"$jobs" --target "$@" >/dev/null
