/*
 * Builds the lists of file names, digit sheets and sample texts that tests can check an asset tree
 * against. The picture list joins a fixed table with numbered families expanded by a helper; the
 * other lists are written out in full. Each list is made on the first call to its function and
 * kept in a static local, so later calls return a reference to the same constant vector. Nothing
 * here opens a file, so a wrong name shows only when a caller looks it up.
 */
#include "AssetManifest.h"

namespace manifest {

namespace {

// Puts each number from first to last, both ends included, in place of the first "%d" and gives
// every entry the same size. With first above last the result is empty. The pattern must contain
// "%d", since the position found is used unchecked.
std::vector<Picture> numbered(const std::string& pattern, int first, int last, int w, int h) {
    std::vector<Picture> out;
    const size_t at = pattern.find("%d");
    for (int i = first; i <= last; ++i) {
        // In "ball/%d.png" the mark is at 5, so number 3 gives "ball/" + "3" + the rest from 7,
        // "ball/3.png"; the 2 is the length of "%d".
        out.push_back({pattern.substr(0, at) + std::to_string(i) + pattern.substr(at + 2), w, h});
    }
    return out;
}

std::vector<Picture> buildPictures() {
    std::vector<Picture> all = {
        {"ball/shadow.png"},
        {"effect/lighting.png"},
        {"effect/bomb.png"},
        {"effect/freez.png"},
        {"effect/colorful.png"},
        {"effect/prop_buttom.png"},
        {"effect/dangerous_1.png"},
        // The cannon node is 125 × 160 and its barrel pictures hold the balls at
        // (62.5, 150) and (62.5, 60) of that box.
        {"cannon/cannon_0.png", 125, 160},
        {"cannon/cannon_1.png", 125, 160},
        {"cannon/power.png"},
        {"cannon/emplacement.png"},
        // Backgrounds fill screens up to 3:4 at the design height of 1280.
        {"bg/start_bg.jpg", 960, 1280},
        {"level_select/icon_open.png"},
        {"level_select/icon_close.png"},
        {"level_select/arrow.png"},
        {"level_select/back.png"},
        {"level_select/coin_bg.png", 252, 111},
        {"button/start.png"},
        {"button/pause.png"},
        {"button/level_select.png"},
        {"button/retry.png"},
        {"button/next.png"},
        {"button/sound_on.png"},
        {"button/sound_off.png"},
        {"button/music_on.png"},
        {"button/music_off.png"},
        {"button/bomb.png"},
        {"playbg/lv.png"},
        {"playbg/progress_bg.png"},
        {"playbg/progress_value.png"},
        {"playbg/score.png"},
        {"playbg/bomb_bg.png"},
        {"over/bg.png"},
        {"over/shadow.png"},
        {"over/win.png"},
        {"over/fail.png"},
        {"over/star.png"},
        {"over/coin.png"},
        {"over/color_string.png"},
        {"start/title.png"},
        {"start/loading.png"},
        {"start/gift.png"},
        {"start/giftDlg.png"},
        {"icon.png"},
        {"circle.png"},
        {"quit/panel.png"},
        {"quit/quit.png"},
        {"quit/cancel.png"},
        {"fonts/combo/combo.png"},
    };
    // Captures the local vector by reference, so the families land in the list that is returned.
    const auto append = [&all](const std::vector<Picture>& more) {
        all.insert(all.end(), more.begin(), more.end());
    };
    append(numbered("ball/%d.png", 0, 6, 52, 52));
    append(numbered("ball/ring_%d.png", 0, 6, 0, 0));
    append(numbered("prop/%d.png", 0, 6, 0, 0));
    // This family starts at 1, so "effect/0.png" is not listed.
    append(numbered("effect/%d.png", 1, 4, 60, 60));
    append(numbered("bg/play_bg%d.jpg", 0, 4, 960, 1280));
    append(numbered("bg/level_select_bg%d.jpg", 0, 4, 960, 1705));
    append(numbered("level_select/star_%d.png", 0, 3, 0, 0));
    return all;
}

}  // namespace

const std::vector<Picture>& pictures() {
    // Initialised once even if several threads call, and usable while other files' globals are
    // still being set up.
    static const std::vector<Picture> all = buildPictures();
    return all;
}

const std::vector<DigitSheet>& digitSheets() {
    // The sheet's number stands in both strings, so a row for another sheet must change both.
    static const std::vector<DigitSheet> all = {{"fonts/number/4.plist", "number_4_"},
                                                {"fonts/number/6.plist", "number_6_"},
                                                {"fonts/number/7.plist", "number_7_"},
                                                {"fonts/number/8.plist", "number_8_"}};
    return all;
}

const std::vector<std::string>& particleFiles() {
    static const std::vector<std::string> all = {"starsLz.plist", "particle/winStar.plist"};
    return all;
}

// "%3d" pads to three places: 7 becomes "  7", 42 becomes " 42", and 12345 keeps its five digits,
// so the samples exercise the space as well as the digits.
const std::vector<std::string>& fontTexts() {
    // The result rows ("%3d" values), the coin counter's "+%d" and "%d" amounts, and every
    // letter and digit, which any later text may use.
    static const std::vector<std::string> all = {"Best Score : ",
                                                 "Score : ",
                                                 "Reward : ",
                                                 "  7",
                                                 " 42",
                                                 "12345",
                                                 "+5",
                                                 "-20",
                                                 "0",
                                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                                 "abcdefghijklmnopqrstuvwxyz",
                                                 "0123456789"};
    return all;
}

// Each name includes its "Audio/" folder, so it is relative to the same root as the pictures.
const std::vector<std::string>& effects() {
    static const std::vector<std::string> all = {
        "Audio/click.mp3",        "Audio/shoot.mp3",       "Audio/collision.mp3",
        "Audio/rollback.mp3",     "Audio/elimination.mp3", "Audio/lighting.mp3",
        "Audio/bomb.mp3",         "Audio/addprop.mp3",     "Audio/rollback_combo.mp3",
        "Audio/changebubble.mp3", "Audio/getcoin.mp3",     "Audio/outcoin.mp3",
        "Audio/gamesuccess.mp3",  "Audio/missfail.mp3",    "Audio/star_1.mp3",
        "Audio/star_2.mp3",       "Audio/star_3.mp3"};
    return all;
}

}  // namespace manifest
