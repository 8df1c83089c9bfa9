#!/bin/sh
# Stands in for the window in the launcher's test: says in which folder and with what it started.
echo "folder: $PWD"
echo "arguments: $*"
