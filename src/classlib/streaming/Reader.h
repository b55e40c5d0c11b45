#pragma once

#include "classlib/core/Collection.h"
#include "classlib/core/Component.h"
#include "classlib/streaming/ValueType.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class TClassInfo;

// Reads components from an image in the component-stream format. The image
// is outside input: only registered classes are made, every length and count
// is checked against the bytes that remain, nesting is bounded, and any fault
// raises EReadError (or the error of a setter that refuses a value).
//
// The reader owns what it makes until Commit: if the reader ends without it,
// every component it made is freed again, so a damaged image leaves nothing
// behind.
class TReader {
public:
    // Components read are owned by Owner, which is also the root whose
    // components references are resolved in; the first level is placed in
    // Parent (when there is one), each deeper level in the component above.
    TReader(std::span<const uint8_t> Data, TComponent* Owner, TComponent* Parent);
    ~TReader();
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    // Reads signature and component pairs up to the end-of-list marker, then
    // resolves the references between components.
    void ReadImage();
    // Every component made, in the order made.
    const std::vector<TComponent*>& Components() const { return FCreated; }
    // Hands the components over to their owner for good.
    void Commit() { FCreated.clear(); }

    // The values, each checked against its tag.
    TValueType NextValue() const;
    TValueType ReadValue();
    void CheckValue(TValueType Expected);
    bool EndOfList() const { return NextValue() == TValueType::vaNull; }
    void ReadListEnd() { CheckValue(TValueType::vaNull); }
    int32_t ReadInteger();
    bool ReadBoolean();
    std::string ReadString();
    // An identifier; the Boolean and empty tags give their words.
    std::string ReadIdent();
    // A length byte and the text.
    std::string ReadStr();
    // A four-byte length and the bytes, which live as long as the image.
    std::span<const uint8_t> ReadBinary();
    // A component name, or nil; Resolve is called once the image is read,
    // with the component of that name in the root or null.
    void ReadReference(std::function<void(TComponent*)> Resolve);
    void ReadCollection(TCollection& Collection, const TClassInfo& ItemClass);

    // The deepest nesting of components accepted.
    static constexpr int MaxNesting = 32;

private:
    struct TFixup {
        std::string Name;
        std::function<void(TComponent*)> Resolve;
    };

    void ReadSignature();
    void ReadComponent(TComponent* Parent, int Depth);
    void ReadProperty(TPersistent& Object, const TClassInfo& Class);
    void ResolveFixups();
    uint8_t ReadByte();
    const uint8_t* ReadBytes(size_t Count);
    // A four-byte length that the bytes left can hold, in units of UnitSize.
    size_t ReadLength(size_t UnitSize);
    template <class T>
    T ReadLittleEndian();

    std::span<const uint8_t> FData;
    size_t FPosition = 0;
    TComponent* FOwner;
    TComponent* FParent;
    std::vector<TComponent*> FCreated;
    std::vector<TFixup> FFixups;
};
