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

// New-project wizard: dialog 7023 (blank files, pointer only) and 7024 (templates)
#define IDD_NEW_PROJECT_BLANK 7023
#define IDD_NEW_PROJECT_TEMPLATES 7024
#define IDC_NP_NAME 401
#define IDC_NP_LOCATION 402
#define IDC_NP_DLL_YES 501
#define IDC_NP_DLL_NO 502
#define IDC_NP_RESOURCE_YES 503
#define IDC_NP_RESOURCE_NO 504
#define IDC_NP_DIALOG_YES 505
#define IDC_NP_DIALOG_NO 506
#define IDC_NP_EDIT_YES 507
#define IDC_NP_EDIT_NO 508
#define IDC_NP_MDI_YES 509
#define IDC_NP_MDI_NO 510
#define IDC_NP_POINTER_YES 511
#define IDC_NP_POINTER_NO 512
#define IDC_NP_HINT 34
#define IDC_NP_ASM 701
#define IDC_NP_RC 702
#define IDC_NP_INC 703
#define IDC_NP_DEF 704
#define IDC_NP_LIBRARY 705
#define IDC_NP_POINTER_ONLY 706
#define IDC_NP_USER_TEMPLATES 801
#define IDC_NP_STEP_BY_STEP 802
#define IDC_NP_CREATE 901
#define IDC_NP_BROWSE 902

// User Defined Templates (dialog 7025)
#define IDD_USER_TEMPLATES 7025
#define IDC_UT_LIST 315
#define IDC_UT_RETURN 903

// Copy file (dialog 4808)
#define IDD_COPY_FILE 4808
#define IDC_CF_NAME 401
#define IDC_CF_DLL 701
#define IDC_CF_LIB 702
#define IDC_CF_INC 703
#define IDC_CF_EXE 704
#define IDC_CF_COPY 901

// Goto dialog (4801)
#define IDD_GOTO 4801
#define IDC_GOTO_LINE 401
#define IDC_GOTO_GO 501
#define IDC_GOTO_PROCS 601

// Print controls and heading information (dialog 7028)
#define IDD_PRINT_CONTROLS 7028
#define IDC_PRINT_HEADING 301
#define IDC_PRINT_COLOUR 302
#define IDC_PRINT_TYPE_BASE 400 // radio 400 + heading type
#define IDC_PRINT_PAGE_ONLY 401
#define IDC_PRINT_FILE_NAME 402
#define IDC_PRINT_FULL_PATH 403
#define IDC_PRINT_TEXT 501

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
#define IDC_FIND_REGEX 203

// Find in files (dialog 4903) and replace in files (dialog 4904)
#define IDD_FIND_IN_FILES 4903
#define IDD_REPLACE_IN_FILES 4904
#define IDC_FIF_WHAT 101
#define IDC_FIF_WITH 102
#define IDC_FIF_FOLDER 103
#define IDC_FIF_MASKS 104
#define IDC_FIF_BROWSE 105
#define IDC_FIF_INCLUDE 106
#define IDC_FIF_WHOLE_WORD 201
#define IDC_FIF_MATCH_CASE 202
#define IDC_FIF_REGEX 203
#define IDC_FIF_SUBFOLDERS 204
#define IDC_FIF_FIND 401
#define IDC_FIF_REPLACE 403

// Find results pane: the list and its buttons
#define IDC_RESULTS_LIST 6330
#define IDC_RESULTS_STOP 6331
#define IDC_RESULTS_CLOSE 6332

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

// Preferences "Change Default Parameters" (dialog 4806)
#define IDD_PREFERENCES 4806
#define IDC_PREF_TAB_TITLE 101
#define IDC_PREF_SPEED_TITLE 102
#define IDC_PREF_SHIFT_TITLE 103
#define IDC_PREF_LINE_TITLE 104
#define IDC_PREF_WHEEL_TITLE 105
#define IDC_PREF_TAB_LIST 201
#define IDC_PREF_SPEED_LIST 202
#define IDC_PREF_SPACES 203
#define IDC_PREF_SHIFT_TO 204
#define IDC_PREF_LINE_LIST 205
#define IDC_PREF_WHEEL_LIST 206
#define IDC_PREF_FONT_ZOOM 301
#define IDC_PREF_SMOOTH 302
#define IDC_PREF_ITALIC 303
#define IDC_PREF_NO_HILITE_BW 304
#define IDC_PREF_CLOSE_BUILD 305
#define IDC_PREF_AUTO_SAVE 306
#define IDC_PREF_CURRENT_LINE 307
#define IDC_PREF_WORD_HILITE 308
#define IDC_PREF_RESTORE 309
#define IDC_PREF_OUTLINE_INDEX 311
#define IDC_PREF_AUTO_COMPLETE 312
#define IDC_PREF_PATH_FIRST 401 // 401-408: folder values 0-7
#define IDC_PREF_BROWSE_FIRST 501 // 501-508
#define IDC_PREF_UPDATE 509
#define IDC_PREF_ROW_TITLE_FIRST 601 // 601-608: read-only row titles
#define IDC_PREF_TAB_DEFAULT 701
#define IDC_PREF_SPEED_DEFAULT 702
#define IDC_PREF_LINE_DEFAULT 705
#define IDC_PREF_WHEEL_DEFAULT 706

// System information (dialog 7029)
#define IDD_SYSTEM_INFO 7029
#define IDC_SYSINFO_OS_LABEL 820
#define IDC_SYSINFO_FIRST 821 // 821-829: OS ... character set
#define IDC_SYSINFO_OS 821
#define IDC_SYSINFO_PLATFORM 822
#define IDC_SYSINFO_BUILD 823
#define IDC_SYSINFO_SERVICE_PACK 824
#define IDC_SYSINFO_LANGUAGE 825
#define IDC_SYSINFO_COUNTRY 826
#define IDC_SYSINFO_OEM_CP 827
#define IDC_SYSINFO_ANSI_CP 828
#define IDC_SYSINFO_CHARSET 829

// Key translator " Key Translation" (dialog 4807); its Alt field uses menu 7002 (601-605)
#define IDD_KEY_TRANSLATOR 4807
#define IDC_KEYS_HEX 31
#define IDC_KEYS_ASCII 32
#define IDC_KEYS_KEY 401
#define IDC_KEYS_VALUE 402
#define IDC_KEYS_DEC 403
#define IDC_KEYS_HEXTEXT 404
#define IDC_KEYS_ALT 405
#define IDC_KEYS_ALT_CODE 406
#define IDC_KEYS_ALT_UNICODE 407
