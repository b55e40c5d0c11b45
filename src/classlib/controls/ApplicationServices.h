#pragma once

#include <functional>

class TComponent;
class TForm;
class TInputServices;
class TObject;
struct TRawEvent;

// What the control tree asks of the application that runs it: its input
// dispatcher, its message queue and loop, and its error report. Controls and
// forms reach the application through this alone, so that they need not know
// the application, which knows them.
class TApplicationServices {
public:
    virtual ~TApplicationServices() = default;

    virtual TInputServices& Input() = 0;

    virtual TForm* MainForm() const = 0;
    // Handles what is pending, or when nothing is, runs the idle work and
    // waits for the next message.
    virtual void HandleMessage() = 0;
    virtual void Terminate() = 0;
    virtual bool Terminated() const = 0;

    // Runs Call when the messages queued before it have been handled.
    virtual void PostCall(std::function<void()> Call) = 0;
    // Queues raw input for Form, handled in turn like the desktop's input.
    virtual void PostInput(TForm& Form, const TRawEvent& Event) = 0;
    // True while the thread waits in a blocking call (TApplication::Block):
    // what the desktop reports meanwhile waits in the queue.
    virtual bool Blocked() const = 0;

    // Reports the exception being handled (call it from a catch block).
    virtual void HandleException(TObject* Sender) = 0;
    // Runs Body, reporting whatever it raises through HandleException.
    template <class TBody>
    void Guard(TObject* Sender, TBody&& Body)
    {
        try {
            Body();
        } catch (...) {
            HandleException(Sender);
        }
    }
};

// The application that runs Component: the first among its owners, or null
// when it has none.
TApplicationServices* ApplicationServicesOf(const TComponent* Component);
