#!/bin/sh
# Installs a downloaded, already verified update package: a tar archive (compressed or not) whose
# contents are unpacked over the installation folder.
#   Update.sh PACKAGE INSTALLATION_FOLDER
set -eu
package=$1
target=$2
[ -f "$package" ] || exit 1
[ -d "$target" ] || exit 1
tar -xf "$package" -C "$target"
