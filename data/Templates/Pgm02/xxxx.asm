; xxxx - a window with an edit control and a menu
; Made by the new-project wizard from template Pgm02.
.386
.model flat, stdcall
option casemap:none

include xxxx.inc

.code
start:
    invoke GetModuleHandle, NULL
    mov hInstance, eax
    invoke WinMain, hInstance, NULL, NULL, SW_SHOWDEFAULT
    invoke ExitProcess, eax

WinMain proc hInst:DWORD, hPrev:DWORD, cmdLine:DWORD, cmdShow:DWORD
    local wc:WNDCLASSEX
    local msg:MSG
    local hwnd:DWORD

    mov wc.cbSize, sizeof WNDCLASSEX
    mov wc.style, CS_HREDRAW or CS_VREDRAW
    mov wc.lpfnWndProc, offset WndProc
    mov wc.cbClsExtra, 0
    mov wc.cbWndExtra, 0
    push hInst
    pop wc.hInstance
    mov wc.hbrBackground, COLOR_WINDOW + 1
    mov wc.lpszMenuName, IDM_MENU
    mov wc.lpszClassName, offset ClassName
    invoke LoadIcon, NULL, IDI_APPLICATION
    mov wc.hIcon, eax
    mov wc.hIconSm, eax
    invoke LoadCursor, NULL, IDC_ARROW
    mov wc.hCursor, eax
    invoke RegisterClassEx, addr wc
    invoke CreateWindowEx, 0, addr ClassName, addr AppName, WS_OVERLAPPEDWINDOW or WS_CLIPCHILDREN,
           CW_USEDEFAULT, CW_USEDEFAULT, 600, 400, NULL, NULL, hInst, NULL
    mov hwnd, eax
    invoke ShowWindow, hwnd, cmdShow
    invoke UpdateWindow, hwnd
  @@:
    invoke GetMessage, addr msg, NULL, 0, 0
    cmp eax, 0
    je @F
    invoke TranslateMessage, addr msg
    invoke DispatchMessage, addr msg
    jmp @B
  @@:
    mov eax, msg.wParam
    ret
WinMain endp

WndProc proc hWnd:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD

    .if uMsg == WM_CREATE
        invoke CreateWindowEx, WS_EX_CLIENTEDGE, addr EditClass, NULL,
               WS_CHILD or WS_VISIBLE or WS_VSCROLL or WS_HSCROLL or ES_MULTILINE or ES_AUTOVSCROLL or ES_AUTOHSCROLL,
               0, 0, 0, 0, hWnd, 1, hInstance, NULL
    .elseif uMsg == WM_SIZE
        invoke GetDlgItem, hWnd, 1
        mov edx, lParam
        mov ecx, edx
        and edx, 0FFFFh
        shr ecx, 16
        invoke MoveWindow, eax, 0, 0, edx, ecx, TRUE
    .elseif uMsg == WM_COMMAND
        mov eax, wParam
        and eax, 0FFFFh
        .if eax == IDM_EXIT
            invoke SendMessage, hWnd, WM_CLOSE, 0, 0
        .endif
    .elseif uMsg == WM_DESTROY
        invoke PostQuitMessage, NULL
    .else
        invoke DefWindowProc, hWnd, uMsg, wParam, lParam
        ret
    .endif
    xor eax, eax
    ret
WndProc endp

end start
