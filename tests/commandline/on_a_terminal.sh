#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: on_a_terminal.sh COMMAND [ARGS...]: runs the command with a terminal of its own, as a
# program started from a console window has; its exit status is the command's.
exec script --quiet --return --command "$(printf '%q ' "$@")" /dev/null </dev/null
