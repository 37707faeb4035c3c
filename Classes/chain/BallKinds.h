#pragma once

/// Ball kinds: the six colours, the colourful ball and none. Stored and compared as plain
/// integers (file data, random draws and picture names all use the numbers).
enum BALL_TYPE {
    BALL_COLOR_0 = 0,
    BALL_COLOR_1 = 1,
    BALL_COLOR_2 = 2,
    BALL_COLOR_3 = 3,
    BALL_COLOR_4 = 4,
    BALL_COLOR_5 = 5,
    BALL_COLORFUL = 6,
    BALL_NONE = 7,
};

/// Power-ups a ball can carry; the action of each goes off when a shot hits its carrier.
enum PROP_TYPE {
    PROP_COIN = 0,
    PROP_LIGHTING = 1,
    PROP_CHANGE_COLOR = 2,
    PROP_SAME_COLOR = 3,
    PROP_FREEZE = 4,
    PROP_SLOW = 5,
    PROP_FAST = 6,
    PROP_NONE = 7,
};

/// The states of one chain.
enum SeqState {
    SEQ_MOVE = 0,
    SEQ_MAKE_ROOM = 1,
    SEQ_ROLL_BACK = 2,
    SEQ_RUSH = 3,
    SEQ_FINISHED = 4,
};
