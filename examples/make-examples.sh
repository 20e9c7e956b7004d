#!/usr/bin/env bash
# Types the example graphs into the programs, the way a user would, and lets
# the programs save them here. Usage: make-examples.sh BIN_DIR
set -euo pipefail
bin=${1:?usage: make-examples.sh BIN_DIR}
here=$(cd "$(dirname "$0")" && pwd)

key() { printf '%s' "$1"; }
line() { printf '%s\n' "$1"; }

# A new graph: count, names, the symmetric answer, then for each node the
# lines "target weight" of its arcs (one node per argument, arcs separated
# by commas), saved under the graph name; then Continue and origin 1.
new_graph() {
  local name=$1 symmetric=$2
  shift 2
  local -a names=() arcs=()
  local entry
  for entry in "$@"; do
    names+=("${entry%%:*}")
    arcs+=("${entry#*:}")
  done
  key n
  line "${#names[@]}"
  for entry in "${names[@]}"; do line "$entry"; done
  key "$symmetric"
  local list arc
  for list in "${arcs[@]}"; do
    IFS=',' read -ra pairs <<<"$list"
    for arc in "${pairs[@]}"; do
      [ -z "$arc" ] && continue
      line "${arc% *}"
      line "${arc##* }"
    done
    line ""
  done
  key y
  line "$name"
  key k
  key c
  key 1
}

save_with() {
  local program=$1
  shift
  local transcript
  transcript=$(new_graph "$@" | "$bin/$program" --headless --dir "$here")
  # A misspelt target would have started the lookup dialogue and thrown the
  # rest of the session off.
  if grep -q "Unknown node" <<<"$transcript"; then
    echo "make-examples.sh: a target of $2 names no node" >&2
    exit 1
  fi
}

# Road traffic between the towns around Lyon, thousands of vehicles a day.
save_with treemap city_roads y \
  "Lyon:Vienne 95,Macon 60,Bourg 48,Saint-Etienne 88,Grenoble 70,Chambery 35" \
  "Vienne:Valence 55,Grenoble 22" \
  "Macon:Bourg 30,Chalon 52" \
  "Bourg:Geneve 25" \
  "Saint-Etienne:Le Puy 24" \
  "Grenoble:Chambery 58,Valence 33" \
  "Chambery:Annecy 46,Geneve 20" \
  "Annecy:Geneve 62" \
  "Geneve:" "Valence:" "Chalon:" "Le Puy:"

# A North Sea food web: each arc from a predator to its prey, weighted by
# the share of the predator's diet in per cent.
save_with treemap food_web n \
  "Orca:Seal 60,Cod 25,Herring 15" \
  "Seal:Cod 45,Herring 40,Crab 15" \
  "Gull:Herring 35,Mussel 30,Crab 20,Shrimp 15" \
  "Cod:Herring 40,Shrimp 30,Crab 20,Sandeel 10" \
  "Herring:Copepod 70,Krill 30" \
  "Sandeel:Copepod 85,Krill 15" \
  "Crab:Mussel 55,Shrimp 25,Detritus 20" \
  "Shrimp:Detritus 60,Copepod 40" \
  "Mussel:Phytoplankton 80,Detritus 20" \
  "Krill:Phytoplankton 90,Detritus 10" \
  "Copepod:Phytoplankton 100" \
  "Phytoplankton:" "Detritus:"

# A small company's e-mail traffic, messages a week from sender to receiver.
save_with treemap company_email n \
  "Anna (CEO):Boris (sales) 14,Chloe (tech) 11,Dev (finance) 9,Emma (office) 6" \
  "Boris (sales):Anna (CEO) 18,Farid (sales) 42,Gwen (sales) 37,Dev (finance) 12" \
  "Chloe (tech):Hugo (dev) 55,Ines (dev) 48,Anna (CEO) 7,Boris (sales) 10" \
  "Dev (finance):Anna (CEO) 15,Emma (office) 20,Boris (sales) 8" \
  "Emma (office):Anna (CEO) 12,Dev (finance) 9,Hugo (dev) 3" \
  "Farid (sales):Boris (sales) 30,Gwen (sales) 22,Chloe (tech) 5" \
  "Gwen (sales):Boris (sales) 28,Farid (sales) 19" \
  "Hugo (dev):Chloe (tech) 40,Ines (dev) 66" \
  "Ines (dev):Hugo (dev) 61,Chloe (tech) 35"

# Dependencies of an editor's source modules: how often one module calls
# into another.
save_with treemap module_deps n \
  "main:ui 12,config 6,log 3,store 4" \
  "ui:render 40,store 25,input 18,log 5" \
  "render:font 30,raster 45,log 2" \
  "store:file 22,parser 15,log 4" \
  "parser:lexer 50,log 2" \
  "input:ui 6,log 1" \
  "file:log 3" \
  "config:parser 8,file 5" \
  "font:raster 12" \
  "raster:" "lexer:" "log:"

# Weekly flights between 48 airports, for treemap80: each airport flies to
# eight others picked by a fixed stride around the list (seven where a pick
# falls on itself), the later picks tending to fewer flights.
airports=(AMS ATH BCN BEG BER BRU BUD CDG CPH DUB DUS EDI FCO FRA GVA HAM HEL IST KBP LHR
          LIS LJU LYS MAD MAN MRS MUC MXP NAP NCE OPO OSL OTP PRG RIX SOF STO TLL TLS TRN
          VCE VIE VNO WAW ZAG ZRH BIO SVQ)
flights=()
count=${#airports[@]}
for ((i = 0; i < count; i++)); do
  list=""
  for ((step = 1; step <= 8; step++)); do
    j=$(((i * 7 + step * 5) % count))
    [ "$j" -eq "$i" ] && continue
    list+="${airports[j]} $((((i * 31 + j * 17 + step * 11) % 37) * 3 + 60 - step * 6)),"
  done
  flights+=("${airports[i]}:${list%,}")
done
save_with treemap80 airports n "${flights[@]}"
