// host::Call and the per-frame delivery of the host's messages.
#include "platform/Host.h"

#include <algorithm>
#include <fstream>

#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Trace.h"
#include "platform/backends/host/HostBackend.h"
#include "platform/runtime/World.h"

namespace salon {

void HostMessageQueue::Push(HostMessage message) {
    std::lock_guard<std::mutex> hold(_lock);
    _messages.push_back(std::move(message));
}

void HostMessageQueue::TakeAll(std::vector<HostMessage>* out) {
    std::lock_guard<std::mutex> hold(_lock);
    if (_messages.empty()) return;
    for (HostMessage& m : _messages) out->push_back(std::move(m));
    _messages.clear();
}

namespace {

// The host's per-frame work as a screen layer: after the updates it delivers the messages that
// are due; while the stand-in shows a pretend advert it takes presses and draws it.
class HostLayer : public OverlayLayer {
public:
    bool TakePress(Vector2 screen) override { return _backend && _backend->TakePress(screen); }
    void Frame() override;
    void Draw() override {
        if (_backend) _backend->Draw();
    }

    HostBackend* _backend = nullptr;
    World* _world = nullptr;  // where the layer is registered
    uint64_t _lastFrame = ~uint64_t{0};
    std::vector<HostMessage> _due;
};

void HostLayer::Frame() {
    if (!_backend) return;
    World& w = World::Get();
    if (w.frameCount == _lastFrame) return;  // once a frame even if the layer list was reordered
    _lastFrame = w.frameCount;
    _due.clear();
    _backend->Poll(&_due);
    for (const HostMessage& m : _due) runtime::DeliverHostMessage(m.object, m.method, m.text);
}

std::unique_ptr<HostBackend> g_backend;
HostLayer g_layer;
std::ofstream g_callLog;

// Scene loads are the one moment nothing walks the layer list: there the host layer moves to
// the top, so that a pretend advert covers (and takes the presses of) layers added by the scene.
void RaiseLayer(void*, const Scene&) {
    World* w = World::TryGet();
    if (!w || g_layer._world != w) return;
    auto& v = w->overlays;
    auto it = std::find(v.begin(), v.end(), &g_layer);
    if (it != v.end()) std::rotate(it, it + 1, v.end());
}

void Detach() {
    World* w = World::TryGet();
    if (w && g_layer._world == w) {
        std::erase(w->overlays, &g_layer);
        scenes::RemoveLoadedHandler(&RaiseLayer, nullptr);
    }
    g_layer._world = nullptr;
    g_layer._backend = nullptr;
}

void WriteEscaped(std::string_view s) {
    for (char c : s) {
        switch (c) {
            case '\t':
                g_callLog << "\\t";
                break;
            case '\n':
                g_callLog << "\\n";
                break;
            case '\r':
                g_callLog << "\\r";
                break;
            case '\\':
                g_callLog << "\\\\";
                break;
            default:
                g_callLog.put(c);
        }
    }
}

}  // namespace

namespace host {

void Call(std::string_view method, std::string_view argument) {
    if (trace::Enabled()) trace::Event("host", {{"command", method}, {"arg", argument}});
    if (g_callLog.is_open()) {
        WriteEscaped(method);
        g_callLog.put('\t');
        WriteEscaped(argument);
        g_callLog.put('\n');
        g_callLog.flush();
    }
    if (!g_backend) return;
    std::string error;
    if (!g_backend->Call(method, argument, &error))
        throw OperationFailure(error.empty() ? "host call " + std::string(method) + " failed"
                                             : error);
}

void SetBackend(std::unique_ptr<HostBackend> backend) {
    Detach();
    g_backend = std::move(backend);
    World* w = World::TryGet();
    if (!g_backend || !w) return;
    g_layer._backend = g_backend.get();
    g_layer._world = w;
    g_layer._lastFrame = ~uint64_t{0};
    w->overlays.push_back(&g_layer);
    scenes::AddLoadedHandler(&RaiseLayer, nullptr);
}

HostBackend* Backend() {
    return g_backend.get();
}

bool SetCallLog(const std::string& path, std::string* error) {
    if (g_callLog.is_open()) g_callLog.close();
    if (path.empty()) return true;
    g_callLog.open(path, std::ios::binary | std::ios::trunc);
    if (!g_callLog) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

void Shutdown() {
    Detach();
    g_backend.reset();
    if (g_callLog.is_open()) g_callLog.close();
}

}  // namespace host

}  // namespace salon
