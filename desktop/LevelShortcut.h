#pragma once

/// The developer's shortcut of `--level N`: once the loading screen has handed over to the
/// title screen, the play scene of level N (1 to 70) replaces it. Checks once per frame on the
/// director's scheduler, under the key "levelShortcut", until it has fired.
class LevelShortcut {
  public:
    static void install(int level);
};
