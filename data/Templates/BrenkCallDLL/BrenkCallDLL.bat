@echo off
rem Puts the test caller of the new DLL into its own folder, CallDLL, beside the DLL's sources.
if not exist CallDLL\nul mkdir CallDLL
if exist CallDLL.tpl move /y CallDLL.tpl CallDLL\CallDLL.asm > nul
