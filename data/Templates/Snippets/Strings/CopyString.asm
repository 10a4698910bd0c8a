; copy the zero-terminated string at esi to edi
@@:
        mov     al, [esi]
        mov     [edi], al
        inc     esi
        inc     edi
        test    al, al
        jnz     @B
