; length of the zero-terminated string at esi, into eax
        mov     eax, esi
@@:
        cmp     byte ptr [eax], 0
        je      @F
        inc     eax
        jmp     @B
@@:
        sub     eax, esi
