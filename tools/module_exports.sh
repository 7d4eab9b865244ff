#!/bin/sh
# Fails unless each engine module given exports its entry function alone.
#   module_exports.sh MODULE...
for module; do
  symbols=$(nm -D --defined-only "$module" | awk '{print $3}')
  echo "$symbols" | grep -qx 'eng_[a-z_]*_library_api' && [ "$(echo "$symbols" | wc -l)" -eq 1 ] ||
    { echo "$module exports more than its entry:"; echo "$symbols"; exit 1; }
done
