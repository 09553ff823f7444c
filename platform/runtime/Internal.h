// What the runtime's own files call across each other: scene building, the state dump and trace
// lines. Internal to platform/runtime/; the application drives the runtime through Runtime.h.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/Automation.h"
#include "platform/Trace.h"

namespace salon {

class Scene;
class World;

// Builds the objects of scene `name` from its JSON `text` (`label` names the file in errors).
// Null, with the error naming file, object, component and field, when the scene does not load.
std::unique_ptr<Scene> LoadSceneObjects(World& world, const std::string& name,
                                        const std::string& text, const std::string& label,
                                        std::string* error);
// The state dump of the automation contract, as JSON text.
std::string DumpWorldState(World& world);
// Writes one trace line (frame, kind, fields) to the world's trace writer.
void WriteTraceEvent(World& world, const char* kind, std::initializer_list<TraceField> fields);
// The lookup `press NAME` uses (automation::SetPressResolver), or null if none is registered.
automation::PressResolver PressResolverInUse();

}  // namespace salon
