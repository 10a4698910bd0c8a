/*
 * Scans one small MASM source into a set of declarations and checks the outlines drawn from that
 * set alone. The first test asks for the entries of several categories and compares their text,
 * line and order; the second asks which procedure holds a given line. Entry lines count from 1, as
 * in the margin of the source, while the requested line counts from 0, so the same place differs
 * by one between the two.
 */
#include "code_intelligence/outline_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantor;

namespace {

// The shapes the fixed outline patterns miss: "=" constants, ".const" data, STRUC and
// UNION, an indented ".code" before labels, and "label byte" lines that are no data.
const char kSource[] = ".386\r\n"                          // 1
                       "ID_MAX = 10\r\n"                   // 2
                       "WM_ME equ 401h\r\n"                // 3
                       "  .const\r\n"                      // 4
                       "szTitle db \"T\", 0\r\n"           // 5
                       ".data\r\n"                         // 6
                       "count dd 0\r\n"                    // 7
                       "buffer label byte\r\n"             // 8
                       "raw db 16 dup(0)\r\n"              // 9
                       "POINTS STRUC\r\n"                  // 10
                       "  x dd ?\r\n"                      // 11
                       "POINTS ENDS\r\n"                   // 12
                       "U UNION\r\n"                       // 13
                       "  a dd ?\r\n"                      // 14
                       "U ENDS\r\n"                        // 15
                       "ShowIt MACRO arg\r\n"              // 16
                       "ENDM\r\n"                          // 17
                       "  .code\r\n"                       // 18
                       "start:\r\n"                        // 19
                       "WndProc proc hWin:DWORD\r\n"       // 20
                       "again:\r\n"                        // 21
                       "  ret\r\n"                         // 22
                       "WndProc endp\r\n"                  // 23
                       "end start\r\n";                    // 24

struct CategoryCase {
    int category;
    OutlineTarget target;
    std::vector<OutlineEntry> expected;
};

TEST(OutlineFromDeclarations, EveryCategoryFromTheIndex) {
    const FileDeclarations decls = ScanDeclarations(kSource);
    const CategoryCase cases[] = {
        {kOutlineMacros, OutlineTarget::PropertiesList, {{"ShowIt MACRO arg", 16}}},
        {kOutlineConstants, OutlineTarget::PropertiesList, {{"ID_MAX = 10", 2}, {"WM_ME equ 401h", 3}}},
        {kOutlineDataArea,
         OutlineTarget::PropertiesList,
         {{"szTitle db \"T\", 0", 5}, {"count dd 0", 7}, {"raw db 16 dup(0)", 9}}},
        {kOutlineStructures, OutlineTarget::PropertiesList, {{"POINTS STRUC", 10}, {"U UNION", 13}}},
        {kOutlineProcedures, OutlineTarget::PropertiesList, {{"WndProc PROC", 20}}},
        {kOutlineProcedures, OutlineTarget::ProcedureList, {{"WndProc ", 20}}},
        {kOutlineLabels,
         OutlineTarget::PropertiesList,
         {{"buffer label byte", 8}, {"start:", 19}, {"again:", 21}}},
    };
    for (const CategoryCase &c : cases) {
        OutlineRequest r;
        r.category = c.category;
        r.target = c.target;
        EXPECT_EQ(OutlineFromDeclarations(decls, r).entries, c.expected) << "category " << c.category;
    }
}

// Both ends of the procedure belong to it: 19 is the proc line (20 in the margin) and 22 the endp
// line (23). The lines just outside, 18 with "start:" and 23 with "end start", give an empty name.
TEST(OutlineFromDeclarations, CaretProcedureOnlyInsideItsProc) {
    const FileDeclarations decls = ScanDeclarations(kSource);
    OutlineRequest r;
    r.target = OutlineTarget::ProcedureList;
    r.category = kOutlineProcedureAtLine;
    const std::pair<int, const char *> cases[] = {{18, ""}, {19, "WndProc "}, {22, "WndProc "}, {23, ""}};
    for (const auto &c : cases) {
        r.targetLine = c.first; // 0-based
        OutlineResult result = OutlineFromDeclarations(decls, r);
        EXPECT_EQ(result.lastEntry, c.second) << c.first;
        // The answer for this category comes in lastEntry alone; the list stays empty even when a
        // procedure is found.
        EXPECT_TRUE(result.entries.empty());
    }
}

} // namespace
