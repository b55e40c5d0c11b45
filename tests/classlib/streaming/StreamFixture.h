#pragma once

#include "classlib/controls/Form.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/core/Stream.h"
#include "classlib/streaming/ImageBuilder.h"
#include "classlib/streaming/Reader.h"
#include "classlib/streaming/Writer.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
