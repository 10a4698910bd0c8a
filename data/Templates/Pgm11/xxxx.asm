; xxxx - an MDI program with edit child windows
; Made by the new-project wizard from template Pgm11.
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
    mov wc.lpfnWndProc, offset ChildProc
    mov wc.lpszMenuName, NULL
    mov wc.lpszClassName, offset ChildClass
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
    invoke TranslateMDISysAccel, hClient, addr msg
    test eax, eax
    jnz @B
    invoke TranslateMessage, addr msg
    invoke DispatchMessage, addr msg
    jmp @B
  @@:
    mov eax, msg.wParam
    ret
WinMain endp

WndProc proc hWnd:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD
    local ccs:CLIENTCREATESTRUCT
    local mcs:MDICREATESTRUCT

    .if uMsg == WM_CREATE
        invoke GetMenu, hWnd
        invoke GetSubMenu, eax, 0
        mov ccs.hWindowMenu, eax
        mov ccs.idFirstChild, 2000
        invoke CreateWindowEx, WS_EX_CLIENTEDGE, addr MdiClient, NULL,
               WS_CHILD or WS_VISIBLE or WS_CLIPCHILDREN or WS_VSCROLL or WS_HSCROLL,
               0, 0, 0, 0, hWnd, NULL, hInstance, addr ccs
        mov hClient, eax
    .elseif uMsg == WM_COMMAND
        mov eax, wParam
        and eax, 0FFFFh
        .if eax == IDM_NEW
            mov mcs.szClass, offset ChildClass
            mov mcs.szTitle, offset ChildTitle
            push hInstance
            pop mcs.hOwner
            mov mcs.x, CW_USEDEFAULT
            mov mcs.y, CW_USEDEFAULT
            mov mcs.lx, CW_USEDEFAULT
            mov mcs.ly, CW_USEDEFAULT
            mov mcs.style, 0
            mov mcs.lParam, 0
            invoke SendMessage, hClient, WM_MDICREATE, 0, addr mcs
        .elseif eax == IDM_EXIT
            invoke SendMessage, hWnd, WM_CLOSE, 0, 0
        .else
            invoke DefFrameProc, hWnd, hClient, uMsg, wParam, lParam
            ret
        .endif
    .elseif uMsg == WM_DESTROY
        invoke PostQuitMessage, NULL
    .else
        invoke DefFrameProc, hWnd, hClient, uMsg, wParam, lParam
        ret
    .endif
    xor eax, eax
    ret
WndProc endp

ChildProc proc hWnd:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD
    local rc:RECT

    .if uMsg == WM_CREATE
        invoke CreateWindowEx, 0, addr EditClass, NULL,
               WS_CHILD or WS_VISIBLE or WS_VSCROLL or WS_HSCROLL or ES_MULTILINE or ES_AUTOVSCROLL or ES_AUTOHSCROLL,
               0, 0, 0, 0, hWnd, 1, hInstance, NULL
    .elseif uMsg == WM_SIZE
        invoke GetDlgItem, hWnd, 1
        mov edx, lParam
        mov ecx, edx
        and edx, 0FFFFh
        shr ecx, 16
        invoke MoveWindow, eax, 0, 0, edx, ecx, TRUE
    .endif
    invoke DefMDIChildProc, hWnd, uMsg, wParam, lParam
    ret
ChildProc endp

end start
