// Identifiers of the Setup program's resources. Included by the .rc scripts: plain #defines only.
#pragma once

// Dialog "SETUP"
#define IDC_SETUP_GROUP 10
#define IDC_SETUP_INTRO 431
#define IDC_SETUP_REMOVE 201
#define IDC_SETUP_ADD 202
#define IDC_SETUP_YES 102
#define IDC_SETUP_NO 103
#define IDC_SETUP_STATUS 104
#define IDC_SETUP_DETAIL 105
#define IDC_SETUP_BROWSE 106
