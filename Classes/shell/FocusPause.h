#pragma once

/// What the game does when its desktop window loses the focus (or is minimised) and gets it
/// back. During a level the pause panel opens, as the pause button opens it, and stays up
/// until the player resumes; elsewhere only the music pauses, and resumes on return. A
/// player can turn it off (the window settings' "pause_on_focus_loss").
class FocusPause {
  public:
    /// Whether focus loss pauses anything (on by default).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    /// The window lost the focus, or was minimised or hidden.
    void focusLost();
    /// The window has the focus again.
    void focusGained();
    /// Whether the music is paused here until the focus comes back (or the player resumes):
    /// a window restored before it has the focus must not bring the music back.
    bool holdsMusic() const { return _musicPaused; }

  private:
    bool _enabled = true;
    // The music was paused here and is ours to resume.
    bool _musicPaused = false;
};
