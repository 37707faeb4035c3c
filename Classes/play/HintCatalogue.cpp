/*
 * Supplies what a hint says and shows from one table, and swaps in mouse and key wording when the
 * desktop controls are on. Keys are looked up in the controls' table at the time of asking, so the
 * words follow the bindings. The power-up conversions use enum arithmetic, which ties them to the
 * order of HintId.
 */
#include "play/HintCatalogue.h"

#include <algorithm>

#include "shell/DesktopControls.h"

namespace {

// HintBook knows hints by name, so a renamed hint would count as not yet shown to a returning
// player. The order of the rows is the order all() gives.
struct Entry {
    HintId id;
    const char* name;
    const char* touchText;
    const char* picture;
};

// clang-format off
const Entry kEntries[] = {
    {HintId::AIM, "aim", "Drag to aim the cannon,\nlet go to fire", "hint/pointer.png"},
    {HintId::MATCH, "match", "Three or more of a colour\nin a row are cleared", "hint/run.png"},
    {HintId::SWAP, "swap", "Tap the cannon\nto swap its two balls", "ball/ring_1.png"},
    {HintId::POWER_UP_COIN, "power_up_coin", "Coin ball: hit it for coins", "prop/0.png"},
    {HintId::POWER_UP_LIGHTNING, "power_up_lightning", "Lightning ball: it clears its neighbours", "prop/1.png"},
    {HintId::POWER_UP_CHANGE_COLOUR, "power_up_change_colour", "Paint ball: it paints its neighbours", "prop/2.png"},
    {HintId::POWER_UP_SAME_COLOUR, "power_up_same_colour", "Colour ball: hit it to clear its colour", "prop/3.png"},
    {HintId::POWER_UP_FREEZE, "power_up_freeze", "Freeze ball: hit it to stop the chain", "prop/4.png"},
    {HintId::POWER_UP_SLOW, "power_up_slow", "Slow ball: hit it to slow the chain", "prop/5.png"},
    {HintId::POWER_UP_FAST, "power_up_fast", "Fast ball: it speeds the chain up", "prop/6.png"},
    {HintId::COLOURFUL, "colourful", "Rainbow ball: it clears both sides", "hint/rainbow.png"},
    {HintId::BOMB, "bomb", "Your coins buy a bomb: tap it", "button/bomb.png"},
    {HintId::BASES, "bases", "Tap an empty ring to move the cannon", "cannon/emplacement.png"},
    {HintId::PATHS, "paths", "More paths now: watch every end", "effect/dangerous_1.png"},
};
// clang-format on

const Entry& entry(HintId id) {
    // An id passed in needs a row in the table, since the result is used without a check for the
    // end.
    return *std::find_if(std::begin(kEntries), std::end(kEntries),
                         [id](const Entry& e) { return e.id == id; });
}

// The name of the first key that does `action`.
std::string key(DesktopAction action) {
    // Bindings without keys are passed over; if none for the action has a key, the result is empty
    // and the sentence goes without one.
    for (const DesktopBinding& binding : DesktopControls::table())
        if (binding.action == action && !binding.keys.empty())
            return DesktopControls::keyName(binding.keys.front());
    return "";
}

}  // namespace

const std::vector<HintId>& HintCatalogue::all() {
    static const std::vector<HintId> ids = [] {
        std::vector<HintId> list;
        for (const Entry& e : kEntries)
            list.push_back(e.id);
        return list;
    }();
    return ids;
}

const char* HintCatalogue::name(HintId id) {
    return entry(id).name;
}

HintWords HintCatalogue::words(HintId id) {
    // Starts from the touch words, so a hint without a case below keeps them at a desktop too; the
    // picture is the same either way.
    HintWords words{entry(id).touchText, entry(id).picture};
    if (!DesktopControls::isOn()) return words;
    // At a desktop the pointer and the keys do what fingers do.
    switch (id) {
        case HintId::AIM:
            words.text = "Aim with the mouse or a drag,\nclick or let go to fire";
            break;
        case HintId::SWAP:
            words.text =
                "Click the cannon or press " + key(DesktopAction::SWAP) + "\nto swap its two balls";
            break;
        case HintId::BOMB:
            words.text = "Coins buy a bomb: click it or press " + key(DesktopAction::BUY_BOMB);
            break;
        case HintId::BASES:
            words.text = "Click a ring (" + key(DesktopAction::PREVIOUS_EMPLACEMENT) + ", " +
                         key(DesktopAction::NEXT_EMPLACEMENT) + ") to move the cannon";
            break;
        default:
            break;
    }
    return words;
}

std::string HintCatalogue::reviewLine() {
    if (!DesktopControls::isOn()) return "Hold here for the hints again";
    return "Hold here, or press " + key(DesktopAction::HINTS) + ", for the hints";
}

// Expects the power-up ids to follow one another in the order of prop: 0 gives POWER_UP_COIN, 1
// the id after it. prop is not checked here, so the caller must pass a valid kind.
HintId HintCatalogue::powerUp(int prop) {
    return static_cast<HintId>(static_cast<int>(HintId::POWER_UP_COIN) + prop);
}

// Undoes powerUp, with -1 for a hint that is no power-up. POWER_UP_COIN and POWER_UP_FAST must
// stay the first and last of their range.
int HintCatalogue::powerUpKind(HintId id) {
    if (id < HintId::POWER_UP_COIN || id > HintId::POWER_UP_FAST) return -1;
    return static_cast<int>(id) - static_cast<int>(HintId::POWER_UP_COIN);
}

bool HintCatalogue::isLesson(HintId id) {
    return id == HintId::AIM || id == HintId::MATCH || id == HintId::SWAP;
}
