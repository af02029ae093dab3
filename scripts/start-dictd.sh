#!/usr/bin/env bash
# Makes sure that a DICT server answers on 127.0.0.1 port 2628, where the word look-up window
# asks. Where a service manager runs, the dictd package has started one already; elsewhere
# (a container, a system without systemd) nothing has, and dictd is started here with
# Debian's own settings. Does nothing when a server answers. Fails when none answers after.
set -euo pipefail

answers() {
  timeout 3 bash -c 'exec 3<>/dev/tcp/127.0.0.1/2628 && head -c 3 <&3' 2>/dev/null |
    grep -q '^220$'
}

if answers; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
# dictd leaves the terminal and runs on; it gives up its root rights itself.
"${sudo_cmd[@]}" /usr/sbin/dictd --listen-to 127.0.0.1

for _ in $(seq 50); do
  if answers; then
    exit 0
  fi
  sleep 0.2
done
echo "start-dictd: no DICT server answers on 127.0.0.1 port 2628" >&2
exit 1
