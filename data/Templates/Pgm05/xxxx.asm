; xxxx - a DLL
; Made by the new-project wizard from template Pgm05.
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
    invoke MessageBox, NULL, addr Greeting, addr Caption, MB_OK or MB_ICONINFORMATION
    ret
DllFunction endp

end LibMain
