// The step-by-step wizard's dialog and controls.
#pragma once

#define IDD_STEPWISE 100
#define IDC_STEP_TITLE 110
// step 1: the kind of program
#define IDC_KIND_WINDOW 201
#define IDC_KIND_DIALOG 202
#define IDC_KIND_MESSAGE 203
// step 2: details
#define IDC_CAPTION_LABEL 300
#define IDC_CAPTION 301
#define IDC_WITH_MENU 302
#define IDC_WITH_ABOUT 303
#define IDC_SIZE_LABEL 304
#define IDC_WIDTH 305
#define IDC_HEIGHT 306
// step 3: summary
#define IDC_SUMMARY 401
// buttons
#define IDC_BACK 501
#define IDC_NEXT 502
