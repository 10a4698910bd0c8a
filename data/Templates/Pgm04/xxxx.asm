; xxxx - a dialog with an edit control as the main window
; Made by the new-project wizard from template Pgm04.
.386
.model flat, stdcall
option casemap:none

include xxxx.inc

.code
start:
    invoke GetModuleHandle, NULL
    mov hInstance, eax
    invoke DialogBoxParam, hInstance, IDD_MAIN, NULL, addr DlgProc, 0
    invoke ExitProcess, eax

DlgProc proc hWnd:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD
    .if uMsg == WM_INITDIALOG
        invoke GetDlgItem, hWnd, IDC_EDIT
        invoke SetFocus, eax
        xor eax, eax
        ret
    .elseif uMsg == WM_COMMAND
        mov eax, wParam
        and eax, 0FFFFh
        .if eax == IDC_CLOSE || eax == IDCANCEL
            invoke EndDialog, hWnd, 0
        .endif
    .elseif uMsg == WM_CLOSE
        invoke EndDialog, hWnd, 0
    .else
        xor eax, eax
        ret
    .endif
    mov eax, TRUE
    ret
DlgProc endp

end start
