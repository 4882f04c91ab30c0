#!/usr/bin/env bash
# The start command's data folder (program_data_folder in tools/run_support.sh) is the program's own: an absolute
# XDG_DATA_HOME, else under an absolute HOME, else under the home folder the user database names for this
# user, relative values counting as none. Without any, the command ends as the program would, with exit code 7
# and what is wrong with each source, before it builds anything.
set -u
WORK=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-data-folder.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# A stand-in for getent: the user database names the home folder in $DATABASE_HOME for this user alone, and
# has no entry when it is empty.
mkdir -p "$WORK/bin"
cat > "$WORK/bin/getent" <<STUB
#!/bin/sh
[ "\$1" = passwd ] && [ "\$2" = "$(id -u)" ] && [ -n "\$DATABASE_HOME" ] || exit 2
echo "someone:x:\$2:\$2:Some One:\$DATABASE_HOME:/bin/sh"
STUB
chmod +x "$WORK/bin/getent"
tail=Hexbrook/PelmoraTest

# the environment | the user database's home | the folder, or "none: " and what the program says of each source
cases=(
  "XDG_DATA_HOME=/srv/data HOME=/home/a|/home/db|/srv/data/$tail"
  "XDG_DATA_HOME=/srv/data/ HOME=/home/a|/home/db|/srv/data/$tail"
  "XDG_DATA_HOME=/|/home/db|/$tail"
  "XDG_DATA_HOME=data HOME=/home/a|/home/db|/home/a/.local/share/$tail"
  "XDG_DATA_HOME= HOME=/home/a/|/home/db|/home/a/.local/share/$tail"
  "HOME=home/a|/home/db|/home/db/.local/share/$tail"
  "|/home/db/|/home/db/.local/share/$tail"
  "XDG_DATA_HOME=data HOME=|relative/db|none: XDG_DATA_HOME is relative (\"data\"), HOME is empty and the user database names a relative home folder (\"relative/db\")"
  "||none: XDG_DATA_HOME is not set, HOME is not set and the user database names no home folder"
)
for c in "${cases[@]}"; do
  IFS='|' read -r environment database_home expected <<<"$c"
  # $environment unquoted: each setting a word of its own.
  folder=$(env -i PATH="$WORK/bin:/usr/bin:/bin" DATABASE_HOME="$database_home" $environment bash -c \
    'set -euo pipefail; source "$1"; program_data_folder' _ "$PELMORA_SOURCE/tools/run_support.sh" 2> "$WORK/said.txt")
  found=$?
  what="'$environment' with the user database's home '$database_home'"
  if [[ $expected == none* ]]; then
    [ $found -ne 0 ] && [ -z "$folder" ] || fail "$what: the folder is '$folder'"
    [ "$(cat "$WORK/said.txt")" = "no folder for the program's data: ${expected#none: } for user $(id -u)" ] ||
      fail "$what: the reason is '$(cat "$WORK/said.txt")'"
  else
    [ $found -eq 0 ] && [ "$folder" = "$expected" ] || fail "$what: the folder is '$folder' (status $found), not $expected"
  fi
done

# The start command in a small tree of its own, in an environment without either setting and a user database
# without this user: it says why and ends with 7, without building.
tree=$WORK/tree
mkdir -p "$tree/scripts" "$tree/tools"
cp "$PELMORA_SOURCE/scripts/run.sh" "$tree/scripts/"
cp "$PELMORA_SOURCE/tools/run_support.sh" "$tree/tools/"
printf '#!/bin/sh\nexit 0\n' > "$tree/scripts/setup.sh"
env -i PATH="$WORK/bin:/usr/bin:/bin" DATABASE_HOME= bash "$tree/scripts/run.sh" > "$WORK/run.txt" 2>&1
ended=$?
[ $ended -eq 7 ] || fail "without a data folder the start command ends with $ended, not 7: $(cat "$WORK/run.txt")"
grep -q "no folder for the program's data" "$WORK/run.txt" || fail "without a data folder the start command does not say why: $(cat "$WORK/run.txt")"
[ ! -e "$tree/build" ] || fail "without a data folder the start command began the build"

[ $status -eq 0 ] && echo "program data folder: all checks passed"
exit $status
