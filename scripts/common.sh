# Sourced by the build scripts once $top is set: compiler cache settings and
# the step timer behind the timing lines of scripts/test.sh.

# Let ccache share results between checkouts of the project (CI builds a fresh
# clone each time): paths are made relative to the top folder. Unity batches
# and the tests' folder definitions name absolute paths: those are found in
# the cache only for a checkout at the same path.
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=true

# The checking build of the whole tree (scripts/test.sh) takes about 130 MB in
# the cache, the delivered build (scripts/build.sh) about 70 MB; 2 GB leaves
# room for both as the tree grows and for a few checkouts. A larger configured
# size is kept.
tarnel_ccache_size_gb=2
if command -v ccache >/dev/null && [ -z "${CCACHE_MAXSIZE:-}" ]; then
    configured=$(ccache --get-config max_size 2>/dev/null || echo 0)
    configured_gb=$(awk -v s="$configured" 'BEGIN {
        n = s + 0; u = substr(s, length(s)); if (u == "i") u = substr(s, length(s) - 1, 1);
        if (u == "T") n *= 1024; else if (u == "M") n /= 1024; else if (u == "k" || u == "K") n /= 1048576;
        print int(n) }')
    if [ "$configured_gb" -lt "$tarnel_ccache_size_gb" ]; then
        export CCACHE_MAXSIZE="${tarnel_ccache_size_gb}G"
    fi
fi

# tarnel_timed STEP COMMAND...: runs COMMAND; when $TARNEL_TIMES names a file,
# adds "STEP SECONDS" to it (steps: packages, configure, build, test).
tarnel_timed() {
    local step=$1 start rc=0
    shift
    start=$(date +%s)
    "$@" || rc=$?
    if [ -n "${TARNEL_TIMES:-}" ]; then
        echo "$step $(($(date +%s) - start))" >>"$TARNEL_TIMES"
    fi
    return "$rc"
}
