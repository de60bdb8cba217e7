// The internal command ids the engine posts and handles (WM_COMMAND, lParam 0).
#pragma once

constexpr int ID_NEW_GAME = 2000;
constexpr int ID_RESUME_INTERRUPTED_GAME = 2001;
constexpr int ID_BACK_TO_PREPARED_GAME = 2002;
constexpr int ID_CONTINUE_GAME = 2003;
constexpr int ID_COMPARE_DEAL = 2004;
constexpr int ID_TERMINATE_QUICKLY = 2005;
constexpr int ID_STUDY_FILE_DEAL = 2006;

constexpr int ID_CARD_CHOSEN = 3000;
constexpr int ID_BID_CHOSEN = 3001;
constexpr int ID_VALIDATE = 3002;   // Enter, or the space bar released
constexpr int ID_COLLECT_TRICK = 3003;
constexpr int ID_END_OF_BIDDING = 3004;
constexpr int ID_MAIN_ACTION = 3005;
constexpr int ID_RESUME_CURRENT_STEP = 3009;
constexpr int ID_INTERRUPT_GAME_NOW = 3010;
constexpr int ID_TOGGLE_BELOTE = 3011;
constexpr int ID_BACK_ONE_MOVE = 3012;   // Backspace
constexpr int ID_MELD_DISPLAY_DONE = 3014;
constexpr int ID_MELD_KEY_0 = 3320;   // 3320-3324: keys 0 to 4 of the meld buttons
constexpr int ID_MELD_KEY_4 = 3324;
constexpr int ID_START_PREPARED_GAME = 3016;
constexpr int ID_INTERRUPT_OR_CLEAR_SCORES = 3017;
constexpr int ID_CLEAR_SCORES = 3207;
constexpr int ID_RESTORE_SAVED_DEAL = 3019;
constexpr int ID_CYCLE_SPEED = 3020;   // F12
// The back and forward moves and the arrow keys, as the keys and the mouse send them.
constexpr int ID_BACK = 3101;
constexpr int ID_FORWARD = 3102;
constexpr int ID_BACK_BY_TRICK = 3103;
constexpr int ID_KEY_LEFT = 3104;
constexpr int ID_KEY_RIGHT = 3105;
constexpr int ID_KEY_UP = 3106;
constexpr int ID_KEY_DOWN = 3107;
constexpr int ID_REPLAY_BY_COMPUTER_WITH_BIDS = 3340;
constexpr int ID_REPLAY_CARD_PLAY = 3341;

// Game menu.
constexpr int kCommandEraseAfterPosition = 1009;
constexpr int ID_SCORING_DETAIL = 1019;
constexpr int kCommandReplayDeal = 1022;
constexpr int kCommandReplayByComputer = 1023;
constexpr int kCommandInterruptGame = 1025;
constexpr int kCommandRedeal = 1050;
constexpr int kCommandTogglePause = 1031;
constexpr int kCommandStepByStep = 1032;
constexpr int kCommandNormalSpeed = 1033;
constexpr int kCommandVeryFast = 1034;
// The view of a finished deal.
constexpr int kCommandSouthByComputer = 1035;
constexpr int kCommandAllHandsVisible = 1036;
// 1037-1039: the side panel's modes, in InfoPanelMode order.
constexpr int kCommandScorePanel = 1037;
constexpr int kCommandVisionPanel = 1038;
constexpr int kCommandExplanationPanel = 1039;
// Navigation through the auction and the play.
constexpr int kCommandFirstBid = 1040;
constexpr int kCommandPreviousBid = 1041;
constexpr int kCommandNextBid = 1042;
constexpr int kCommandLastBid = 1043;
constexpr int kCommandFirstTrick = 1044;
constexpr int kCommandPreviousTrick = 1045;
constexpr int kCommandPreviousCard = 1046;
constexpr int kCommandNextCard = 1047;
constexpr int kCommandNextTrick = 1048;
constexpr int kCommandLastTrick = 1049;
constexpr int kCommandStopStudyingDeal = 1027;
constexpr int kCommandPass = 3018;
constexpr int kCommandChooseLevel = 123;

// Posts the command to the main window.
void PostMainCommand(int id);
// Runs the command in the main window now, before the caller goes on.
void SendMainCommand(int id);
