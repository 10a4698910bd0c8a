; CallDLL - loads xxxx.dll from the folder above and calls its DllFunction.
; Build it from its own folder once the DLL is built.
.386
.model flat, stdcall
option casemap:none

include \PellDir\include\windows.inc
include \PellDir\include\kernel32.inc
include \PellDir\include\user32.inc
includelib \PellDir\lib\kernel32.lib
includelib \PellDir\lib\user32.lib

.data
DllName     db "..\xxxx.dll", 0
FuncName    db "DllFunction", 0
NoDll       db "xxxx.dll or its DllFunction could not be found.", 0
Caption     db "CallDLL", 0

.code
start:
    invoke LoadLibrary, addr DllName
    test eax, eax
    jz failed
    push eax
    invoke GetProcAddress, eax, addr FuncName
    test eax, eax
    jz unload
    call eax
    pop eax
    invoke FreeLibrary, eax
    invoke ExitProcess, 0
unload:
    pop eax
    invoke FreeLibrary, eax
failed:
    invoke MessageBox, NULL, addr NoDll, addr Caption, MB_OK or MB_ICONERROR
    invoke ExitProcess, 1

end start
