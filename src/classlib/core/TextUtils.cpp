#include "classlib/core/TextUtils.h"

#include <algorithm>

namespace {

char AsciiUpper(char C)
{
    return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C;
}

}

bool SameText(std::string_view A, std::string_view B)
{
    return A.size() == B.size()
        && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) { return AsciiUpper(X) == AsciiUpper(Y); });
}

std::string UpperCase(std::string_view Text)
{
    std::string Result(Text);
    std::transform(Result.begin(), Result.end(), Result.begin(), AsciiUpper);
    return Result;
}
