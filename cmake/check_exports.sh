#!/bin/sh
# check_exports.sh FILE [NAME...]: the dynamic symbols FILE defines are exactly
# the given names (the linker's own section markers aside).
file=$1; shift
actual=$(nm -D --defined-only "$file" | awk '{print $3}' | sed 's/@.*//' |
         grep -vxE '__bss_start|_edata|_end|_init|_fini|_IO_stdin_used' | sort -u)
expected=$(printf '%s\n' "$@" | grep -v '^$' | sort -u)
if [ "$actual" != "$expected" ]; then
  echo "exports of $file differ"; echo "--- expected"; echo "$expected"; echo "--- actual"; echo "$actual"
  exit 1
fi
