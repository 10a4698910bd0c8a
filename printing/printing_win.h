// Printing the current document or its selected lines: page setup (6010), print (6011),
// and the device calls behind a small interface so tests can print to a DC of their own.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string_view>

#include "printing/print_layout.h"

namespace vantor {

// Main-window creation: the Letter page-setup defaults and the print keyword table.
void InitPrinting(HWND mainWindow);
// Main-window destruction: the keyword table and the printer selections.
void ReleasePrinting();

// Command 6010: the page-setup dialog on the kept settings.
void ShowPageSetup();
// Command 6011: print controls, print dialog, then the pages.
void PrintDocument();

// The kept settings, for tests and the dialog.
PAGESETUPDLGA &PrintSettings();
PageMeasures PrintMeasures();
PrintControls &PrintControlState();

// Overprints a row drawn at (x, y) with TabbedTextOut (one tab stop, tab origin x) in the
// colours of its comment, strings, operators and keywords.
void ColourPrintLine(HDC dc, int x, int y, int tabStop, std::string_view text);

// The spooler and the printer's page facts. The real one calls GDI; a test installs its own.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual DeviceMetrics Metrics(HDC dc) = 0;
    virtual bool StartDocument(HDC dc, const DOCINFOA &info) = 0;
    virtual bool StartPage(HDC dc) = 0;
    virtual bool EndPage(HDC dc) = 0;
    virtual void EndDocument(HDC dc, bool completed) = 0; // completed false: the job is aborted
};
PrintDevice &PrintDevices();
// nullptr restores the real device; the caller keeps ownership.
void SetPrintDevice(PrintDevice *device);

} // namespace vantor
