// Resource and command identifiers of the editor, grouped by menu and dialog.
// Included by the .rc scripts, so plain #defines only.
#pragma once

// Icons, bitmaps, cursors, accelerators
#define IDI_VANTOR 700
#define IDB_MAIN_TOOLBAR 701
#define IDB_QUICK_CODE 702
#define IDB_USER_CODE 703
#define IDB_PICTURE9 704
#define IDB_TREE_IMAGES 800
#define IDC_CURSOR_COLUMNS 898 // dragging the vertical splitter: left and right
#define IDC_CURSOR_ROWS 899    // dragging the horizontal splitter: up and down
#define IDA_MAIN 7001
#define IDM_WORK_POPUP 7002

// Main window chrome
#define IDD_SPLIT_TRACKER 4803
#define IDC_QUICK_CODE_BAR 48
#define IDC_PICTURE9 43001

// Dialog "ChkDelProj" (Delete Project)
#define IDC_DELPROJ_COMPLETE 71
#define IDC_DELPROJ_NAME_ONLY 72
#define IDC_DELPROJ_OK 81
#define IDC_DELPROJ_CANCEL 82
#define IDC_DELPROJ_FOCUS 1911

// Module chooser (dialog 4804)
#define IDD_MODULE_CHOOSER 4804
#define IDC_CHOOSER_NAME_LABEL 140
#define IDC_CHOOSER_NAME 240
#define IDC_CHOOSER_LIST 340
#define IDC_CHOOSER_HINT 440
#define IDC_CHOOSER_EXTRACT 540

// Goto dialog (4801)
#define IDD_GOTO 4801
#define IDC_GOTO_LINE 401
#define IDC_GOTO_GO 501
#define IDC_GOTO_PROCS 601

// Scroll tip (7026): no controls, it paints its own text
#define IDD_SCROLL_TIP 7026

// Find (dialog 4901) and find-and-replace (dialog 4902)
#define IDD_FIND_TEXT 4901
#define IDD_REPLACE_TEXT 4902
#define IDC_FIND_WHAT 101
#define IDC_REPLACE_WITH 102
#define IDC_FIND_WHOLE_WORD 201
#define IDC_FIND_MATCH_CASE 202
#define IDC_FIND_UP 301
#define IDC_FIND_DOWN 302
#define IDC_FIND_NEXT 401
#define IDC_REPLACE_ONE 402
#define IDC_REPLACE_ALL 403

// Convert tab stops (dialog 4802)
#define IDD_TAB_STOPS 4802
#define IDC_TABS_CONVERT 401
#define IDC_TABS_UNDO 402
#define IDC_TABS_CLOSE 403
#define IDC_TABS_COUNT 501

// Colour changer (dialog 4805); swatches 201-240 and their labels 301-340 are numbered
// in the dialog's script (custom/colour_changer_model.h names the ranges)
#define IDD_COLOUR_CHANGER 4805
#define IDC_COLOUR_REFRESH 200
#define IDC_COLOUR_DEFAULTS 801
#define IDC_COLOUR_UNDO 802
#define IDC_COLOUR_CLOSE 803
#define IDC_COLOUR_SAMPLE 901

// Snippets (dialog 7022)
#define IDD_SNIPPETS 7022
#define IDC_SNIPPETS_HEADER 471
#define IDC_SNIPPETS_CATEGORY 472
#define IDC_SNIPPETS_LIST 473
#define IDC_SNIPPETS_EXTRACT 474
#define IDC_SNIPPETS_WORK_EDIT 4491

// Includes & Libraries (dialog 7027)
#define IDD_INCLUDES 7027
#define IDC_INCLUDES_LIST 445
#define IDC_INCLUDES_HINT 446
#define IDC_INCLUDES_EXTRACT 545

// Menu editor (dialog 7011) and user code names (dialog 7021); both share one procedure
#define IDD_MENU_EDITOR 7011
#define IDD_USER_CODE_NAMES 7021
#define IDB_MENU_UP 801
#define IDB_MENU_DOWN 802
#define IDC_MENUED_STORAGE 85 // hidden storage list, a child of the main window
#define IDC_MENUED_INSTRUCTION 34
#define IDC_MENUED_NOTE 38
#define IDC_MENUED_DEPTH_NOTE 39
#define IDC_MENUED_SUBMENU 201
#define IDC_MENUED_MENUS 202
#define IDC_MENUED_ACCEL 203
#define IDC_MENUED_STATE 204
#define IDC_MENUED_CANCEL 301
#define IDC_MENUED_CLOSE 302
#define IDC_MENUED_ADD 303
#define IDC_MENUED_DELETE 305
#define IDC_MENUED_SEPARATOR 306
#define IDC_MENUED_ADD_SUBMENU 307
#define IDC_MENUED_BROWSE 308
#define IDC_MENUED_VIEW 309
#define IDC_MENUED_UPDATE 310
#define IDC_MENUED_NAME 401
#define IDC_MENUED_ID 402
#define IDC_MENUED_COMMAND 403
#define IDC_MENUED_FUNCTION 404
#define IDC_MENUED_PARAMS 405
#define IDC_MENUED_LIST 445
#define IDC_MENUED_UP 446
#define IDC_MENUED_DOWN 447
#define IDC_MENUED_NAME_LABEL 1912
#define IDC_MENUED_COMMAND_LABEL 1915
#define IDC_MENUED_ADDIN_NOTE 1919
