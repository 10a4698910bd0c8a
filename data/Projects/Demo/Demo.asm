; Demo.asm - a small window that says hello.
; Build it with Complete Build (the MASM32 package must be set up).

      .386
      .model flat, stdcall
      option casemap :none

      include \masm32\include\windows.inc
      include \masm32\include\user32.inc
      include \masm32\include\kernel32.inc

      includelib \masm32\lib\user32.lib
      includelib \masm32\lib\kernel32.lib

.data
      szCaption db "Demo", 0
      szText    db "Hello from Vantor!", 0

.code

start:
      invoke MessageBox, NULL, addr szText, addr szCaption, MB_OK or MB_ICONINFORMATION
      invoke ExitProcess, 0

end start
