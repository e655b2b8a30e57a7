#!/bin/sh
# Fails when one of the programs given loads SDL, OpenGL, GLEW or OpenAL (as ldd lists them),
# or cannot be read.
status=0
for program in "$@"; do
    if ! libraries=$(ldd "$program" 2>&1); then
        echo "$program: $libraries"
        status=1
        continue
    fi
    found=$(echo "$libraries" | grep -iE "sdl|gl|openal")
    if [ -n "$found" ]; then
        echo "$program loads:"
        echo "$found"
        status=1
    fi
done
[ $status -eq 0 ] && echo "$# programs load no SDL, OpenGL, GLEW nor OpenAL"
exit $status
