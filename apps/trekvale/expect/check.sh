#!/bin/sh
# Usage: check.sh EXPECT OUTPUT
# Prints OUTPUT, then checks that its lines hold the patterns of EXPECT in
# their order: one extended regular expression a line, each found in a line
# after the one the pattern before it was found in; blank lines and lines
# starting with "#" are skipped. Fails naming the first pattern not found.
expect=$1
output=$2
cat "$output"
awk -v expect="$expect" '
  BEGIN {
    n = 0
    while ((getline line < expect) > 0)
      if (line != "" && line !~ /^#/) patterns[n++] = line
    i = 0
  }
  i < n && $0 ~ patterns[i] { i++ }
  END {
    if (i < n) {
      print "check.sh: no line matches, in its order: " patterns[i] > "/dev/stderr"
      exit 1
    }
  }
' "$output"
