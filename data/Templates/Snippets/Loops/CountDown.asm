; count ecx down to zero
        mov     ecx, 10
@@:
        ; loop body
        dec     ecx
        jnz     @B
