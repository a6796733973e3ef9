// The program's resource and command identifiers, kept in one header as the
// handheld's programs keep theirs. The game's code, resources/resources.list and the
// tests all name these; a number appears here and nowhere else.
// Strings are given at their Japanese identifier; the English text of a string the
// game loads itself sits kEnglishStringOffset above it (languageOffset). The soft-key
// labels are the exception: each menu-bar record names its own two labels.
#pragma once

// Icon and the high-resolution declaration.
#define IDI_KEZA 101

// Menus and menu-bar records (one number names both).
#define IDR_MENUBAR_JA 131
#define IDR_MENUBAR_EN 132

// Bitmaps: the number pad, then each built-in scheme's clue and player-digit strips.
#define IDB_KEYPAD 136
#define IDB_STANDARD_CLUES 137
#define IDB_STANDARD_PLAYER 138
#define IDB_RED_CLUES 139
#define IDB_RED_PLAYER 140
#define IDB_BLUE_CLUES 141
#define IDB_BLUE_PLAYER 142
#define IDB_GREEN_CLUES 143
#define IDB_GREEN_PLAYER 144
#define IDB_GRAY_CLUES 145
#define IDB_GRAY_PLAYER 146

// Strings.
#define kEnglishStringOffset 10
#define IDS_NOTE_KEY_JA 40003
#define IDS_MENU_KEY_JA 40004
#define IDS_NOTE_KEY_EN 40005
#define IDS_MENU_KEY_EN 40006
#define IDS_LOAD_FAILED 40050
#define IDS_WAIT_A_MINUTE 40051
#define IDS_NO_HINT 40052
#define IDS_SAVE_FAILED 40053
#define IDS_DEFAULT_FILE_NAME 40055
#define IDS_CONFIRM_NEW_GAME 40056
#define IDS_CONFIRM_NEW_GAME_HARD 40057
#define IDS_CONFIRM_REPLAY 40058
#define IDS_CONFIRM_EXIT 40059

// Used only by the device's own tests: a string of two lines, and menu-bar records
// that are broken in one way each (resources/test/).
#define IDS_TEST_TWO_LINES 9000
#define IDR_TEST_SHORT_MENUBAR 9001
#define IDR_TEST_MISSING_MENU_MENUBAR 9002
#define IDR_TEST_NOT_A_POPUP_MENUBAR 9003
#define IDR_TEST_THREE_BUTTONS_MENUBAR 9004
#define IDR_TEST_BROKEN_MENU 9005
#define IDR_TEST_NO_SUCH_MENU 9099
#define IDS_TEST_HUNDRED_CHARACTERS 9010  // 0123456789 ten times

// Controls.
#define IDC_TIMER_LABEL 1001  // the clock label; a tap on it arrives as this command

// Commands of the menu and the soft keys.
#define IDM_NEW_GAME 32773
#define IDM_NEW_GAME_HARD 32774
#define IDM_REPLAY 32775
#define IDM_OPEN 32776
#define IDM_SAVE_AS 32777
#define IDM_CLEAR_INCORRECT 32778
#define IDM_HINT 32779
#define IDM_COLOUR_STANDARD 32781
#define IDM_COLOUR_RED 32782
#define IDM_COLOUR_BLUE 32783
#define IDM_COLOUR_GREEN 32784
#define IDM_COLOUR_GRAY 32785
#define IDM_COLOUR_CUSTOM 32786
#define IDM_NUM_PAD 32787
#define IDM_VERSION_EXIT 32789
#define IDM_NOTE 32791  // the left soft key
#define IDM_SAVE 32792
#define IDM_CLEAR_CELL_NOTES 32793
#define IDM_CLEAR_BOARD_NOTES 32794
#define IDM_MENU 32800  // the right soft key, which opens the menu
#define IDM_ABOUT 40001
