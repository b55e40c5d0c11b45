/*
 * Raises EListError with the offending index in its message.
 */
#include "classlib/core/Exceptions.h"

void RaiseListIndexError(int Index)
{
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}
