# Sourced by the build scripts: turns LUMORA_CMAKE_ARGS into the array
# lumora_cmake_args, one element per cmake option. A word that does not
# begin an option belongs to the option before it, so that
# LUMORA_CMAKE_ARGS='-DCMAKE_CXX_FLAGS=-O1 -g' passes one option whose value
# holds a blank. Nothing is evaluated.
lumora_cmake_args=()
read -r -a lumora_words <<< "${LUMORA_CMAKE_ARGS:-}"
for lumora_word in "${lumora_words[@]}"; do
  if [ ${#lumora_cmake_args[@]} -eq 0 ] || [[ $lumora_word == -[DUGTACW]* || $lumora_word == --* ]]; then
    lumora_cmake_args+=("$lumora_word")
  else
    lumora_cmake_args[-1]+=" $lumora_word"
  fi
done
unset lumora_words lumora_word
