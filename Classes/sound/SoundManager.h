#pragma once

/// Every sound of the game, each behind the player's switches (read at every call): effects
/// follow the sound switch, music the music switch. Files are loaded on first play.
class SoundManager {
  public:
    /// A button or the back key.
    static void playClick();
    /// The player shoots.
    static void playShoot();
    /// A shot ball hits a chain.
    static void playCollision();
    /// A gap in a chain has closed.
    static void playRollbackCollision();
    /// One ball removed by a match.
    static void playElimination();
    /// One ball removed by lightning.
    static void playLighting();
    /// One ball removed by the bomb or the same-colour power-up.
    static void playBomb();
    /// A power-up is put on a ball.
    static void playAddProp();
    /// The combo banner appears.
    static void playRollbackCombo();
    /// The cannon's two balls are swapped.
    static void playSwap();
    /// Coins are added to the counter.
    static void playGetCoin();
    /// Coins are taken from the counter.
    static void playOutCoin();
    /// The result panel of a won level opens.
    static void playGameSuccess();
    /// The result panel of a lost level opens.
    static void playMissFail();
    /// Star `index` (0 to 2) of the result panel; other indices play nothing.
    static void playStar(int index);

    /// Restarts the normal track, looping, when music is on.
    static void playBackGroundMusicNormal();
    /// Restarts the danger track, looping, when music is on.
    static void playBackGroundMusicDangerous();
    /// Stops the music whatever the switch; the track stays loaded.
    static void stopBackgroundMusic();
    /// Pauses the music whatever the switch.
    static void pauseBackGroundMusic();
    /// Resumes paused music when music is on.
    static void resumeBackgroundMusic();

  private:
    /// Plays `file` once when sound is on.
    static void playEffect(const char* file);
    /// Replaces the music with `file`, looping, when music is on.
    static void playMusic(const char* file);
};
