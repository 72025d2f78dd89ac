# Sourced by every script before anything else: `answer_help "$@"` prints
# the script's own header comment (its usage: the lines after "#!" up to the
# first that is not a comment) and exits 0 when the first argument is -h or
# --help, so that asking a script how to use it never starts its work.
usage_script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")

print_usage() {
  sed -n '2,/^[^#]/p' "$usage_script" | sed -n 's/^# \{0,1\}//p'
}

answer_help() {
  case "${1:-}" in
    -h|--help) print_usage; exit 0 ;;
  esac
}
