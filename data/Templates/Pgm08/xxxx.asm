; xxxx - a DLL with a dialog
; Made by the new-project wizard from template Pgm08.
.386
.model flat, stdcall
option casemap:none

include xxxx.inc

.code
LibMain proc hInst:DWORD, reason:DWORD, reserved:DWORD
    .if reason == DLL_PROCESS_ATTACH
        push hInst
        pop hInstance
    .endif
    mov eax, TRUE
    ret
LibMain endp

; The function a caller imports (see CallDLL\CallDLL.asm).
DllFunction proc
    invoke DialogBoxParam, hInstance, IDD_DLL, NULL, addr DlgProc, 0
    ret
DllFunction endp

DlgProc proc hWnd:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD
    .if uMsg == WM_INITDIALOG
        mov eax, TRUE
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

end LibMain
