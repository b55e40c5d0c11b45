#pragma once

#include "classlib/core/Component.h"

// Raises OnTimer every Interval milliseconds while Enabled, on the GUI
// thread from the message loop. A handler may free the timer.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    // Milliseconds; 0 stops the timer.
    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned Value);

    TNotifyEvent OnTimer;

protected:
    virtual void Timer();

private:
    void UpdateTimer();
    void Stop();

    bool FEnabled = true;
    unsigned FInterval = 1000;
    int FTimerId = 0;
};
