#pragma once

#include "classlib/controls/Form.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/core/Stream.h"
#include "classlib/streaming/Reader.h"
#include "classlib/streaming/Writer.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using TBytes = std::vector<uint8_t>;

// A shown form on the headless desktop to write components from and read
// them into.
class StreamFixture : public ::testing::Test {
protected:
    // The image of Component as the settings filer writes it: signature,
    // component, end marker, with the component's owner as the root.
    static TBytes ImageOf(const TComponent& Component)
    {
        TMemoryStream Stream;
        TWriter Writer(Stream, Component.Owner());
        Writer.WriteSignature();
        Writer.WriteComponent(Component);
        Writer.WriteListEnd();
        return Stream.Bytes();
    }

    // Reads Image into Form, placing the first level in Parent; returns what
    // was made.
    std::vector<TComponent*> Read(const TBytes& Image, TComponent* Parent = nullptr)
    {
        TReader Reader(Image, Form, Parent ? Parent : Form);
        Reader.ReadImage();
        std::vector<TComponent*> Made = Reader.Components();
        Reader.Commit();
        return Made;
    }

    static TBytes Golden(const std::string& Name)
    {
        const std::string Bytes = ReadBytes(std::string(TRAYVO_STREAMING_GOLDEN) + "/" + Name);
        return TBytes(Bytes.begin(), Bytes.end());
    }

    THarness Harness;
    TForm* Form = Harness.NewForm(300, 200);
};

// Builds images by hand, as another program's writer would.
class TImageBuilder {
public:
    TImageBuilder& Byte(uint8_t B)
    {
        FBytes.push_back(B);
        return *this;
    }
    TImageBuilder& Raw(const std::string& Text)
    {
        FBytes.insert(FBytes.end(), Text.begin(), Text.end());
        return *this;
    }
    // A length byte and the text.
    TImageBuilder& Str(const std::string& Text) { return Byte(static_cast<uint8_t>(Text.size())).Raw(Text); }
    TImageBuilder& Int32(int32_t Value)
    {
        for (int I = 0; I < 4; ++I)
            Byte(static_cast<uint8_t>(static_cast<uint32_t>(Value) >> (8 * I)));
        return *this;
    }
    TImageBuilder& Signature() { return Raw("TPF0"); }
    TImageBuilder& Begin(const std::string& Class, const std::string& Name) { return Str(Class).Str(Name); }
    TImageBuilder& Int8Prop(const std::string& Name, int8_t Value) { return Str(Name).Byte(2).Byte(static_cast<uint8_t>(Value)); }
    TImageBuilder& StringProp(const std::string& Name, const std::string& Value) { return Str(Name).Byte(6).Str(Value); }
    TImageBuilder& IdentProp(const std::string& Name, const std::string& Value) { return Str(Name).Byte(7).Str(Value); }
    TImageBuilder& End() { return Byte(0); }
    TBytes Bytes() const { return FBytes; }

private:
    TBytes FBytes;
};
