#pragma once

#include "engine/scene/Sprite.h"

namespace engine {
class Node;
}

/// The coin counter: a plaque with the balance in picture digits (child "coinValue"). It
/// adds coins to the saved balance with a floating amount, and holds back coins that come
/// while it is hidden for the next counter built. Saves the progress when torn down.
class MyCoins : public engine::Sprite {
  public:
    /// A new, autoreleased counter (252 x 111), or null.
    static MyCoins* create();
    /// Saves the progress as the counter leaves the screen.
    void onExit() override;
    /// Shows the plaque and the balance; coins held back are added half a second later.
    bool init() override;

    /// Shows the balance as it is saved now.
    void updateCoinsShow();
    /// Adds `n` coins (negative spends): at once when the counter is visible, else held back.
    void addCoins(int n);
    /// Floats the amount `n` (down for a gain, up for a spending) and shows the new balance;
    /// the balance itself is not changed.
    void playAddCoins(int n);

    /// Coins that came while a counter was hidden, not yet added to the balance.
    static int delayAddCoins;

  private:
    /// Adds the coins held back for the next counter.
    void payHeldBack();

    engine::Node* _coinValue = nullptr;
};
