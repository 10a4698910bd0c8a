// The window every builder program shows: labelled fields, an optional check box,
// "Generate" and "Copy" buttons and the generated source in a read-only edit box.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/programs/builders.h"

namespace vantor::programs {

// Control ids, the same in every builder (tests drive them).
constexpr int kIdFirstField = 100; // field i is kIdFirstField + i
constexpr int kIdCheck = 150;
constexpr int kIdGenerate = 201;
constexpr int kIdCopy = 202;
constexpr int kIdOutput = 300;

struct BuilderField {
    const char *label;
    std::string initial;
};

struct BuilderForm {
    const char *caption;
    const char *windowClass;
    std::vector<BuilderField> fields;
    const char *checkLabel = nullptr; // no check box when null
    // Field texts in order, and the check box state, to the generated source.
    std::function<BuildResult(const std::vector<std::string> &, bool)> generate;
};

int RunBuilder(HINSTANCE instance, int show, BuilderForm form);

} // namespace vantor::programs
