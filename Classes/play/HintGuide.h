#pragma once

#include <bitset>
#include <deque>
#include <optional>

#include "engine/base/Ref.h"
#include "play/HintCatalogue.h"

class HintPanel;
namespace engine {
class Node;
}  // namespace engine

/// The hints of one play screen. The play layer tells it what the level holds and what the
/// player does; it shows one hint at a time, each until the player does what it says or taps
/// it away, and remembers in `HintBook` the hints it has shown. It only reads the game: it
/// draws no random number and changes nothing in play, so a game runs the same with or
/// without it, except that the aiming lesson, on its first showing in the first level, holds
/// the chains until the first shot.
class HintGuide : public engine::Ref {
  public:
    /// What the field shows this frame.
    struct Field {
        std::bitset<7> powerUps;      ///< the power-up kinds on the chains' balls
        bool colourful = false;       ///< the cannon holds a colourful ball
        bool bombAffordable = false;  ///< the coins buy the next bomb
    };

    /// A new, autoreleased guide for the level of the play layer `layer`; `firstLevel` for the
    /// first level. Its hints show over the layer's scene, above its pause panel.
    static HintGuide* create(bool firstLevel, engine::Node* layer);

    /// The level is built with `bases` cannon bases whose highest one stands at the height
    /// `baseTop` on the screen: the hints show just above it, beside the cannon the player
    /// watches and clear of where the chains come in. The lessons and the bases' hint wait
    /// for the touches to open.
    void levelStarts(int bases, float baseTop);
    /// The touches open (the cannon has come in): the first hint waiting shows.
    void touchesOpen();
    /// A task starts on `activePaths` paths.
    void taskStarts(int activePaths);
    /// The player did what hint `id` teaches: it goes (or never comes).
    void playerDid(HintId id);
    /// One frame's look at the field: what appears for the first time is named, a hint about
    /// something that has gone from the field goes with it.
    void look(const Field& field);
    /// Every hint again, one after another from the first, each until it is tapped away or
    /// done: the player asked (the H key, or a long press on the pause panel). These never
    /// hold the chains.
    void review();
    /// While the level is paused only a review shows, its top no higher than `ceiling` (below
    /// the pause panel's buttons); a waiting hint hides under the panel.
    void setPaused(bool paused, float ceiling = 0);
    /// The level is over: no more hints.
    void finish();

    /// Whether hint `id` may still come in this level: what it is about is worth a look.
    bool awaits(HintId id) const;
    /// Whether the chains wait for the player.
    bool holdsChains() const;
    /// The hint on the screen, if any.
    std::optional<HintId> showing() const;
    /// Its panel, or null.
    HintPanel* panel() const { return shown; }

  private:
    struct Waiting {
        HintId id;
        bool review;
    };

    /// Adds `id` to the hints waiting, unless it was shown or is there already.
    void queue(HintId id);
    /// Takes the panel away.
    void dismiss();
    /// Shows the next hint waiting, when nothing is shown and the screen is open to hints.
    void showNext();
    /// Puts the panel by the cannon, or below the pause panel's buttons while paused.
    void place();

    engine::Node* layer = nullptr;
    float baseTop = 0;
    bool firstLevel = false;
    bool open = false;
    bool paused = false;
    float pausedCeiling = 0;
    bool finished = false;
    std::deque<Waiting> waiting;
    HintPanel* shown = nullptr;
    bool shownIsReview = false;
    bool shownFirstTime = false;
};
