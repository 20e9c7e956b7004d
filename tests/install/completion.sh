#!/usr/bin/env bash
# The installed bash completion is found by bash-completion for every
# program, and completes, in a real bash, the options of each program's
# --help, graph names from the graph directory of the line, node names of
# --graph's graph, and treemap_graph's commands, formats and operands.
# Usage: completion.sh BUILD_DIR BIN_DIR SOURCE_DIR [CONFIG]
set -euo pipefail
build=$1
config=${4:-}
loader=/usr/share/bash-completion/bash_completion
if [ ! -f "$loader" ]; then
  echo "FAIL: bash-completion is not installed (Debian: bash-completion)" >&2
  exit 1
fi
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/prefix" ${config:+--config "$config"} >/dev/null
mkdir -p "$stage/home" "$stage/graphs" "$stage/other"
cp "$stage/prefix/share/treemap/examples/"{city_roads,food_web}.gra "$stage/graphs/"
cp "$stage/prefix/share/treemap/examples/airports.gra" "$stage/other/"

# Each case: the line typed so far, then the words that completing its last
# word offers, in order, separated by spaces. The graph directory is
# TREEMAP_DIR unless the line gives --dir.
cases=$(
  cat <<EOF
treemap --gr|--graph --graphics-log
treemap80 --hea|--headless
treemap_probe3 --he|--headless --help
treemap --graph |city_roads food_web
treemap --graph c|city_roads
treemap --dir $stage/other --graph |airports
treemap --graph city_roads --origin L|Lyon Le Puy
treemap_heat --graph=city_roads --origin=Gre|Grenoble
treemap --origin |
treemap --scale 1|1 10 11 12 13 14 15 16
treemap --labels |fit
treemap_heat --la|
treemap_plain --la|--labels
treemap_relief --f|--fit
treemap_probe6 --k|
treemap --palette |ega gray viridis cividis
treemap_heat --palette=v|viridis
treemap_graph import --delimiter |, ; tab space
treemap_graph import roads.csv r --delimiter t|tab
treemap_graph |import export show list
treemap_graph import --no|--nodes
treemap_graph import --names |none first-row
treemap_graph import --nodes |20 80
treemap_graph export city_roads --format |csv matrix dot json
treemap_graph show |city_roads food_web
treemap_graph import roads.csv f|food_web
treemap_graph --dir $stage/other export |airports
treemap_graph list --|--dir --help
EOF
)

# Each line of a case through the program's completion function, as
# readline would call it, in a bash that has only bash-completion loaded.
env -i PATH="$stage/prefix/bin:/usr/bin:/bin" HOME="$stage/home" \
  XDG_DATA_DIRS="$stage/prefix/share" TREEMAP_DIR="$stage/graphs" CASES="$cases" \
  LOADER="$loader" bash --norc --noprofile -c '
  source "$LOADER"
  failures=0
  for program in treemap treemap80 treemap_plain treemap_heat treemap_relief treemap_probe6 \
    treemap_probe3 treemap_graph; do
    __load_completion "$program" || { echo "FAIL: no completion found for $program"; failures=$((failures + 1)); }
    [ "$(complete -p "$program" 2>/dev/null)" = "complete -F _treemap $program" ] ||
      { echo "FAIL: complete -p $program says: $(complete -p "$program" 2>&1)"; failures=$((failures + 1)); }
  done
  while IFS="|" read -r line expected; do
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$(complete -p "${COMP_WORDS[0]}" | sed "s/^complete -F \([^ ]*\) .*/\1/")" "${COMP_WORDS[0]}" \
      "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    got="${COMPREPLY[*]}"
    if [ "$got" != "$expected" ]; then
      echo "FAIL: [$line] completes to [$got], not [$expected]"
      failures=$((failures + 1))
    fi
  done <<<"$CASES"
  # Every option of every program is offered after --.
  for program in treemap treemap80 treemap_plain treemap_heat treemap_relief treemap_probe6 \
    treemap_probe3 treemap_graph; do
    COMP_LINE="$program --"; COMP_POINT=${#COMP_LINE}; COMP_WORDS=("$program" "--"); COMP_CWORD=1
    COMPREPLY=()
    _treemap "$program" -- "$program"
    for option in $("$program" --help | grep -oE -- "^ +(-[A-Za-z], )?--[a-z][a-z0-9-]*" |
      grep -oE -- "--[a-z][a-z0-9-]*"); do
      [[ " ${COMPREPLY[*]} " == *" $option "* ]] ||
        { echo "FAIL: $program -- does not offer $option"; failures=$((failures + 1)); }
    done
  done
  exit $((failures > 0))
' || exit 1

# Sourced by hand in a bash without bash-completion, the file says nothing,
# and completing still works and says nothing either.
quiet=$(env -i PATH="$stage/prefix/bin:/usr/bin:/bin" HOME="$stage/home" \
  TREEMAP_DIR="$stage/graphs" FILE="$stage/prefix/share/bash-completion/completions/treemap" \
  bash --norc --noprofile -c '
  source "$FILE"
  complete() (
    COMP_LINE=$1; COMP_POINT=${#1}
    read -ra COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _treemap "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    echo "[$1] ${COMPREPLY[*]}"
  )
  complete "treemap --he"
  complete "treemap_heat --la"
  complete "treemap --graph c"
  complete "treemap --palette "
  complete "treemap --dir '"$stage"'/oth"
' 2>&1)
expected="[treemap --he] --headless --help
[treemap_heat --la] 
[treemap --graph c] city_roads
[treemap --palette ] ega gray viridis cividis
[treemap --dir $stage/oth] $stage/other"
if [ "$quiet" != "$expected" ]; then
  echo "FAIL: without bash-completion the file gives:"
  echo "$quiet"
  exit 1
fi
echo "bash completion of $(wc -l <<<"$cases") lines: ok"
