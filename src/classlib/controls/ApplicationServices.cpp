/*
 * Climbs the owner chain, starting with the component itself, to the nearest owner that implements
 * TApplicationServices.
 */
#include "classlib/controls/ApplicationServices.h"

#include "classlib/core/Component.h"

TApplicationServices* ApplicationServicesOf(const TComponent* Component)
{
    for (const TComponent* C = Component; C; C = C->Owner())
        if (auto* Runner = dynamic_cast<const TApplicationServices*>(C))
            return const_cast<TApplicationServices*>(Runner);
    return nullptr;
}
