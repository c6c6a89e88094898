#!/usr/bin/python3
"""Runs the Orca screen reader for a test, logging what it says.

    run_orca.py PREFS_DIR DEBUG_FILE

Orca is started as its own launcher (/usr/bin/orca) starts it, with two
differences: it does not refuse to start beside another user's or another
test's Orca (the launcher checks for any process of the same user named orca),
and its speech is not sent to a speech server: Orca still writes every
utterance into its debug output ("SPEECH OUTPUT: '...'"), which is what the test
reads, and nothing is left running after it.
"""

import sys

from orca import debug
from orca import orca


def main():
    prefs, debug_file = sys.argv[1], sys.argv[2]
    debug.debugLevel = debug.LEVEL_INFO
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w", buffering=1)
    manager = orca.getSettingsManager()
    manager.activate(prefs, {"enableSpeech": False, "enableBraille": False})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
