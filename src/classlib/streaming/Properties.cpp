/*
 * Builds, on first call, the parentless description whose Tag is stored only when nonzero.
 */
#include "classlib/streaming/Properties.h"

const TClassInfo& ComponentClassInfo()
{
    static const TClassInfo Info = TClassInfo::Of<TComponent>(nullptr, {
        OrdinalProp("Tag", IntegerType(), &TComponent::Tag, &TComponent::SetTag, 0),
    }).NotCreatable();
    return Info;
}
