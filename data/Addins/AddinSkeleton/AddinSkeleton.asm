; AddinSkeleton - the start of an add-in DLL for the editor.
; Add the DLL to the Addins menu with the menu editor: its command line is the
; DLL's path, its function "DllProc", its parameters "wParam,lParam".
; Build it with a .def file that exports DllProc.
.386
.model flat, stdcall
option casemap:none

include \PellDir\include\windows.inc
include \PellDir\include\kernel32.inc
include \PellDir\include\user32.inc
includelib \PellDir\lib\kernel32.lib
includelib \PellDir\lib\user32.lib

; What the editor answers while the add-in runs (each returns a block's address).
ADDIN_HANDLES   equ 1074    ; main window, menu, icon, toolbar, status bar, edit control, item id
ADDIN_ROUTINES  equ 1075    ; number-to-text, text-to-number, menu refresh
ADDIN_TEXTS     equ 1076    ; program folder, file path, file name, project, project folder, key

.data
Caption     db "AddinSkeleton", 0
Called      db "DllProc was called with wParam 1.", 0
Unknown     db "DllProc does not know this wParam.", 0
EditorRoot  db "\VantorDir\", 0

.data?
hInstance   dd ?

.code
LibMain proc hInst:DWORD, reason:DWORD, reserved:DWORD
    .if reason == DLL_PROCESS_ATTACH
        push hInst
        pop hInstance
    .endif
    mov eax, TRUE
    ret
LibMain endp

; Called by the editor like a window procedure: (main window, WM_COMMAND, wParam, lParam).
DllProc proc hWnd:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD
    local handles:DWORD

    invoke SendMessage, hWnd, ADDIN_HANDLES, 0, 0
    mov handles, eax
    .if wParam == 1
        invoke MessageBox, hWnd, addr Called, addr Caption, MB_OK or MB_ICONINFORMATION
    .else
        invoke MessageBox, hWnd, addr Unknown, addr Caption, MB_OK or MB_ICONWARNING
    .endif
    xor eax, eax
    ret
DllProc endp

end LibMain
