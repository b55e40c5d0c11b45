#pragma once

#include "app/CdDrive.h"
#include "controls/bevelbutton/CuteButton.h"
#include "classlib/graphics/Font.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Records the commands sent to the tray, with the caption colour of the
// button that sent it at that moment; with Error set, each command then
// raises it.
class TRecordingDrive : public TCdDrive {
public:
    std::vector<std::string> Commands;
    TCuteButton* Watched = nullptr;
    std::string Error;
    bool OpenTray() override { return Record("open"); }
    bool CloseTray() override { return Record("close"); }
    TTrayState TrayState() override { return TTrayState::Unknown; }

private:
    bool Record(const std::string& Command)
    {
        Commands.push_back(Command + CaptionColor());
        if (!Error.empty())
            throw std::runtime_error(Error);
        return true;
    }

    std::string CaptionColor() const
    {
        if (!Watched)
            return {};
        std::ostringstream Text;
        Text << " caption " << std::hex << Watched->Font()->Color();
        return Text.str();
    }
};
