#!/bin/sh
# makensis making a 64-bit installer. CPack splits the arguments it is given
# for makensis at blanks, so the Target command comes from here.
exec makensis "-XTarget amd64-unicode" "$@"
