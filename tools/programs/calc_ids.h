// The calculator window's caption and control ids (its Wine test drives them).
#pragma once

namespace vantor::programs {

inline constexpr const char kCalcCaption[] = "BrenkCalc";

enum CalcControl {
    kCalcEntry = 101,
    kCalcRadixDec = 111,
    kCalcRadixHex,
    kCalcRadixBin,
    kCalcShowDec = 121,
    kCalcShowSigned,
    kCalcShowHex,
    kCalcShowBin,
    kCalcAdd = 131,
    kCalcSub,
    kCalcMul,
    kCalcDiv,
    kCalcMod,
    kCalcAnd,
    kCalcOr,
    kCalcXor,
    kCalcShl,
    kCalcShr,
    kCalcNot,
    kCalcEquals,
    kCalcClear,
    kCalcCopy,
    kCalcStatus = 160,
};

} // namespace vantor::programs
