; high-level while block
        .while eax < 100
            inc     eax
        .endw
