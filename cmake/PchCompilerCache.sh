#!/bin/sh
# Compiler launcher for targets built with a precompiled header: the compiler cache stores a
# source compiled with a PCH (whose file is part of the key) once told to leave the PCH's
# macros and times out of the key. The PCH itself is never taken from the cache: two PCHs
# whose headers differ only in a macro's value preprocess to the same text and would share
# one entry. Usage: PchCompilerCache.sh CCACHE COMPILER ARGS...
ccache=$1
shift
for arg in "$@"; do
  if [ "$arg" = -emit-pch ]; then
    exec "$@"
  fi
done
CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros" exec "$ccache" "$@"
