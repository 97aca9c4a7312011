# Sourced by the build scripts: lumora_configure DIR OPTION... configures the
# build folder DIR with the given cmake options, unless it holds a
# configuration made with the same options. Once configured, the build
# itself runs the configure step again whenever a CMakeLists.txt changes.
lumora_configure() {
  local dir=$1
  shift
  local stamp=$dir/lumora-cmake-options
  local options
  options=$(printf '%s\n' "$@")
  if [ -f "$dir/CMakeCache.txt" ] && [ -f "$stamp" ] && [ "$(<"$stamp")" = "$options" ]; then
    return 0
  fi
  cmake -S . -B "$dir" "$@"
  printf '%s\n' "$options" >"$stamp"
}
