// The recent-file list as plain data: newest first, fifteen entries, the
// registry value names and the shortened menu texts.
#pragma once
#include <string>
#include <vector>

namespace vantor {

inline constexpr int kRecentMax = 15;
inline constexpr int kRecentFirstCommand = 1401;
inline constexpr int kRecentLastCommand = kRecentFirstCommand + kRecentMax - 1;
inline constexpr char kRecentKeyName[] = "Recent File List";
inline constexpr char kRecentWorkKeyName[] = "Work";
inline constexpr char kRecentMenuText[] = "MRU &Files";

// "File 01" .. "File 15".
std::string RecentValueName(int position);
// The value of command 1401..1415; empty for other commands.
std::string RecentValueForCommand(int command);

// The path itself up to 35 characters, else its first 3, "..." and its last 28.
std::string RecentItemText(const std::string &path);

// Adding puts path first; removing drops it. Other entries keep their order,
// a path is never listed twice (names compare without case), at most 15 stay.
std::vector<std::string> UpdatedRecentList(const std::vector<std::string> &stored, const std::string &path,
                                           bool remove);

} // namespace vantor
