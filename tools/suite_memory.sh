# Memory for the test suite, sourced by tools/dev.sh.
#   memory_resources FILE  writes CTest's resource file: the memory, in MiB,
#                          the tests may take side by side (each test says its
#                          own in tests/test_memory.cmake)
#   watch_memory PID FILE  samples, until PID ends, the memory PID and all its
#                          children hold (their proportional share, so pages
#                          they share count once) and the machine's memory
#                          available, keeping the peak and the lowest in FILE
#   memory_line FILE       the peak and the lowest, in GiB, as one line

# MemAvailable less an eighth kept for the rest of the machine (the page
# cache the tests read through, ctest itself), at most QBK_TEST_MEMORY_MIB
# when set (a machine shared with others), and never less than the largest
# test needs, so every test can run.
memory_resources() {
  local available_kib budget
  available_kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
  budget=$((available_kib / 1024 * 7 / 8))
  ((${QBK_TEST_MEMORY_MIB:-0} > 0 && budget > QBK_TEST_MEMORY_MIB)) && budget=$QBK_TEST_MEMORY_MIB
  ((budget < QBK_LARGEST_TEST_MIB)) && budget=$QBK_LARGEST_TEST_MIB
  printf '{"version":{"major":1,"minor":0},"local":[{"memory":[{"id":"0","slots":%d}]}]}\n' "$budget" >"$1"
  echo "$budget"
}

# The proportional set size, in KiB, of PID and every process below it.
tree_pss_kib() {
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } | awk -v root="$1" '
    { line = $0; sub(/^[0-9]+ \(.*\) /, "", line); split(line, f, " "); parent[$1] = f[2] }
    END {
      wanted[root] = 1
      for (changed = 1; changed;) {
        changed = 0
        for (p in parent) if (!(p in wanted) && (parent[p] in wanted)) { wanted[p] = 1; changed = 1 }
      }
      for (p in wanted) {
        file = "/proc/" p "/smaps_rollup"
        while ((getline row < file) > 0) if (row ~ /^Pss:/) { split(row, v, " "); total += v[2] }
        close(file)
      }
      print total + 0
    }'
}

watch_memory() {
  local pid=$1 file=$2 peak=0 lowest used available
  lowest=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
  while kill -0 "$pid" 2>/dev/null; do
    used=$(tree_pss_kib "$pid")
    available=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo)
    ((used > peak)) && peak=$used
    ((available < lowest)) && lowest=$available
    echo "$peak $lowest" >"$file"
    sleep 1
  done
}

memory_line() {
  awk '{printf "peak memory %.1f GiB, lowest available %.1f GiB", $1 / 1048576, $2 / 1048576}' "$1"
}
