#pragma once

#include <cstdio>
#include <string>

// Everything written to a temporary file, from its start.
inline std::string Contents(std::FILE* File)
{
    std::fflush(File);
    std::rewind(File);
    std::string Text;
    for (int C; (C = std::fgetc(File)) != EOF;)
        Text += static_cast<char>(C);
    return Text;
}
