#pragma once

/// The one list of the process-wide state the game and its engine keep between screens: the
/// running scene and the engine's scheduler, the chains, the level data and saved progress,
/// the coin counter's held-back gain, the host and the loading flags, the banner height, the
/// audio backend, the picture, frame, animation, font and program caches, the file search
/// paths and the log sink. Whatever embeds the game (a test, the autoplayer, a benchmark, a
/// fuzz target) calls `resetAll` when it is done, and between two games, so that the next
/// game starts as the first one in a process.
class GameGlobals {
  public:
    GameGlobals() = delete;

    /// Puts all of it back to its start value. The running scene goes first, while the host
    /// and the writable folder it saves to are still there; GL objects go while the caller's
    /// context still exists (the caller then drops its view).
    static void resetAll();
};
