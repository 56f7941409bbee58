#!/bin/sh
# Runs the given program under a private D-Bus session whose Secret Service is
# a gnome-keyring unlocked with a throw-away password, in the test's own home.
exec dbus-run-session -- sh -c '
    printf "%s" "tarnel-throwaway-keyring" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1
    TARNEL_TEST_KEYRING=1 exec "$@"' tarnel-keyring "$@"
