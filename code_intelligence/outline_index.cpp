/*
 * Builds outline entries from declarations that were already found, without reading any text. A
 * procedure-at-line request is one lookup that sets lastEntry alone; other categories filter
 * decls.symbols in its own order.
 */
#include "code_intelligence/outline_index.h"

#include "code_intelligence/symbol_index.h"

namespace vantor {
namespace {

bool InCategory(const Symbol &s, int category) {
    switch (category) {
    case kOutlineMacros: return s.kind == SymbolKind::Macro;
    case kOutlineConstants: return s.kind == SymbolKind::Constant;
    case kOutlineDataArea: return s.kind == SymbolKind::Data;
    // A structure or union that has a parent gets no entry of its own.
    case kOutlineStructures:
        return (s.kind == SymbolKind::Structure || s.kind == SymbolKind::Union) && s.parent < 0;
    case kOutlineProcedures: return s.kind == SymbolKind::Procedure;
    case kOutlineLabels:
    case kOutlineLabelsSorted: return s.kind == SymbolKind::Label;
    default: return false;
    }
}

} // namespace

OutlineResult OutlineFromDeclarations(const FileDeclarations &decls, const OutlineRequest &request) {
    OutlineResult result;
    const bool procedureList = request.target == OutlineTarget::ProcedureList;
    if (request.category == kOutlineProcedureAtLine) {
        if (const Symbol *p = ProcedureAtLine(decls, request.targetLine))
            result.lastEntry = p->name + " "; // as the procedure list writes it
        return result;
    }
    for (const Symbol &s : decls.symbols) {
        if (!InCategory(s, request.category))
            continue;
        // A procedure reads as the patterns list it ("WndProc PROC", "WndProc " in the
        // goto list), a code label as "name:", everything else as its declaration.
        std::string text = s.kind == SymbolKind::Procedure ? s.name + (procedureList ? " " : " PROC")
                           : s.kind == SymbolKind::Label && s.type.empty() ? s.name + ":"
                                                                           : s.text;
        // UpdateList can compare item texts only up to this length when several entries share a
        // line, so a longer one could not be told apart there.
        if (text.size() > kOutlineEntryLimit)
            text.resize(kOutlineEntryLimit);
        result.entries.push_back({std::move(text), s.line + 1});
    }
    if (!result.entries.empty())
        result.lastEntry = result.entries.back().text;
    return result;
}

} // namespace vantor
