#!/bin/sh
# Fails when one of the programs given loads SDL, OpenGL, GLEW or OpenAL (as ldd lists them).
status=0
for program in "$@"; do
    found=$(ldd "$program" | grep -iE "sdl|gl|openal")
    if [ -n "$found" ]; then
        echo "$program loads:"
        echo "$found"
        status=1
    fi
done
[ $status -eq 0 ] && echo "$# programs load no SDL, OpenGL, GLEW nor OpenAL"
exit $status
