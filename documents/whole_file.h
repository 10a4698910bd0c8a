// Whole-file reads and writes for templates, snippets, project files, the hex
// view and the copy-file dialog. Files are read whole, whatever their size.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// The shared raw file buffer: the file to read or write and its bytes.
struct RawFileBuffer {
    std::string path;
    std::string bytes;
};
RawFileBuffer &RawFile();
// Releases the bytes (callers free the buffer when they are done with it).
void FreeRawFile();

// Reads RawFile().path into RawFile().bytes. A file locked by another program
// asks whether to open it read only (and makes the current edit window read
// only); any other failure is reported. False after telling the user.
bool ReadWholeFile();
bool ReadWholeFile(const std::string &path, std::string &bytes);

// Writes RawFile().bytes to RawFile().path safely, creating or replacing it. No message.
bool WriteWholeFile();
bool WriteWholeFile(const std::string &path, const std::string &bytes);


} // namespace vantor
