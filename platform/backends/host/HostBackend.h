// The other side of host::Call: the host activity that runs beside the game. On the desktop a
// stand-in plays that part (DesktopHost); on a phone a JNI backend calls the real activity. Game
// code never sees which one runs.
//
// Messages from the host may arrive on any thread (a JNI callback runs on the host's own
// thread); backends queue them and the runtime drains the queue on the main thread once per
// frame, after the updates, delivering each to runtime::DeliverHostMessage.
//
// Internal to platform/: game code never includes this header.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace salon {

struct HostMessage {
    std::string object;  // scene object name, e.g. "ClientIdeObject"
    std::string method;  // public operation taking one text, e.g. "callChannel"
    std::string text;
};

// A queue any thread may push to; the main thread takes everything at once.
class HostMessageQueue {
public:
    void Push(HostMessage message);
    // Appends the queued messages to `out` (which keeps its capacity) and empties the queue.
    // Costs one lock and no allocation while the queue is empty.
    void TakeAll(std::vector<HostMessage>* out);

private:
    std::mutex _lock;
    std::vector<HostMessage> _messages;
};

class HostBackend {
public:
    virtual ~HostBackend() = default;
    // Calls the host method `method` with one text argument. False when the host lacks the
    // method or the method failed, with the reason in `error`.
    virtual bool Call(std::string_view method, std::string_view argument, std::string* error) = 0;
    // Messages that are due now; called on the main thread once per frame.
    virtual void Poll(std::vector<HostMessage>* out) = 0;

    // A backend that draws on the game's screen (the desktop stand-in's pretend adverts) takes
    // presses and draws here; screen pixels, lower-left origin for presses.
    virtual bool TakePress(Vector2 /*screen*/) { return false; }
    virtual void Draw() {}
};

namespace host {
// Installs the host of the run (null: none; calls then only trace and log). Call between frames,
// after runtime::Create; a runtime created later needs it installed again.
void SetBackend(std::unique_ptr<HostBackend> backend);
HostBackend* Backend();
// Writes one line per call, COMMAND<TAB>ARGUMENT, to `path` (empty: no log). Tabs, line breaks
// and backslashes inside an argument are written as \t, \n and \\ so that a call stays one line.
bool SetCallLog(const std::string& path, std::string* error);
// Removes the backend, closes the call log. Before runtime::Destroy.
void Shutdown();
}  // namespace host

}  // namespace salon
