#pragma once

#include "classlib/core/Collection.h"
#include "classlib/core/Component.h"
#include "classlib/core/Stream.h"
#include "classlib/streaming/ValueType.h"

#include <cstdint>
#include <span>
#include <string_view>

class TClassInfo;

// Writes components to a stream in the component-stream format: the
// signature, then for each component its class and name, its stored
// published properties each as a name and a tagged value, an end marker,
// its child components and another end marker.
class TWriter {
public:
    // Children are the components inside a component that Root owns; a
    // reference to a component of another owner is written as Owner.Name.
    TWriter(TStream& Stream, const TComponent* Root) : FStream(Stream), FRoot(Root) {}

    void WriteSignature();
    // Raises EWriteError for a component of a class that is not registered.
    void WriteComponent(const TComponent& Component);
    void WriteListBegin() { WriteValue(TValueType::vaList); }
    void WriteListEnd() { WriteValue(TValueType::vaNull); }

    // The values, each with its tag.
    void WriteInteger(int32_t Value);
    void WriteBoolean(bool Value);
    void WriteString(std::string_view Value);
    void WriteIdent(std::string_view Ident);
    // A four-byte length and the bytes.
    void WriteBinary(std::span<const uint8_t> Bytes);
    void WriteReference(const TComponent& Component);
    void WriteCollection(const TCollection& Collection, const TClassInfo& ItemClass);

    void WriteValue(TValueType Value);
    // A length byte and the text; names and identifiers.
    void WriteStr(std::string_view Text);

private:
    void WriteProperties(const TPersistent& Object, const TClassInfo& Class, const std::string& Prefix);
    void WriteBytes(const void* Data, size_t Size);
    template <class T>
    void WriteLittleEndian(T Value);

    TStream& FStream;
    const TComponent* FRoot;
};
