; xxxx - a console program (a user template: copy this folder to make your own).
.386
.model flat, stdcall
option casemap:none

include \PellDir\include\windows.inc
include \PellDir\include\kernel32.inc
includelib \PellDir\lib\kernel32.lib

.data
Hello       db "Hello from xxxx", 13, 10
HelloSize   equ $ - Hello

.data?
written     dd ?

.code
start:
    invoke GetStdHandle, STD_OUTPUT_HANDLE
    invoke WriteFile, eax, addr Hello, HelloSize, addr written, NULL
    invoke ExitProcess, 0

end start
