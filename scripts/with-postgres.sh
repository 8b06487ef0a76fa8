#!/usr/bin/env bash
# Runs COMMAND... against a throw-away PostgreSQL cluster: made in a temporary
# folder, listening only on a Unix socket in that folder (no TCP), with PGHOST,
# PGPORT, PGDATABASE and PGUSER exported for libpq; stopped and removed whatever
# happens; VELTA_PG_CTL names a pg_ctl of that cluster run as its owner, for tests
# that stop the server (`$VELTA_PG_CTL -m fast -w stop`, `$VELTA_PG_CTL -w start`).
# The server refuses to run as root, so as root it runs as the `postgres` user.
#
#   scripts/with-postgres.sh COMMAND...   # COMMAND's exit code
#   scripts/with-postgres.sh --check      # 0 when a cluster can be made here
#
# Exits 77 when no server can be started (no PostgreSQL installed, no user to run
# it as), unless VELTA_REQUIRE_POSTGRES=1, which makes that a failure (1).
set -euo pipefail

unavailable() {
  echo "with-postgres: $*" >&2
  [ "${VELTA_REQUIRE_POSTGRES:-0}" = 1 ] && exit 1
  exit 77
}

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
[ -n "$bin" ] && [ -x "$bin/initdb" ] ||
  unavailable "no PostgreSQL server in /usr/lib/postgresql (scripts/install-deps.sh installs it)"
as=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || unavailable "running as root and there is no postgres user"
  command -v runuser >/dev/null || unavailable "running as root and there is no runuser"
  as=(runuser -u postgres --)
fi
if [ "${1:-}" = --check ]; then exit 0; fi
[ $# -gt 0 ] || { echo "usage: scripts/with-postgres.sh COMMAND..." >&2; exit 2; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/velta-pg.XXXXXX")
cleanup() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
[ ${#as[@]} -eq 0 ] || chown postgres "$dir"
chmod 700 "$dir"

"${as[@]}" "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
  >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; unavailable "initdb failed"; }
port=5432
# Also run by the server itself (a test's trigger stops it): as the owner, no runuser.
cat >"$dir/pg_ctl" <<END
#!/bin/sh
set -- "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" \\
  -o "-c listen_addresses='' -c unix_socket_directories='$dir' -p $port -c fsync=off" "\$@"
[ "\$(id -u)" -eq 0 ] && set -- runuser -u postgres -- "\$@"
exec "\$@"
END
chmod 755 "$dir/pg_ctl"
"$dir/pg_ctl" -w start >/dev/null ||
  { cat "$dir/server.log" >&2; unavailable "the server did not start"; }

export PGHOST=$dir PGPORT=$port PGDATABASE=postgres PGUSER=postgres VELTA_PG_CTL=$dir/pg_ctl
unset PGSERVICE PGPASSWORD PGHOSTADDR
set +e
"$@"
rc=$?
set -e
exit $rc
