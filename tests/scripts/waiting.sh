# What the start command's tests wait with, to source: they poll for what the command or the program shows, never
# sleep for it. DEADLINE (seconds) and fail come from the test.
#   wait_until WHAT COMMAND...  polls until the command succeeds; after the deadline it fails, naming WHAT
#   running PID                 whether the process is there
wait_until() {
  local what=$1 deadline=$((SECONDS + DEADLINE))
  shift
  until "$@"; do
    if [ $SECONDS -ge $deadline ]; then
      fail "no $what within $DEADLINE s"
      return 1
    fi
    sleep 0.05
  done
}
running() { kill -0 "$1" 2>/dev/null; }
